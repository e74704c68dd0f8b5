/*
 * Runs a drop-down list of tasks whose panels each follow one task. Open fetches the uncollected
 * tasks, adds panels where there are too few and binds each to its task. A click collects the
 * reward, and the task's Collected event travels through the panel to OnListChanged, which calls
 * Open again to refill the list. The age panel's Completed event joins the same path.
 */
#include "game/progression/ages/TasksWindow.h"

#include "engine/scene/Register.h"
#include "engine/ui/Graphics.h"
#include "engine/ui/controls/Button.h"
#include "game/core/localization/LocalizationDataTable.h"
#include "game/core/localization/TMPLocalizeTextStyle.h"
#include "game/economy/rewards/RewardWindow.h"
#include "game/progression/ages/AgeTaskPanel.h"
#include "game/progression/ages/AgeWindow.h"
#include "game/progression/tasks/TasksManager.h"
#include "game/ui/windows/WindowsController.h"

namespace {

/// A window open beside those that announce a collected task or a new age: another list of the tasks, say.
bool IsOtherWindowOpen() {
    const Ref<WindowsController> windows = WindowsController::Instance();
    if (!windows)
        return false;
    const AWindow* reward = RewardWindow::Instance().Get();
    const AWindow* age = AgeWindow::Instance().Get();
    // With just the reward window visible this is false, and a closed list may drop down; with the
    // quests window visible beside it this is true, and the list stays closed.
    return std::ranges::any_of(windows->Windows(), [&](const Ref<AWindow>& window) {
        return window->IsVisible() && window.Get() != reward && window.Get() != age;
    });
}

} // namespace

REGISTER_COMPONENT(TaskPanel) {
    fields.Required("rewardText", &TaskPanel::rewardText);
    fields.Required("descriptionText", &TaskPanel::descriptionText);
    fields.Required("collectButton", &TaskPanel::collectButton);
}

void TaskPanel::OnCreate() {
    collectButton->Clicked.Subscribe(this, &TaskPanel::OnCollectClick);
    LocalizationDataTable::LanguageChanged->Subscribe(this, &TaskPanel::ApplyLocalization);
}

// Undoes the three subscriptions that SetData makes, so an event added there needs its line here
// too. A new panel has no task and nothing to undo.
void TaskPanel::Unbind() {
    if (!task)
        return;
    task->Finished.Unsubscribe(this);
    task->Collected.Unsubscribe(this);
    task->DescriptionUpdated.Unsubscribe(this);
}

void TaskPanel::SetData(Ref<ATaskObjective> newTask) {
    // Comes before the pointer changes, while the old task can still be reached. Open also rebinds
    // panels whose task is the same as before, and without this they would subscribe to it again.
    Unbind();
    task = newTask;
    task->Finished.Subscribe(this, [this] { collectButton->SetInteractable(true); });
    task->Collected.Subscribe(this, [this] { Collected.Raise(task->ID()); });
    task->DescriptionUpdated.Subscribe(this, &TaskPanel::ApplyLocalization);
    // Covers a task that finished before it was bound, whose Finished event has already passed;
    // the subscription above covers one that finishes while shown.
    collectButton->SetInteractable(task->IsFinished());
    ApplyLocalization();
}

void TaskPanel::ApplyLocalization() {
    // Enabling the panel or changing the language can call this before SetData has given it a
    // task.
    if (!task)
        return;
    rewardText->SetText(TMPLocalizeTextStyle::GetLocalizedString("ui.reward_prefix") + task->Reward().Description());
    descriptionText->SetText(task->GetDescription());
}

void TaskPanel::OnCollectClick() {
    if (task && task->IsFinished())
        task->CollectReward();
}

REGISTER_COMPONENT(TasksWindow) {
    fields.Required("agePanel", &TasksWindow::agePanel);
    fields.Required("panelPrefab", &TasksWindow::panelPrefab);
    fields.Required("panelsContainer", &TasksWindow::panelsContainer);
    fields.Required("closeButton", &TasksWindow::closeButton);
    fields.Optional("showedTasksCount", &TasksWindow::showedTasksCount);
}

void TasksWindow::OnCreate() {
    Service<TasksWindow>::Replace(this);
    closeButton->Clicked.Subscribe(this, &TasksWindow::Close);
    agePanel->Completed.Subscribe(this, &TasksWindow::OnListChanged);
    // The list starts hidden, with its subscriptions already in place, so a paid age can still
    // bring it up.
    Close();
}

bool TasksWindow::IsOpen() const {
    return Object().IsActiveSelf();
}

void TasksWindow::Open() {
    // Active first, so that new panels are made at once.
    Object().SetActive(true);
    const Ref<TasksManager> tasks = TasksManager::Instance();
    const TasksManager::TaskList listed = tasks ? tasks->FirstUncollected(showedTasksCount) : TasksManager::TaskList();
    // Open serves as the refresh of an open list too, so it makes only the missing panels. After
    // the first of three tasks is collected, no panel is added: the first takes the task that the
    // second held, and so on.
    while (currentPanels.size() < listed.size()) {
        const Ref<TaskPanel> panel = panelPrefab.Instantiate({.parent = panelsContainer});
        panel->Collected.Subscribe(this, [this](const std::string&) { OnListChanged(); });
        currentPanels.push_back(panel);
    }
    for (std::size_t i = 0; i < currentPanels.size(); ++i) {
        const bool isListed = i < listed.size();
        currentPanels[i]->Object().SetActive(isListed);
        if (isListed)
            currentPanels[i]->SetData(listed[i]);
    }
}

void TasksWindow::Close() {
    // The panels stay bound to their tasks, so one collected elsewhere still reaches
    // OnListChanged.
    Object().SetActive(false);
}

void TasksWindow::OnListChanged() {
    // What comes next shows once the reward has been seen, but not after a collection inside another list of the
    // tasks, which shows the next ones itself. An open list just follows.
    if (IsOpen() || !IsOtherWindowOpen())
        Open();
}

std::vector<Ref<TaskPanel>> TasksWindow::Panels() const {
    std::vector<Ref<TaskPanel>> shown;
    for (const Ref<TaskPanel>& panel : currentPanels)
        if (panel->Object().IsActiveSelf())
            shown.push_back(panel);
    return shown;
}

REGISTER_COMPONENT(TasksListButton) {}

void TasksListButton::OnCreate() {
    // The window is looked up at the click, so the button may be created before it.
    Object().Require<Button>()->Clicked.Subscribe(this, [] { TasksWindow::Instance()->Open(); });
}

void TasksListButton::OnFirstFrame() {
    // Asked on the first frame and not in OnCreate, when the manager might not have been created
    // yet.
    if (!TasksManager::Instance())
        Object().SetActive(false);
}
