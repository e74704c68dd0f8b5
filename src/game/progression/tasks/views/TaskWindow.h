#pragma once

#include "engine/base/Global.h"
#include "engine/base/OrderedMap.h"
#include "engine/scene/Prefab.h"
#include "game/core/saves/SavedVar.h"
#include "game/ui/windows/AWindow.h"

class ATaskObjective;
class Button;
class Label;
class ProgressBar;
class RewardWidget;

/// One task in the task window, with a button that collects it.
class TaskCard : public Component {
public:
    static void Describe(Fields<TaskCard>& fields);

    /// Once for each card.
    void SetData(Ref<ATaskObjective> newTask);
    Ref<ATaskObjective> Task() const { return task; }

    /// Carries the task's id.
    Event<std::string> Collected;

private:
    void OnCreate() override;
    void Refresh();

    Ref<RewardWidget> rewardWidget;
    Ref<Label> descriptionText;
    Ref<ProgressBar> progressBar;
    Ref<Button> collectButton;
    Ref<ATaskObjective> task;
};

/// The head of the task window, with room for a prestige task and a main task. Until it is given one it stays as
/// authored.
class TaskCounter : public Component {
public:
    static inline Global<Event<>> PrestigeTaskCollected;

    static void Describe(Fields<TaskCounter>& fields);

    Ref<ATaskObjective> PrestigeTask() const { return prestigeTask; }
    void SetPrestigeTask(Ref<ATaskObjective> task);
    Ref<ATaskObjective> MainTask() const { return mainTask; }
    void SetMainTask(Ref<ATaskObjective> task);

    /// Both are about the prestige task.
    void SetDefaultState();
    void SetCompletedState();

    /// Carries the task's id.
    Event<std::string> MainCollected;
    Event<> PrestigeCollected;

private:
    void OnCreate() override;
    void OnCollectClick();

    Ref<Label> descriptionText, levelText;
    Ref<RewardWidget> rewardWidget;
    Ref<ProgressBar> progressBar;
    Ref<SceneObject> taskPanel;
    Ref<Button> collectButton;
    Ref<Label> taskDescriptionText;
    Ref<RewardWidget> taskRewardWidget;
    Ref<ATaskObjective> prestigeTask, mainTask;
};

/// Lists the next few tasks that are not collected.
class TaskWindow : public AWindow {
public:
    static constexpr const char* IsTasksUpdatedSaveKey = "istaskslistupdated";

    static void Describe(Fields<TaskWindow>& fields);

    /// Fills the free places with cards.
    void UpdateTasksList();

private:
    void OnAwake() override;
    void OnStart() override;
    void OnOpen() override { isTasksUpdated.SetValue(false); }
    void OnClose() override { isTasksUpdated.SetValue(false); }
    void OnSideCardCollected(const std::string& taskId);

    Ref<TaskCounter> taskCounter;
    Prefab<TaskCard> cardPrefab;
    Ref<SceneObject> sideTasksContainer;
    int sideTasksVisibleAmount = 2;

    OrderedMap<std::string, Ref<TaskCard>> currentSideCards;
    SavedBool isTasksUpdated;
};
