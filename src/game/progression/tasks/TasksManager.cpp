#include "game/progression/tasks/TasksManager.h"

#include "engine/base/Log.h"
#include "engine/platform/Preferences.h"
#include "engine/scene/Register.h"
#include "engine/scene/Scene.h"
#include "game/core/DataManager.h"
#include "game/core/analytics/Analytics.h"
#include "game/core/analytics/PlaytimeCounter.h"
#include "game/core/locations/LocationsHandler.h"
#include "game/core/targets/TaskTarget.h"
#include "game/economy/bag/Bag.h"
#include "game/economy/inventory/Inventory.h"
#include "game/progression/ages/AgeWindow.h"
#include "game/progression/tasks/objectives/KillSpawnTaskObjective.h"

#include <algorithm>
#include <map>
#include <set>

namespace {

constexpr int framesBetweenRepairs = 500;

/// The locks met while a scene is checked, which wait for its chain.
Global<std::vector<std::pair<Checker, std::string>>> uncheckedLocks;

void ReportUnknownTask(const Checker& checker, const std::string& taskId) {
    checker.Fault(fmt::format("the lock names the task '{}', which the location does not have", taskId));
}

auto FindCurrent(const TasksManager::TaskList& list) {
    return std::ranges::find_if_not(list, &ATaskObjective::IsCollected);
}

Ref<ATaskObjective> CurrentOf(const TasksManager::TaskList& list) {
    const auto current = FindCurrent(list);
    return current == list.end() ? nullptr : *current;
}

Ref<ATaskObjective> PreviousOf(const TasksManager::TaskList& list) {
    const auto current = FindCurrent(list);
    return current == list.end() || current == list.begin() ? nullptr : *std::prev(current);
}

void MovePointer(Ref<TaskTarget>& shown, const Ref<TaskTarget>& next) {
    if (shown)
        shown->HidePointer();
    shown = next;
    if (shown)
        shown->TryShowPointer();
}

std::optional<PlayerProgress> ProgressOf(const TasksManager& manager) {
    if (!Inventory::Instance() || !Bag::Instance())
        return std::nullopt;
    const Ref<ATaskObjective> task = manager.GetCurrentTask();
    return PlayerProgress{task ? std::optional(task->ID()) : std::nullopt, PlaytimeCounter::Playtime(),
                          static_cast<int>(Bag::Instance()->GetAllItemsList().size())};
}

} // namespace

template <>
struct Codec<Task> {
    using Objective = Codec<std::shared_ptr<ATaskObjective>>;

    static void Read(const Node& node, Task& task, Reader& reader) { Objective::Read(node, task.objective, reader); }
    static Node Write(const Task& task) { return Objective::Write(task.objective); }
    static void Copy(const Task& from, Task& to, const Counterparts& counterparts) {
        Objective::Copy(from.objective, to.objective, counterparts);
    }
};

REGISTER_COMPONENT(TasksManager) {
    fields.Required("tasks", &TasksManager::tasks);
    fields.Rule(&TasksManager::Check);
}

void TasksManager::Check(const Checker& checker) const {
    const std::vector<std::string> ids = tasks.Keys();
    // Ids sort as texts, and the save key of a finish action is an id with a digit after it.
    for (const std::string& id : ids)
        if (id.size() != ids.front().size())
            checker.Fault(fmt::format("the task ids '{}' and '{}' differ in width", ids.front(), id));
    std::set<std::string> formerIds;
    for (const std::string& id : ids) {
        const Task& task = tasks.At(id);
        const std::string former = task.objective ? task.objective->FormerID() : std::string();
        const std::string older = task.objective ? task.objective->OlderID() : std::string();
        if (!older.empty() && (former.empty() || older == former))
            checker.Fault(fmt::format("the task '{}' names '{}' as its older id, but no other former id", id, older));
        for (const std::string& earlier : {former, older}) {
            if (earlier.empty())
                continue;
            if (earlier.size() != id.size() || earlier == id)
                checker.Fault(fmt::format(
                    "the task '{}' names '{}' as its former id, which is itself or of another width", id, earlier));
            if (!formerIds.insert(earlier).second)
                checker.Fault(fmt::format("two tasks name '{}' as their former id", earlier));
        }
    }
    for (const auto& [lock, taskId] : std::exchange(*uncheckedLocks, {}))
        if (!tasks.Contains(taskId))
            ReportUnknownTask(lock, taskId);
}

void TasksManager::CheckLock(const Checker& checker, const Component& host, const std::string& taskId) {
    if (!checker.IsInScene())
        return;
    // An island that loads apart has its tasks in the location that it loads within.
    const Scene& scene = host.Object().GetScene();
    const Scene& location = scene.Within() ? *scene.Within() : scene;
    const Ref<TasksManager> manager = location.Root().GetInChildren<TasksManager>(Search::IncludeInactive);
    if (!manager || !manager->tasks.Contains(taskId))
        ReportUnknownTask(checker, taskId);
}

void TasksManager::CheckLockLater(const Checker& checker, const std::string& taskId) {
    if (checker.IsInScene())
        uncheckedLocks->emplace_back(checker, taskId);
}

void TasksManager::OnCreate() {
    Service<TasksManager>::Replace(this);
    TakeUpFormerIds();
    if (const Ref<LocationsHandler> locations = LocationsHandler::Instance())
        locations->PrestigeResetting.Subscribe(this, [] { ForgetEveryTask(); });
    std::vector<std::string> ids = tasks.Keys();
    std::ranges::sort(ids);
    for (const std::string& id : ids) {
        const Ref<ATaskObjective> task = tasks.At(id).objective.get();
        if (!task)
            continue;
        tasksOrdered.push_back(task);
        Log::Guard([&] { task->Initialize(id, static_cast<int>(tasksOrdered.size()), "main"); },
                   [&] { return TaskPath(id); });
        task->Collected.Subscribe(this, &TasksManager::OnTaskCollected);
        task->Finished.Subscribe(this, &TasksManager::UpdateArrowPointer);
    }
    Analytics::SetProgressSource(this, [this] { return ProgressOf(*this); });
}

void TasksManager::OnFirstFrame() {
    bool countedDone = false;
    for (const Ref<ATaskObjective>& task : tasksOrdered) {
        const bool wasCollected = task->IsCollected();
        Log::Guard([&] { task->PostInitialize(); }, [&] { return TaskPath(task->ID()); });
        countedDone |= !wasCollected && task->IsCollected();
    }
    // The locks on a task that its start counted done were checked before it: they open now, not at the next start.
    // Nothing was collected, so no count of collected tasks moves.
    if (countedDone)
        TaskCollected->Raise(0);
    ActivateCurrentTask();
    TryToHealBrokenQuintaras("start");
}

void TasksManager::OnFrame() {
    if (!std::exchange(isInitialized, true))
        UpdateArrowPointer();
    // The target of a kill task passes from unit to unit as they fall.
    if (pointedTask && pointedTask->WorldTarget() != lastWorldTarget)
        MovePointer(lastWorldTarget, pointedTask->WorldTarget());
    if ((Time::FrameCount() + 1) % framesBetweenRepairs == 0)
        TryToHealBrokenQuintaras("update");
}

void TasksManager::TakeUpFormerIds() const {
    // Every task writes its mark at its first start, so a save that has an old id's mark and not the new id's was made
    // before that change. A new id may hold a mark of its own old meaning when the ids shift along, its old task then
    // moving on in turn. A task moved at an earlier change is under its new id already, and its old id may be another
    // task's now: it stays.
    const auto isMarked = [](const std::string& id) {
        return Preferences::HasKey(ATaskObjective::CollectedSaveKey + id);
    };
    std::map<std::string, std::string> formerOf, olderOf;
    for (const std::string& id : tasks.Keys())
        if (const std::shared_ptr<ATaskObjective>& task = tasks.At(id).objective; task && !task->FormerID().empty()) {
            formerOf.emplace(id, task->FormerID());
            if (!task->OlderID().empty())
                olderOf.emplace(id, task->OlderID());
        }
    // Each task that moves, and the id it moves from: its former one, or for a save that skipped that change, the
    // one before.
    std::map<std::string, std::string> moving;
    for (const auto& [id, former] : formerOf)
        if (isMarked(former) && !isMarked(id))
            moving.emplace(id, former);
        else if (const auto older = olderOf.find(id);
                 older != olderOf.end() && !isMarked(id) && !isMarked(former) && isMarked(older->second))
            moving.emplace(id, older->second);
    for (bool isGrowing = true; isGrowing;) {
        isGrowing = false;
        for (const auto& [id, former] : formerOf)
            if (!moving.contains(id) && isMarked(former)
                && std::ranges::any_of(moving, [&](const auto& moved) { return moved.second == id; }))
                isGrowing = moving.emplace(id, former).second;
    }
    if (moving.empty())
        return;
    std::vector<std::pair<std::string, std::string>> moves;
    for (const auto& [id, source] : moving) {
        const ATaskObjective& task = *tasks.At(id).objective;
        std::vector<std::string> from = task.SaveKeys(source), to = task.SaveKeys(id);
        for (std::size_t i = 0; i < from.size(); ++i)
            moves.emplace_back(std::move(from[i]), std::move(to[i]));
    }
    // In one commit, so that a kill finds the save either as it was or moved whole; the old ids then start afresh.
    const Preferences::Batch together;
    Preferences::MoveKeys(moves);
    Log::Info("The save's tasks were kept under their former ids; {} keys moved to their present ones", moves.size());
}

void TasksManager::ForgetEveryTask() {
    // Tasks do not outlive their location. The reset takes the keys of the tasks that this run made, but a task taken
    // out of the location since a save was made left its keys too, and the next location's task of its id would start
    // from them: done, or counted.
    std::set<std::string> ids;
    for (const std::string_view prefix :
         {ATaskObjective::CollectedSaveKey, ATaskObjective::ProgressSaveKey, ATaskObjective::PendingSaveKey})
        for (const std::string& key : Preferences::KeysStartingWith(prefix))
            ids.insert(key.substr(prefix.size()));
    std::vector<std::string> keys;
    for (const std::string& id : ids)
        for (std::string key : {ATaskObjective::CollectedSaveKey + id, ATaskObjective::ProgressSaveKey + id,
                                ATaskObjective::PendingSaveKey + id, id + KillSpawnTaskObjective::SpawnerSaveKey})
            keys.push_back(std::move(key));
    std::ranges::sort(keys);
    Preferences::DeleteKeys(std::vector<std::string_view>(keys.begin(), keys.end()));
}

std::string TasksManager::TaskPath(const std::string& id) const {
    return Object().Path() + " task " + id;
}

Ref<ATaskObjective> TasksManager::FindTask(const std::string& id) const {
    const Task* task = tasks.Find(id);
    return task ? task->objective.get() : nullptr;
}

TasksManager::TaskList TasksManager::FirstUncollected(int count) const {
    TaskList listed;
    for (const Ref<ATaskObjective>& task : tasksOrdered)
        if (std::ssize(listed) < count && !task->IsCollected())
            listed.push_back(task);
    return listed;
}

Ref<ATaskObjective> TasksManager::GetCurrentTask() const {
    return CurrentOf(tasksOrdered);
}

Ref<ATaskObjective> TasksManager::GetPreviousTask() const {
    return PreviousOf(tasksOrdered);
}

TasksManager::TaskList TasksManager::GetQuintaraTasks() const {
    TaskList list;
    std::ranges::copy_if(tasksOrdered, std::back_inserter(list), &ATaskObjective::IsQuintaraTask);
    return list;
}

Ref<ATaskObjective> TasksManager::GetCurrentQuintaraTask() const {
    return CurrentOf(GetQuintaraTasks());
}

Ref<ATaskObjective> TasksManager::GetPreviousQuintaraTask() const {
    return PreviousOf(GetQuintaraTasks());
}

void TasksManager::OnTaskCollected() {
    TaskCollected->Raise(1);
    ActivateCurrentTask();
    UpdateArrowPointer();
    TryToHealBrokenQuintaras("collect");
}

void TasksManager::ActivateCurrentTask() const {
    if (const Ref<ATaskObjective> task = GetCurrentTask())
        task->OnActivate();
}

void TasksManager::UpdateArrowPointer() {
    const Ref<ATaskObjective> task = GetCurrentTask();
    // A finished task is collected through the panel, which has a pointer of its own.
    pointedTask = task && !task->IsFinished() ? task : nullptr;
    MovePointer(lastWorldTarget, pointedTask ? pointedTask->WorldTarget() : nullptr);
    MovePointer(lastUITarget, pointedTask ? pointedTask->UITarget() : nullptr);
}

void TasksManager::TryToHealBrokenQuintaras(std::string_view reason) const {
    const Ref<DataManager> data = DataManager::Instance();
    const Ref<ATaskObjective> task = GetCurrentTask();
    // An age that is still owed would be given twice.
    if (!data || !task || std::ranges::any_of(GetQuintaraTasks(), &ATaskObjective::IsRewardPending))
        return;
    const int age = static_cast<int>(data->Age());
    // The first task of the order is left out and the current one counted, from an age of -1.
    const auto counted = std::ranges::count_if(tasksOrdered.begin() + 1, tasksOrdered.begin() + task->Order(),
                                               &ATaskObjective::IsQuintaraTask);
    const int expected = static_cast<int>(Age::MammalAge) + static_cast<int>(counted);
    if (age >= expected)
        return;
    data->SetAge(static_cast<Age>(expected));
    AgeWindow::Instance()->Open(data->Age());
    const std::string details = fmt::format("Cur:{},Est:{}|Arg:{}", age, expected, reason);
    Analytics::SendEvent({"Broken Quintara Heal", {details}});
    Log::Error("Broken Quintara Heal. {}", details);
}
