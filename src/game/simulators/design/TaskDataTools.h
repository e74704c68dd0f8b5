#pragma once

#include "engine/base/OrderedMap.h"
#include "engine/data/Assets.h"
#include "engine/scene/Component.h"
#include "game/types/Ids.h"

#include <memory>

class ATeleportTask;
class TasksManager;

// The designers keep the task locks of bridges, the build tasks of teleports and the boss spawners of tasks in tables;
// these tools copy them between the tables and the open scene.

/// The task that opens each bridge number, and which islands have that number.
class BridgeUnlockTaskData : public Owner {
public:
    static void Describe(Fields<BridgeUnlockTaskData>& fields);

    /// Filled from the scene: the destination of every bridge, under its number.
    OrderedMap<int, std::vector<std::string>> bridgeNumberDict;
    /// Authored: the task whose collection opens the bridges of a number.
    OrderedMap<int, std::string> bridgeNumberTaskStringPairsDict;
};

class BridgeCollector : public Component {
public:
    static void Describe(Fields<BridgeCollector>& fields);

    /// Ten times the generation of its element (counted from 0) plus the island's digit: the third islands of all
    /// base elements share 3. Nothing for an id that names no element, such as a base's.
    static std::optional<int> BridgeNumber(const std::string& destinationIsland);

    /// Groups the scene's bridges by the number of their destination.
    void CollectAllBridgesId();
    /// Locks every bridge of the scene by the task of its number.
    void FillTasksByBridgeNumber();
    /// Empty, with a warning, for an island of no number.
    std::string GetTaskStringByBridgeNumber(const std::string& destinationIsland) const;

    Asset<BridgeUnlockTaskData> bridgeUnlockTaskData;
};

/// The build task of each teleport, by the island it leads to.
class TeleportTaskData : public Owner {
public:
    static void Describe(Fields<TeleportTaskData>& fields);

    OrderedMap<IslandID, std::shared_ptr<ATeleportTask>> teleportTasksDict;
};

class TeleportTaskDataGetterAndSetter : public Component {
public:
    static void Describe(Fields<TeleportTaskDataGetterAndSetter>& fields);

    /// From the scene into the table. Throws for two teleports to one island.
    void GetAllTeleportTasks();
    /// From the table into the scene's teleports; those it lacks keep theirs.
    void SetAllTeleportTasks();
    /// A fresh three-slot task for the teleport of each base element's third island: a fixed element, then two drawn.
    void SetRebusTo3TPS();

    Asset<TeleportTaskData> teleportTaskData;
};

/// The boss spawners of each task, by the task's id.
class BossSpawnersTaskData : public Owner {
public:
    static void Describe(Fields<BossSpawnersTaskData>& fields);

    OrderedMap<std::string, std::vector<std::string>> bossSpawnersTaskDataDict;
};

class GetterAndSettesBossesFromAndToTask : public Component {
public:
    static void Describe(Fields<GetterAndSettesBossesFromAndToTask>& fields);

    /// The table anew from the manager's tasks: for each task to clear a spawner, the paths of its boss spawners.
    void GetBossesFromCurrentManager();
    /// Each task of the table draws from its spawners again. Throws for a task that clears no spawner, or a path
    /// that is no spawner.
    void SetBossesToCurrentManager();
    /// Logs each task with its spawners.
    void Print() const;

    Asset<BossSpawnersTaskData> bossSpawnersTaskData;
    Ref<TasksManager> manager;

private:
    TasksManager& Manager() const;
};
