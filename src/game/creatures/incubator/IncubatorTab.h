#pragma once

#include "engine/animation/Tween.h"
#include "game/core/saves/SavedVar.h"
#include "game/types/StatModifier.h"
#include "game/ui/windows/AWindowTab.h"

class IncubatorSlot;
class Label;
class MobileToggle;
class WasteButton;

/// The incubator's page: its level, bought for Gold or boosts, which sets the hatch price, the tiers that hatch and a
/// bonus to the elementies' attack.
class IncubatorTab : public AWindowTab {
public:
    static void Describe(Fields<IncubatorTab>& fields);

    int CurrentIncubatorLevel() const { return currentIncubatorLevel.Value(); }
    /// The tier odds end here, and so do the upgrades.
    bool IsAtTop() const;
    /// Capped where the tier odds end.
    void SetCurrentIncubatorLevel(int value);
    static int Prestige();
    int IncubationCounter() const { return incubationCounter.Value(); }
    IncubatorSlot& Slot() const { return *slot; }

    void OnUpgradeClick();
    void OnBoostClick();
    void UpgradeIncubator();
    void UpdateView();
    void CheckNotification();

    void OnStart() override;
    void OnOpen() override;
    void OnClose() override;

    Event<int> LevelChanged;

private:
    void OnWalletChanged();
    void OnIncubationStarted();
    void OnIncubationFinished();
    /// Counts a hatch as its elementie is made, so that a quit before the player has seen it loses no count.
    void OnPetHatched();
    void OnPetCollected();
    void LvlCounterUpdate(int level);
    void AnimateLevel(int from, int to);

    Ref<IncubatorSlot> slot;
    Ref<MobileToggle> animationsToggle;
    Ref<Label> levelText, minTierText, petsAttackText, upgradePriceText, boostUpgradePriceText;
    Ref<WasteButton> upgradeButton, boostUpgradeButton;
    Ref<SceneObject> altarLockedHint;
    StatType petsAttackStat = StatType::PetsAttack;
    ModifierType petsAttackModifierType = ModifierType::PercentAdd;
    std::shared_ptr<StatModifier> petsAttackModifier;

    SavedInt currentIncubatorLevel, incubationCounter;
    Sequence sequence;
};
