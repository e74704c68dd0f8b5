/*
 * Fills the task window and keeps it current through the tasks' events. TaskWindow walks the
 * manager's tasks in order and gives uncollected ones a card until its places are full. A card
 * redraws on its task's events and passes the task's collection on by id; the window then destroys
 * that card and fills the place from the list. TaskCounter handles its prestige task and main task
 * apart from the cards, and a collected main task also makes the window refill.
 */
#include "game/progression/tasks/views/TaskWindow.h"

#include "engine/scene/Register.h"
#include "engine/ui/Graphics.h"
#include "engine/ui/controls/Button.h"
#include "game/core/localization/TMPLocalizeTextStyle.h"
#include "game/core/locations/LocationsHandler.h"
#include "game/economy/rewards/RewardWidget.h"
#include "game/progression/tasks/TasksManager.h"
#include "game/progression/tasks/views/TaskDisplay.h"
#include "game/ui/widgets/ProgressBar.h"
#include "game/ui/windows/WindowOpenButton.h"

REGISTER_COMPONENT(TaskCard) {
    fields.Required("rewardWidget", &TaskCard::rewardWidget);
    fields.Required("descriptionText", &TaskCard::descriptionText);
    fields.Required("progressBar", &TaskCard::progressBar);
    fields.Required("collectButton", &TaskCard::collectButton);
}

void TaskCard::OnCreate() {
    collectButton->Clicked.Subscribe(this, [this] {
        // The click is subscribed at creation, before SetData has given the card a task, so null
        // is checked.
        if (task && task->IsFinished())
            task->CollectReward();
    });
}

void TaskCard::SetData(Ref<ATaskObjective> newTask) {
    task = newTask;
    TaskDisplay::ShowReward(*rewardWidget, *task);
    Refresh();
    // The step that finishes the task is left to Finished, whose Refresh draws the bar together
    // with the text and the button.
    task->Progressed.Subscribe(this, [this] {
        if (!task->IsFinished())
            TaskDisplay::ShowProgress(*progressBar, *task, true);
    });
    task->Finished.Subscribe(this, &TaskCard::Refresh);
    task->DescriptionUpdated.Subscribe(this, &TaskCard::Refresh);
    task->Collected.Subscribe(this, [this] { Collected.Raise(task->ID()); });
}

void TaskCard::Refresh() {
    descriptionText->SetText(task->GetDescription());
    collectButton->SetInteractable(task->IsFinished());
    TaskDisplay::ShowProgress(*progressBar, *task, true);
}

REGISTER_COMPONENT(TaskCounter) {
    fields.Required("descriptionText", &TaskCounter::descriptionText);
    fields.Required("levelText", &TaskCounter::levelText);
    fields.Required("rewardWidget", &TaskCounter::rewardWidget);
    fields.Required("progressBar", &TaskCounter::progressBar);
    fields.Required("taskPanel", &TaskCounter::taskPanel);
    fields.Required("collectButton", &TaskCounter::collectButton);
    fields.Required("taskDescriptionText", &TaskCounter::taskDescriptionText);
    fields.Required("taskRewardWidget", &TaskCounter::taskRewardWidget);
}

void TaskCounter::OnCreate() {
    collectButton->Clicked.Subscribe(this, &TaskCounter::OnCollectClick);
}

void TaskCounter::SetPrestigeTask(Ref<ATaskObjective> task) {
    // The old task must be let go first, or its progress would go on redrawing the bar with the
    // new task's values.
    if (prestigeTask) {
        prestigeTask->Progressed.Unsubscribe(this);
        prestigeTask->Finished.Unsubscribe(this);
    }
    prestigeTask = task;
    task->Progressed.Subscribe(this, [this] {
        if (!prestigeTask->IsFinished())
            TaskDisplay::ShowProgress(*progressBar, *prestigeTask, true);
    });
    task->Finished.Subscribe(this, &TaskCounter::SetDefaultState);
    levelText->SetText(
        TMPLocalizeTextStyle::GetLocalizedString("TasksLevel", {{"level", LocationsHandler::SavedPrestige()}}));
    descriptionText->SetText(task->GetDescription());
    TaskDisplay::ShowProgress(*progressBar, *task, true);
    rewardWidget->Object().SetActive(true);
    // Collected is asked first, since SetDefaultState goes by IsFinished alone and would offer the
    // button again for a finished task already collected.
    if (task->IsCollected())
        SetCompletedState();
    else
        SetDefaultState();
}

void TaskCounter::SetMainTask(Ref<ATaskObjective> task) {
    // Still subscribed, the old task would raise the new one's id, since the handler reads
    // mainTask when it runs.
    if (mainTask)
        mainTask->Collected.Unsubscribe(this);
    mainTask = task;
    task->Collected.Subscribe(this, [this] { MainCollected.Raise(mainTask->ID()); });
    taskDescriptionText->Object().SetActive(true);
    taskDescriptionText->SetText(task->GetDescription());
    taskRewardWidget->Object().SetActive(true);
    TaskDisplay::ShowReward(*taskRewardWidget, *task);
}

void TaskCounter::SetDefaultState() {
    TaskDisplay::ShowReward(*rewardWidget, *prestigeTask);
    // Panel and button take turns: an unfinished task shows the panel, a finished one the button.
    // prestigeTask must be set by now.
    taskPanel->SetActive(!prestigeTask->IsFinished());
    collectButton->Object().SetActive(prestigeTask->IsFinished());
}

void TaskCounter::SetCompletedState() {
    rewardWidget->SetCompleted();
    taskPanel->SetActive(false);
    collectButton->Object().SetActive(false);
}

void TaskCounter::OnCollectClick() {
    if (!prestigeTask)
        return;
    prestigeTask->CollectReward();
    // The counter changes before either event goes out, so their listeners find it already in the
    // completed state.
    SetCompletedState();
    PrestigeCollected.Raise();
    PrestigeTaskCollected->Raise();
}

REGISTER_COMPONENT(TaskWindow) {
    fields.Base<AWindow>();
    fields.Required("taskCounter", &TaskWindow::taskCounter);
    fields.Required("cardPrefab", &TaskWindow::cardPrefab);
    fields.Required("sideTasksContainer", &TaskWindow::sideTasksContainer);
    fields.Optional("sideTasksVisibleAmount", &TaskWindow::sideTasksVisibleAmount);
}

void TaskWindow::OnAwake() {
    AWindow::OnAwake();
    isTasksUpdated = SavedBool(IsTasksUpdatedSaveKey, false);
}

void TaskWindow::OnStart() {
    taskCounter->MainCollected.Subscribe(this, &TaskWindow::UpdateTasksList);
    UpdateTasksList();
}

void TaskWindow::UpdateTasksList() {
    if (!TasksManager::Instance())
        return;
    for (const Ref<ATaskObjective>& task : TasksManager::Instance()->Tasks()) {
        // With two places and tasks A (collected), B, C and D, cards go to B and C; once B is
        // collected, D gets the free place. An amount of zero or less makes no cards.
        if (std::ssize(currentSideCards) >= sideTasksVisibleAmount)
            break;
        if (task->IsCollected() || currentSideCards.Contains(task->ID()))
            continue;
        const Ref<TaskCard> card = cardPrefab.Instantiate({.parent = sideTasksContainer});
        card->SetData(task);
        card->Collected.Subscribe(this, &TaskWindow::OnSideCardCollected);
        currentSideCards.Set(task->ID(), card);
    }
    // Set even when no card was added; opening or closing the window clears it.
    isTasksUpdated.SetValue(true);
}

void TaskWindow::OnSideCardCollected(const std::string& taskId) {
    const Ref<TaskCard> card = currentSideCards.At(taskId);
    card->Collected.Unsubscribe(this);
    card->Object().Destroy();
    // The entry must go before the refill, as the map's size counts the places taken. The task
    // must report itself collected by now, or it would get a new card.
    currentSideCards.Remove(taskId);
    UpdateTasksList();
}

/// The head-up display's button for the task window.
class TaskMenuButton : public WindowOpenButton {
public:
    static void Describe(Fields<TaskMenuButton>& fields);
};

REGISTER_COMPONENT(TaskMenuButton) {
    fields.Base<WindowOpenButton>();
}
