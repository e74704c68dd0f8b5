#pragma once

#include "engine/animation/Tween.h"
#include "engine/base/OwnedCallback.h"
#include "engine/scene/Singleton.h"
#include "game/core/saves/SavedVar.h"
#include "game/types/StatModifier.h"
#include "game/ui/windows/AWindowTab.h"

class Button;
class ElementieListUI;
class Label;
class ProgressBar;

/// The incubator's second page: elementies sacrificed here for good fill the altar's bar, and its levels raise the
/// elementies' attack.
class IncubatorAltarTab : public AWindowTab {
public:
    static void Describe(Fields<IncubatorAltarTab>& fields);

    int CurrentLevel() const { return currentLevel.Value(); }
    double CurrentExperience() const { return currentExperience.Value(); }

    void OnStart() override;
    void OnOpen() override;
    void OnClose() override;

    void OnInventoryCardClicked(int elementieId);
    void OnSendInventoryCardClicked(int elementieId);
    /// Asks for a confirmation, which then sacrifices what is in the send list.
    void OnClick();
    void UpdateBar();

private:
    void Sacrifice();
    double ExpectedExperience() const;
    void ShowExpected();
    void ShowBonus();
    void ShowLevel(int level);
    /// Takes one level's need from the experience; false when there is too little.
    bool LevelUp();
    void AnimateLevelUp(int from, int to);

    Ref<ElementieListUI> elementiesInventory, elementiesSendInventory;
    Ref<Button> sendButton;
    Ref<ProgressBar> experienceBar;
    Ref<Label> currentLevelText, petsAttackValueText, estimatedExpText;

    StatType petsAttackStat = StatType::PetsAttack;
    ModifierType petsAttackModifierType = ModifierType::PercentAdd;
    std::shared_ptr<StatModifier> petsAttackModifier;

    SavedInt currentLevel;
    SavedDouble currentExperience;
    Sequence sequence;
};

/// Asks whether to go ahead; only its apply button runs the callback.
class AltarConfirmationWindow : public AWindow, public Singleton<AltarConfirmationWindow> {
public:
    static void Describe(Fields<AltarConfirmationWindow>& fields);

    void SetData(OwnedCallback newCallback) { callback = std::move(newCallback); }

private:
    void OnAwake() override;
    void OnApply();

    Ref<Button> applyButton;
    OwnedCallback callback;
};
