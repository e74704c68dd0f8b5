#pragma once

#include "engine/scene/Prefab.h"
#include "engine/scene/Singleton.h"
#include "game/ui/windows/AWindow.h"

class Button;
class ControlPanelBuilding;
class ControlPanelTask;
class Label;
class ProgressBar;
class RewardWidget;
class ScrollView;
class WasteButton;

/// One task of a control panel. Its button calls and shows the enemies, and later collects the reward.
class ControlPanelTaskCard : public Component {
public:
    static void Describe(Fields<ControlPanelTaskCard>& fields);

    Ref<ControlPanelTask> Task() const { return task; }
    /// A task that is still to come is covered by a lock.
    void SetData(Ref<ControlPanelTask> shown, bool isCurrent);

    Event<> Collected;

private:
    void OnCreate() override;
    void OnButtonClick();

    Ref<SceneObject> lockPanel;
    Ref<RewardWidget> rewardWidget;
    Ref<Label> descriptionText, buttonText;
    Ref<Button> collectButton;
    Ref<ControlPanelTask> task;
};

/// The window on a control panel's pad: its tasks, and one button that repairs, skips the wait or finishes.
class ControlPanelWindow : public AWindow, public Singleton<ControlPanelWindow> {
public:
    static void Describe(Fields<ControlPanelWindow>& fields);

    void SetData(Ref<ControlPanelBuilding> panel);

    /// Whether the repair can begin: on the price's own currency, or with universal essence for what is missing.
    bool IsCanBeBoughtForMain() const;
    bool IsCanBeBought() const;

private:
    void OnAwake() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnOpen() override;

    std::ptrdiff_t CollectedTasks() const;
    bool AreTasksCollected() const;
    void ShowCards();
    void ShowButton();
    std::string RepairText() const;

    void StartRepairing();
    void SkipRepairing();
    void Finish();
    void ShowPreviewReward();

    Ref<Label> descriptionText, petFusionPart, rewardInfoText, repairRightText, skipLeftText, skipRightText;
    Ref<ProgressBar> progressBar;
    Ref<Button> rewardPreviewButton, finishButton;
    Ref<WasteButton> repairButton, skipButton;
    Ref<ScrollView> tasksScrollRect;
    Ref<SceneObject> tasksContainer;
    Prefab<ControlPanelTaskCard> cardTemplate;

    std::vector<Ref<ControlPanelTaskCard>> currentCards;
    Ref<ControlPanelBuilding> controlPanel;
    Subscription repaired;
};
