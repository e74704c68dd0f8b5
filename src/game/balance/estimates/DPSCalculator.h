#pragma once

#include "engine/data/Assets.h"
#include "engine/scene/Component.h"
#include "engine/scene/Singleton.h"
#include "game/balance/estimates/DamageEstimate.h"

class ElementCounterToData;

/// Answers the questions of DamageEstimate for the hero on foot and the inventory as they are now.
class DPSCalculator : public Component, public Singleton<DPSCalculator> {
public:
    using BattleSetup = DamageEstimate::BattleSetup;

    static void Describe(Fields<DPSCalculator>& fields);

    double GetDPS() const;
    double GetPlayerDPS() const;
    double GetNMinutGPS(int minutes) const;

    BattleSetup GetBestSetupAgainstElement(ElementType islandElement) const;
    BattleSetup GetBestSetupByKindaCleanDPS() const;
    /// Both are null without gloves.
    std::shared_ptr<GloveItem> GetGloveWithBestAttackBonus() const;
    std::shared_ptr<GloveItem> GetMostStrongGlovesByBasicAttack() const;
    std::vector<std::shared_ptr<ElementieItem>> GetNStrongestElementieList(int maxSlotsAmount) const;

    /// Logs the element that is two counters on.
    void Test(ElementType elementType) const;

private:
    void OnCreate() override;

    Asset<ElementCounterToData> elementCounterToData;
};
