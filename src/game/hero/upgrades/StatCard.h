#pragma once

#include "engine/audio/Audio.h"
#include "engine/scene/Component.h"
#include "game/hero/stats/AStats.h"

class Graphic;
class Image;
class Label;
class WasteButton;

/// Sells the levels of one stat. Buying does not test the lock: the lock panel covers the button.
class StatCard : public Component {
public:
    static void Describe(Fields<StatCard>& fields);

    Ref<::Stat> Stat() const { return stat; }
    void SetData(Ref<::Stat> newStat, const StatData& newStatData, bool isUnlocked);
    void Refresh();

    /// Goes by the table of the form that the hero has now, which may not be the card's.
    bool IsUnlocked() const;
    /// Whether a tap would buy a level now: unlocked, below the cap and affordable.
    bool CanBuy() const;
    bool IsMaxed() const;

protected:
    /// What the lock panel says of the age that opens the stat.
    virtual std::string LockText(Age unlockAge) const;

private:
    void OnCreate() override;
    void ShowLevelAndPrice();
    void ShowLock(bool isLocked);
    void Buy();
    void Celebrate();

    Ref<Image> statIcon;
    Ref<Label> statLevel, statName, statDescription, costText;
    Ref<WasteButton> upgradeButton;
    Ref<SceneObject> lockPanel;
    Ref<Label> lockText;
    /// Lights up at a purchase.
    Ref<Graphic> flash;

    Ref<::Stat> stat;
    StatData statData;
    Sound levelUpSound{"levelbought", Output::Interface};
};
