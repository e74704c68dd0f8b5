#pragma once

#include "engine/audio/Audio.h"
#include "game/core/targets/TaskTarget.h"

class ATaskObjective;
class Button;
class Label;
class ProgressBar;
class RewardWidget;

/// Shows the current task on the head-up display. A tap collects it if it is finished, and else shows where it is.
/// In a scene without a task chain it hides itself.
class CurrentTaskPanel : public TaskTarget {
public:
    static void Describe(Fields<CurrentTaskPanel>& fields);

private:
    void OnCreate() override;
    void OnFirstFrame() override;

    void ChooseNextTask(bool isInit);
    void AssignTask(Ref<ATaskObjective> task);
    void ShowChainEnd();
    void ApplyLocalization();
    std::string CounterText() const;

    void OnClick();
    void FocusOnTarget();
    void OnTaskProgressed();
    void OnTaskFinished();
    void OnTaskCollected();

    Ref<RewardWidget> rewardWidget;
    Ref<Label> descriptionText, counterText;
    Ref<SceneObject> quintaraTaskFrame;
    Ref<ProgressBar> progressBar;
    /// Shown while the reward waits.
    Ref<SceneObject> activePanelObject;
    /// Shown while a tap would move the camera.
    Ref<SceneObject> showButtonObject;
    Ref<Button> button;

    Ref<ATaskObjective> currentTask;
    /// The camera is on its way to the target.
    bool isFocused = false;
    Sound completionSound{"newquest", Output::Interface};
};
