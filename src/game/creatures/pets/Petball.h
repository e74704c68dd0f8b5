#pragma once

#include "engine/base/OwnedCallback.h"
#include "engine/scene/Singleton.h"
#include "game/core/saves/SavedVar.h"
#include "game/ui/windows/AWindow.h"

#include <functional>
#include <string>

class Button;
class EnemySpawner;
class Label;
class SegmentsProgressBar;
class WasteButton;

/// The petball on the head-up display, from the fusion machine's second finished panel on. Armed with one of its
/// charges, it makes the next enemy that the hero defeats leave an elementie; the charges come back a day after the
/// last of them is spent.
class PetballWidget : public Component, public Singleton<PetballWidget> {
public:
    static void Describe(Fields<PetballWidget>& fields);

    /// Every charge back, and the bar in place of the countdown.
    void Recharge();
    int Charges() const { return charges.Value(); }
    bool IsActive() const { return isActive; }
    /// Asks, in the petball's dialog, whether to arm it.
    void OnClick();

private:
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnFrame() override;

    void OnPanelCompleted(int panels);
    void Arm();
    void OnUnitKilled(Ref<EnemySpawner> spawner);
    void ShowCharges();

    Ref<SceneObject> widget, glowObject;
    Ref<SegmentsProgressBar> chargesBar;
    Ref<Label> timerText;
    Ref<Button> interactButton;

    SavedInt charges;
    /// When the charges come back, once the last is spent.
    SavedLong refreshDate;
    bool isActive = false;
};

/// A question with one answer: what a choice brings, what it costs, and the button that makes it. The caller says
/// what the button reads and whether it may be pressed, asked again at each change of the wallet.
class PetballWindow : public AWindow, public Singleton<PetballWindow> {
public:
    static void Describe(Fields<PetballWindow>& fields);

    /// The caller opens it. The button runs `callback`, then closes the dialog.
    void SetData(std::string title, std::string description, std::string downSideDescription, bool isMaxRarityNeeded,
                 std::string maxRarityDescription, std::function<std::string()> applyText,
                 std::function<bool()> isApplyActive, OwnedCallback callback);

private:
    void OnAwake() override;
    void Refresh();
    void OnApply();

    Ref<Label> titleText, descriptionText, downSideDescriptionText, applyButtonText, maxRarityText;
    Ref<WasteButton> applyButton;
    Ref<SceneObject> maxRarityPanel;

    OwnedCallback callback;
    std::function<bool()> isApplyActive;
    std::function<std::string()> applyText;
};
