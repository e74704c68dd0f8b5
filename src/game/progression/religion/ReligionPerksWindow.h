#pragma once

#include "engine/scene/Singleton.h"
#include "game/hero/upgrades/StatCard.h"
#include "game/hero/upgrades/UpgradeWindow.h"
#include "game/types/Stats.h"

/// A card of the religion perks: a stat card that shows the age opening it with that age's mark.
class ReligionPerkCard : public StatCard {
public:
    static void Describe(Fields<ReligionPerkCard>& fields);

protected:
    std::string LockText(Age unlockAge) const override;
};

/// Sells the levels of a chosen few of the hero's stats for age-mode currencies, each locked until its age.
class ReligionPerksWindow : public AUpgradeWindow, public Singleton<ReligionPerksWindow> {
public:
    static void Describe(Fields<ReligionPerksWindow>& fields);

private:
    void OnAwake() override;
    const AStats& Stats() const override;
    bool IsForSale(const Stat& stat) const override;

    std::vector<StatType> allowedStats;
};
