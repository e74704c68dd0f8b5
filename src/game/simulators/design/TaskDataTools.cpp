/*
 * Copies task data between the open scene and the designers' tables, in both directions. The
 * collecting methods empty their table and fill it again from the scene's bridges, teleports or
 * tasks; the setting methods walk the scene or the table and hand the stored values back to the
 * objects. For bridges the order matters: CollectAllBridgesId has to fill the numbers before
 * FillTasksByBridgeNumber can look up a task by them. Teleports can also be given newly drawn
 * tasks without using the table.
 */
#include "game/simulators/design/TaskDataTools.h"

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/data/Operations.h"
#include "engine/scene/Register.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/balance/hero/ElementTables.h"
#include "game/hero/spawners/EnemySpawner.h"
#include "game/progression/tasks/TasksManager.h"
#include "game/progression/tasks/objectives/KillSpawnTaskObjective.h"
#include "game/world/bridges/Bridge.h"
#include "game/world/teleports/TeleportBuilding.h"
#include "game/world/teleports/TeleportTasks.h"

namespace {

/// The tools edit the designers' tables in place, which the game itself never does; the tool runner writes them back.
template <class T>
T& Edited(const Asset<T>& asset) {
    // This is a reference into the asset, not a copy: callers must bind it with `&`, or their
    // edits would go to a temporary table.
    return const_cast<T&>(*asset);
}

// `id` is matched against the teleport's linked island and `fixed` fills the first slot of its
// task; `label` is used only in the log line.
struct ThirdIsland {
    std::string_view id;
    ElementType fixed;
    std::string_view label;
};

// Each base element is fixed on exactly one island, and never on the island of its own name.
constexpr ThirdIsland thirdIslands[] = {{"Fire3", ElementType::Water, "Fire"},
                                        {"Water3", ElementType::Earth, "Water"},
                                        {"Wind3", ElementType::Fire, "Wind"},
                                        {"Earth3", ElementType::Lightning, "Ear"},
                                        {"Lightning3", ElementType::Wind, "Light"}};

} // namespace

REGISTER_TYPE(BridgeUnlockTaskData) {
    fields.Optional("bridgeNumberDict", &BridgeUnlockTaskData::bridgeNumberDict);
    fields.Optional("bridgeNumberTaskStringPairsDict", &BridgeUnlockTaskData::bridgeNumberTaskStringPairsDict);
}

REGISTER_COMPONENT(BridgeCollector) {
    fields.Required("bridgeUnlockTaskData", &BridgeCollector::bridgeUnlockTaskData);
}

REGISTER_OPERATIONS(BridgeCollector) {
    operations.Add("CollectAllBridgesId", &BridgeCollector::CollectAllBridgesId);
    operations.Add("FillTasksByBridgeNumber", &BridgeCollector::FillTasksByBridgeNumber);
    operations.Add("GetTaskStringByBridgeNumber", &BridgeCollector::GetTaskStringByBridgeNumber, {"destinationIsland"});
}

REGISTER_TYPE(TeleportTaskData) {
    fields.Optional("teleportTasksDict", &TeleportTaskData::teleportTasksDict);
}

REGISTER_COMPONENT(TeleportTaskDataGetterAndSetter) {
    fields.Required("teleportTaskData", &TeleportTaskDataGetterAndSetter::teleportTaskData);
}

REGISTER_OPERATIONS(TeleportTaskDataGetterAndSetter) {
    operations.Add("GetAllTeleportTasks", &TeleportTaskDataGetterAndSetter::GetAllTeleportTasks);
    operations.Add("SetAllTeleportTasks", &TeleportTaskDataGetterAndSetter::SetAllTeleportTasks);
    operations.Add("SetRebusTo3TPS", &TeleportTaskDataGetterAndSetter::SetRebusTo3TPS);
}

REGISTER_TYPE(BossSpawnersTaskData) {
    fields.Optional("bossSpawnersTaskDataDict", &BossSpawnersTaskData::bossSpawnersTaskDataDict);
}

REGISTER_COMPONENT(GetterAndSettesBossesFromAndToTask) {
    fields.Required("bossSpawnersTaskData", &GetterAndSettesBossesFromAndToTask::bossSpawnersTaskData);
    fields.Optional("manager", &GetterAndSettesBossesFromAndToTask::manager);
}

REGISTER_OPERATIONS(GetterAndSettesBossesFromAndToTask) {
    operations.Add("GetBossesFromCurrentManager", &GetterAndSettesBossesFromAndToTask::GetBossesFromCurrentManager);
    operations.Add("SetBossesToCurrentManager", &GetterAndSettesBossesFromAndToTask::SetBossesToCurrentManager);
    operations.Add("Print", &GetterAndSettesBossesFromAndToTask::Print);
}

std::optional<int> BridgeCollector::BridgeNumber(const std::string& destinationIsland) {
    // An empty id has to leave here, since size() - 1 would wrap around and back() needs a
    // character.
    if (destinationIsland.empty())
        return std::nullopt;
    // All but the last character must name an element: "Fire3" gives "Fire", while "Base" gives
    // "Bas" and so no number. "Fire12" gives "Fire1", so an island's number can have one digit
    // only.
    const auto element =
        EnumTable::Of<ElementType>().ValueOf(destinationIsland.substr(0, destinationIsland.size() - 1));
    if (!element)
        return std::nullopt;
    const int digit = destinationIsland.back() - '0';
    // With generation 0 and the digit 3 this is 3; generation 1 and the digit 2 would give 12.
    return 10 * KorvathBalance::GetGenNumberByElementType(static_cast<ElementType>(*element)) + digit;
}

void BridgeCollector::CollectAllBridgesId() {
    OrderedMap<int, std::vector<std::string>>& numbers = Edited(bridgeUnlockTaskData).bridgeNumberDict;
    // Emptied first, so that running the operation again doesn't list the islands twice.
    numbers = {};
    for (const Ref<Bridge>& bridge : Scenes::FindAll<Bridge>()) {
        const std::string& island = bridge->DestinationIsland().value;
        const std::optional<int> number = BridgeNumber(island);
        if (!number) {
            // A bridge to a base has no number; the others are still collected.
            Log::Warning("{} leads to {}, which has no bridge number", bridge->Object().Path(), island);
            continue;
        }
        std::vector<std::string>* list = numbers.Find(*number);
        if (!list)
            list = &numbers.Set(*number, {});
        // Two bridges to the same island list its id twice; the lookup by island stops at the
        // first match, so this doesn't change its answer.
        list->push_back(island);
    }
}

std::string BridgeCollector::GetTaskStringByBridgeNumber(const std::string& destinationIsland) const {
    // Searches the collected lists instead of computing the number again, so an island is found
    // only if a bridge led to it when the table was last collected.
    for (const auto& [number, islands] : bridgeUnlockTaskData->bridgeNumberDict)
        if (std::ranges::find(islands, destinationIsland) != islands.end())
            return bridgeUnlockTaskData->bridgeNumberTaskStringPairsDict.At(number);
    Log::Warning("No task found for the bridge to {}", destinationIsland);
    return {};
}

void BridgeCollector::FillTasksByBridgeNumber() {
    // A bridge whose island isn't in the table is not skipped: its lock is set with the empty
    // string.
    for (const Ref<Bridge>& bridge : Scenes::FindAll<Bridge>())
        bridge->SetTaskLock(GetTaskStringByBridgeNumber(bridge->DestinationIsland().value));
}

void TeleportTaskDataGetterAndSetter::GetAllTeleportTasks() {
    auto& tasks = Edited(teleportTaskData).teleportTasksDict;
    tasks = {};
    for (const Ref<TeleportBuilding>& teleport : Scenes::FindAll<TeleportBuilding>()) {
        const IslandID island{teleport->LinkedIsland()};
        // The island is the table's key, so a second teleport to it would replace the first one's
        // task. The throw comes after the table was emptied, which leaves it holding just the
        // teleports met so far.
        if (tasks.Contains(island))
            throw std::invalid_argument(fmt::format("Two teleports lead to {}", island.value));
        tasks.Set(island, teleport->BuildTask());
    }
}

void TeleportTaskDataGetterAndSetter::SetAllTeleportTasks() {
    for (const Ref<TeleportBuilding>& teleport : Scenes::FindAll<TeleportBuilding>())
        if (const auto* task = teleportTaskData->teleportTasksDict.Find(IslandID{teleport->LinkedIsland()}))
            teleport->SetTask(*task);
}

void TeleportTaskDataGetterAndSetter::SetRebusTo3TPS() {
    using Slot = InventoryTeleportTask::SlotInfo;
    const int baseCount = static_cast<int>(KorvathBalance::baseElementTypeList.size());
    for (const Ref<TeleportBuilding>& teleport : Scenes::FindAll<TeleportBuilding>())
        for (const ThirdIsland& third : thirdIslands) {
            if (teleport->LinkedIsland() != third.id)
                continue;
            // The drawn number is cast straight to the element, so the list of base elements
            // supplies only the count. The two draws are independent: they may equal each other or
            // the fixed element.
            const auto second = static_cast<ElementType>(Random::Range(0, baseCount));
            const auto last = static_cast<ElementType>(Random::Range(0, baseCount));
            teleport->SetTask(std::make_shared<InventoryTeleportTask>(Slot{.element = third.fixed},
                                                                      Slot{.element = second}, Slot{.element = last}));
            Log::Info("{} {}, {}, {}", third.label, third.fixed, second, last);
        }
}

TasksManager& GetterAndSettesBossesFromAndToTask::Manager() const {
    // An assigned manager wins over the search, which also covers inactive objects. What the
    // search finds isn't kept, so each call without an assigned manager searches again.
    if (manager)
        return *manager;
    if (const Ref<TasksManager> found = Scenes::FindFirst<TasksManager>(Search::IncludeInactive))
        return *found;
    throw std::invalid_argument("The scene has no task chain");
}

void GetterAndSettesBossesFromAndToTask::GetBossesFromCurrentManager() {
    auto& table = Edited(bossSpawnersTaskData).bossSpawnersTaskDataDict;
    table = {};
    for (const auto& [id, task] : Manager().TasksById()) {
        // Tasks with another kind of objective give a null pointer here and are passed over.
        const auto* kill = dynamic_cast<const KillSpawnTaskObjective*>(task.objective.get());
        if (!kill)
            continue;
        std::vector<std::string> bosses;
        // A link that finds no spawner is skipped, as is a spawner with none of the three boss
        // marks. The path is stored without its first character, the slash that
        // SetBossesToCurrentManager puts back: "/Island/Boss" becomes "Island/Boss".
        for (const Link<EnemySpawner>& link : kill->EnemySpawners())
            if (const Ref<EnemySpawner> spawner = link.Get();
                spawner && (spawner->IsBoss() || spawner->isEmblemBoss || spawner->isSideBoss))
                bosses.push_back(link.Path().substr(1));
        // A task without bosses gets no entry, so setting the table back leaves its spawners
        // alone.
        if (!bosses.empty())
            table.Set(id, std::move(bosses));
    }
}

void GetterAndSettesBossesFromAndToTask::SetBossesToCurrentManager() {
    TasksManager& chain = Manager();
    for (const auto& [id, paths] : bossSpawnersTaskData->bossSpawnersTaskDataDict) {
        auto* kill = dynamic_cast<KillSpawnTaskObjective*>(chain.FindTask(id).Get());
        if (!kill)
            throw std::invalid_argument(fmt::format("Task {} clears no spawner", id));
        // The list is complete before the task receives it, so a bad path leaves this task
        // unchanged; tasks earlier in the table have already been given theirs.
        std::vector<Link<EnemySpawner>> spawners;
        for (const std::string& path : paths) {
            const Ref<SceneObject> object = Scenes::FindObject("/" + path);
            if (!object)
                throw std::invalid_argument(fmt::format("Task {} names {}, which is not in the scene", id, path));
            spawners.emplace_back(object->Require<EnemySpawner>()->Object().Path(), object->Position());
        }
        kill->SetEnemySpawners(std::move(spawners));
    }
}

void GetterAndSettesBossesFromAndToTask::Print() const {
    for (const auto& [task, spawners] : bossSpawnersTaskData->bossSpawnersTaskDataDict) {
        Log::Info("Ключ: {}", task);
        for (const std::string& spawner : spawners)
            Log::Info("Cпаунер: {}", spawner);
    }
}
