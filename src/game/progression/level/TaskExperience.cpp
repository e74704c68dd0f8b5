#include "game/progression/level/TaskExperience.h"

#include "engine/platform/Preferences.h"
#include "engine/scene/Register.h"
#include "game/progression/level/LevelManager.h"
#include "game/progression/tasks/TasksManager.h"

#include <algorithm>

REGISTER_COMPONENT(TaskExperience) {
    fields.Required("levelManager", &TaskExperience::levelManager);
    fields.Optional("bar", &TaskExperience::bar);
}

void TaskExperience::OnCreate() {
    givenForTasks = SavedInt("TaskExperienceGiven", 0, Within(0, mostOfACount));
}

void TaskExperience::OnFirstFrame() {
    if (bar)
        bar->SetActive(true);
    Settle();
    TasksManager::TaskCollected->Subscribe(this, [this](float) { Settle(); });
}

void TaskExperience::Settle() {
    const Ref<TasksManager> chain = TasksManager::Instance();
    if (!chain)
        return;
    // Counted from the marks, so a quit between a task's collect and its reward's window, or a save from before
    // tasks gave experience, is paid at the next start; the point and its count reach the disk together.
    const auto& tasks = chain->Tasks();
    const int collected = static_cast<int>(
        std::ranges::count_if(tasks, [](const Ref<ATaskObjective>& task) { return task->IsCollected(); }));
    while (givenForTasks.Value() < collected) {
        // One point at a time: a grant of several would charge every level it raises at the first one's need.
        const Preferences::Batch together;
        levelManager->SetCurrentExp(levelManager->CurrentExp() + 1);
        givenForTasks.Add(1);
    }
}
