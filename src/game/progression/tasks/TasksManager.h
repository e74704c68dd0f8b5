#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Singleton.h"
#include "game/progression/tasks/ATaskObjective.h"

class Checker;

/// An entry of the chain. In a file it is just its objective: `{type: Kind, ...}`.
struct Task {
    std::shared_ptr<ATaskObjective> objective;
};

/// A location's chain of tasks, played in the order of their ids. It points the player at the current one.
/// The list is complete from its creation on, so others read it in their first frames.
class TasksManager : public Component, public Singleton<TasksManager> {
public:
    using TasksDict = OrderedMap<std::string, Task>;
    using TaskList = std::vector<Ref<ATaskObjective>>;

    /// Carries 1 whenever any task raises Collected.
    static inline Global<Event<float>> TaskCollected;

    static void Describe(Fields<TasksManager>& fields);

    /// For the rule of a component that a task unlocks: reports an id that the chain of its scene lacks.
    static void CheckLock(const Checker& checker, const Component& host, const std::string& taskId);
    /// The same for a record, whose rule runs before the chain has been read.
    static void CheckLockLater(const Checker& checker, const std::string& taskId);

    const TaskList& Tasks() const { return tasksOrdered; }
    /// False for an unknown id.
    Ref<ATaskObjective> FindTask(const std::string& id) const;
    /// By id in the file's order, also in a scene opened for editing, where the chain is never built.
    const TasksDict& TasksById() const { return tasks; }

    /// The first `count` that are not collected, in the chain's order: what the quest lists show.
    TaskList FirstUncollected(int count) const;
    /// The first that is not collected. It and the one before it are false once all are.
    Ref<ATaskObjective> GetCurrentTask() const;
    Ref<ATaskObjective> GetPreviousTask() const;
    /// The same among the tasks that begin an age.
    TaskList GetQuintaraTasks() const;
    Ref<ATaskObjective> GetCurrentQuintaraTask() const;
    Ref<ATaskObjective> GetPreviousQuintaraTask() const;

private:
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnFrame() override;
    void Check(const Checker& checker) const;
    /// Where a faulty task is reported: one task's fault leaves the others working.
    std::string TaskPath(const std::string& id) const;

    /// Moves what a save made before some tasks changed their ids keeps under the former ones, before any task reads.
    void TakeUpFormerIds() const;
    /// At a prestige: deletes what the save keeps of every task, also of one that the chain no longer has.
    static void ForgetEveryTask();
    void OnTaskCollected();
    void ActivateCurrentTask() const;
    void UpdateArrowPointer();
    /// Raises an age that has fallen behind the tasks already passed.
    void TryToHealBrokenQuintaras(std::string_view reason) const;

    TasksDict tasks;

    TaskList tasksOrdered;
    bool isInitialized = false;
    /// The task whose targets show their pointers.
    Ref<ATaskObjective> pointedTask;
    Ref<TaskTarget> lastWorldTarget, lastUITarget;
};
