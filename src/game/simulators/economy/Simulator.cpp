/*
 * Builds the input tables of the economy simulation and registers the simulator's fields and
 * operations. Obstacle and item income come either wholly from builtInRows or as a mix: built-in
 * rows for minutes before sceneRowsFrom, the scene's enemy spawners from there on. Each fill
 * method clears or replaces its list, so the last one called decides what the list holds. Further
 * methods group spawners by minute, set researches and mines to their starting levels, and delete
 * the saved state of ports and bridges.
 */
#include "game/simulators/economy/Simulator.h"

#include "engine/base/Log.h"
#include "engine/base/Math.h"
#include "engine/base/Text.h"
#include "engine/data/Operations.h"
#include "engine/platform/Preferences.h"
#include "engine/scene/Register.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/balance/age/CurrencyLists.h"
#include "game/hero/enemies/EnemyLoot.h"
#include "game/hero/spawners/EnemySpawner.h"
#include "game/hero/stats/AStats.h"
#include "game/progression/research/ResearchesConfig.h"
#include "game/simulators/economy/SimProjects.h"
#include "game/world/bridges/Bridge.h"
#include "game/world/ports/PortBuilding.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace {

/// The first minute of each age number, from the last age down.
constexpr std::pair<int, int> ageStarts[] = {{8500, 12}, {6500, 11}, {4800, 10}, {3500, 9}, {2500, 8}, {1600, 7},
                                             {980, 6},   {780, 5},   {360, 4},   {180, 3},  {90, 2},   {30, 1}};

constexpr double mostFoodOfACountingObstacle = 600;
/// Far past the last age's start, and far above any row's income.
constexpr int mostMinute = 100'000;
constexpr double mostPerMinute = 1e12;

bool IsImportant(Currency currency) {
    return std::ranges::find(Balance::GDStuff::importantCurrencies, currency)
           != Balance::GDStuff::importantCurrencies.end();
}

/// Kills a minute, worked in single precision as the design's tables were.
float KillsPerMinute(const EnemySpawner& spawner) {
    // The delay is taken as at least one second, which rules out division by zero and caps the
    // rate at 60 a minute; a 30 s delay gives 2.
    return 60.f / std::max(spawner.RespawnDelay(), 1.f);
}

} // namespace

void ObstacleSim::Describe(Fields<ObstacleSim>& fields) {
    fields.Required("currency", &ObstacleSim::currencyType);
    fields.Required("perMinute", &ObstacleSim::incomePerMinute, Within(0, mostPerMinute));
    fields.Required("from", &ObstacleSim::openOnMinute, Within(0, mostMinute));
}

void ItemIncomeGroup::Describe(Fields<ItemIncomeGroup>& fields) {
    fields.Required("age", &ItemIncomeGroup::age);
    fields.Required("from", &ItemIncomeGroup::minute, Within(0, mostMinute));
    fields.Required("kinds", &ItemIncomeGroup::kinds);
}

REGISTER_TYPE(EconomySimulatorRows) {
    fields.Required("obstacles", &EconomySimulatorRows::obstacles);
    fields.Required("itemGroups", &EconomySimulatorRows::itemGroups);
    fields.Optional("itemTag", &EconomySimulatorRows::itemTag);
    // One rate for all groups: AddBuiltInItemRows gives it in full to each kind of each group.
    fields.Required("itemsPerMinute", &EconomySimulatorRows::itemsPerMinute, Within(0, mostPerMinute));
}

void Simulator::EnemySpawnersList::Describe(Fields<EnemySpawnersList>& fields) {
    fields.Optional("spawners", &EnemySpawnersList::spawners);
}

REGISTER_COMPONENT(Simulator) {
    fields.Optional("useSpawnerItemPresets", &Simulator::useSpawnerItemPresets);
    fields.Optional("useSpawnerObstaclePresets", &Simulator::useSpawnerObstaclePresets);
    fields.Optional("allowSceneWrites", &Simulator::allowSceneWrites);
    fields.Optional("pythonInterpreterPath", &Simulator::pythonInterpreterPath);
    // Required because the fill methods read through it without a check.
    fields.Required("builtInRows", &Simulator::builtInRows);
    fields.Optional("sceneRowsFrom", &Simulator::sceneRowsFrom);
    fields.Optional("dps", &Simulator::dps);
    fields.Optional("dpsWater", &Simulator::dpsWater);
    fields.Optional("health", &Simulator::health);
    fields.Optional("regen", &Simulator::regen);
    fields.Optional("defence", &Simulator::defence);
    fields.Optional("lifeSteal", &Simulator::lifeSteal);
    fields.Optional("healthWater", &Simulator::healthWater);
    fields.Optional("regenWater", &Simulator::regenWater);
    fields.Optional("defenceWater", &Simulator::defenceWater);
    fields.Optional("playerStats", &Simulator::playerStats);
    fields.Optional("waterStats", &Simulator::waterStats);
    fields.Optional("researchesConfig", &Simulator::researchesConfig);
    fields.Optional("researchWeight", &Simulator::researchWeight);
    fields.Optional("itemWeight", &Simulator::itemWeight);
    fields.Optional("equippedWeaponItemWeightMultiplier", &Simulator::equippedWeaponItemWeightMultiplier);
    fields.Optional("epochQuestWeight", &Simulator::epochQuestWeight);
    fields.Optional("houseWeight", &Simulator::houseWeight);
    fields.Optional("factoryWeight", &Simulator::factoryWeight);
    fields.Optional("factoryUprageWeight", &Simulator::factoryUprageWeight);
    fields.Optional("statWeight", &Simulator::statWeight);
    fields.Optional("onlyKeyStatFromItems", &Simulator::onlyKeyStatFromItems);
}

REGISTER_OPERATIONS(Simulator) {
    operations.Add("Simulate", &Simulator::Simulate, {"minTimer", "DebugOn", "stepSeconds", "maxAge"});
    operations.Add("WriteDownMinuteStatsToCSV", &Simulator::WriteDownMinuteStatsToCSV, {"step", "columnGroup"});
    operations.Add("RunIncomeImpactSweep", &Simulator::RunIncomeImpactSweep,
                   {"minTimer", "DebugOn", "stepSeconds", "maxAge", "addMultiplier"});
    operations.Add("DebugResourcesRPMAt", &Simulator::DebugResourcesRPMAt, {"epoch", "percent", "rpmWindowMinutes"});
    operations.Add("PrintFarmSupply", &Simulator::PrintFarmSupply);
    operations.Add("GetAgeByMin", &Simulator::GetAgeByMin, {"min"});
    operations.Add("FillObstacleListFromSpawners", &Simulator::FillObstacleListFromSpawners);
    operations.Add("FillObstacleList", &Simulator::FillObstacleList);
    operations.Add("FillItemIncomeListFromSpawners", &Simulator::FillItemIncomeListFromSpawners);
    operations.Add("FillItemIncomeList", &Simulator::FillItemIncomeList);
    operations.Add("PrepareSpawnerDict", &Simulator::PrepareSpawnerDict);
    operations.Add("SetSpawnerDataForCurrentMinute", &Simulator::SetSpawnerDataForCurrentMinute,
                   {"minute", "dpsAtCurrentMinute"});
    operations.Add("SetWaterSpawnerDataForCurrentMinute", &Simulator::SetWaterSpawnerDataForCurrentMinute, {"minute"});
    operations.Add("ClearBridgeAndPortSaves", &Simulator::ClearBridgeAndPortSaves);
    operations.Add("WriteDownCurrencyFlowToCSV", &Simulator::WriteDownCurrencyFlowToCSV, {"currency", "periodSize"});
    operations.Add("ExportGsImpactsFromSheets", &Simulator::ExportGsImpactsFromSheets);
    operations.Add("BuildCurrencyFlowPlots", &Simulator::BuildCurrencyFlowPlots, {"groupByBrackets"});
    operations.Add("PrintItemsPerAgeCombined", &Simulator::PrintItemsPerAgeCombined);
    operations.Add("PrintResourcesPerAgeCurrencyCombined", &Simulator::PrintResourcesPerAgeCurrencyCombined);
    operations.Add("PrintItemsPerAgeTypeTagCombined", &Simulator::PrintItemsPerAgeTypeTagCombined);
    operations.Add("PrintResourcesPerAgeTotalsCombined", &Simulator::PrintResourcesPerAgeTotalsCombined);
    operations.Add("PrintAllResourcesSceneVsSimulator", &Simulator::PrintAllResourcesSceneVsSimulator);
    operations.Add("PrintAllResourceSourcesSim", &Simulator::PrintAllResourceSourcesSim);
    operations.Add("PrintAllResourceSourcesScene", &Simulator::PrintAllResourceSourcesScene);
    operations.Add("FillSpawnersByRewardCurrency", &Simulator::FillSpawnersByRewardCurrency, {"currency"});
    operations.Add("FillItemDropSpawnersByAge", &Simulator::FillItemDropSpawnersByAge, {"age"});
    operations.Add("SpawnersWithReward", &Simulator::SpawnersWithRewardPaths);
    operations.Add("ItemDropSpawnersByAge", &Simulator::ItemDropSpawnersByAgePaths);
}

// The table runs from the latest start down and the first match wins, so its order matters: minute
// 100 fails at 180 and stops at 90, which is age 2. In ascending order every minute from 30 on
// would give age 1. Minutes below 30 are age 0.
int Simulator::GetAgeByMin(int min) {
    for (const auto& [start, age] : ageStarts)
        if (min >= start)
            return age;
    return 0;
}

// A boundary minute still belongs to the age before it: 30 is looked up as 29 and gives 0, while
// 31 gives 1. The clamp keeps minute 0 from turning into -1.
int Simulator::GetAgeByMinShifted(int minute) {
    return GetAgeByMin(std::max(minute - 1, 0));
}

void Simulator::FillObstacleListFromSpawners() {
    obstacles.clear();
    // Rows at or after sceneRowsFrom are dropped, since the scene supplies those minutes and both
    // together would count twice.
    for (const ObstacleSim& row : builtInRows->obstacles)
        if (row.openOnMinute < sceneRowsFrom)
            obstacles.push_back(row);
    for (const Ref<EnemySpawner>& spawner : Scenes::FindAll<EnemySpawner>()) {
        // An earlier minute is an enemy's strength but an obstacle's age, whose rows it pays on from the arrival.
        const bool carriesOn = spawner && spawner->isObstacle && spawner->minute < sceneRowsFrom;
        // With sceneRowsFrom at 200, an obstacle of minute 50 stays and opens at 200, while
        // another enemy of minute 50 is skipped. carriesOn tests the reference itself because it
        // is worked out before this null check.
        if (!spawner || spawner->doNotRespawn || (spawner->minute < sceneRowsFrom && !carriesOn))
            continue;
        const Price paid = IncomeOf(*spawner);
        if (paid.IsEmpty() || !CountsAsIncome(*spawner))
            continue;
        const float kills = KillsPerMinute(*spawner);
        const double opens = carriesOn ? sceneRowsFrom : spawner->minute;
        // The kill rate goes on a spawner's first row and the later rows get 0, so a sum over rows
        // counts its kills once. At 2 kills a minute, a reward of 5 and 3 of two currencies
        // becomes a row of 10 with kills 2 and a row of 6 with kills 0.
        bool isFirst = true;
        for (const auto& [currency, amount] : paid)
            obstacles.push_back({currency, kills * amount, opens, std::exchange(isFirst, false) ? kills : 0.0});
    }
}

// One of three grounds is enough: a reward holding an important currency, the mammoth preset, or
// an obstacle that pays Food and nothing else, up to and including 600. An obstacle paying 601
// Food therefore needs one of the first two.
bool Simulator::CountsAsIncome(const EnemySpawner& spawner) {
    const Price& reward = spawner.reward;
    const bool isFoodObstacle = spawner.isObstacle && reward.Currencies().size() == 1 && reward.Contains(Currency::Food)
                                && reward[Currency::Food] <= mostFoodOfACountingObstacle;
    return std::ranges::any_of(reward.Currencies(), IsImportant) || spawner.IsPreset(EnemyStatsPresetType::Mammoth)
           || isFoodObstacle;
}

// A mammoth's authored reward is ignored and its Food follows from its health: 500 health gives
// 500 / 10 * 60 = 3000 Food a kill.
Price Simulator::IncomeOf(const EnemySpawner& spawner) {
    if (spawner.IsPreset(EnemyStatsPresetType::Mammoth))
        return Price(Currency::Food, Math::Round(spawner.UnitHealth() / 10 * 60));
    return spawner.reward;
}

void Simulator::FillObstacleList() {
    obstacles = builtInRows->obstacles;
}

// Unlike obstacles, a spawner from before sceneRowsFrom is dropped and not carried on. Drops given
// once make no row either, as the rows are steady rates per minute.
void Simulator::FillItemIncomeListFromSpawners() {
    itemIncomeSources.clear();
    AddBuiltInItemRows(sceneRowsFrom);
    for (const Ref<EnemySpawner>& spawner : Scenes::FindAll<EnemySpawner>()) {
        if (!spawner || spawner->doNotRespawn || spawner->minute < sceneRowsFrom || !spawner->isItemDrop
            || spawner->itemDropPreset == ItemDropPresetKind::None || spawner->itemDropOnce)
            continue;
        // The floor keeps the divisions below from dividing by zero. A 120 s delay is 2 minutes a
        // kill, or half a kill a minute.
        const float minutesPerKill = std::max(spawner->RespawnDelay() / 60.f, 0.0001f);
        const auto add = [&](ItemType type, ItemSetTag tag, double perMinute) {
            itemIncomeSources.push_back({{type, spawner->age, tag}, spawner->minute, perMinute});
        };
        const ItemSetTag tag = spawner->itemDropSetTag;
        // A quarter of an item per kill: at 2 minutes a kill it is 0.125 a minute. StoneBoss hands
        // out five such shares, 1.25 items a kill, and IceAgeBoss four, one item a kill. Both set
        // their own tags and ignore itemDropSetTag.
        const float bossShare = (1 / minutesPerKill) * 0.25f;
        // A kill of a pooled drop gives its few items to one kind of the pool each, as the game rolls them.
        const double pooled = EnemyLoot::ItemsPerKill(*spawner) / minutesPerKill;
        switch (spawner->itemDropPreset) {
        case ItemDropPresetKind::EqualFourBattle:
            // The pooled rate is split and not repeated: 1 item a minute becomes 0.25 for each of
            // the four kinds.
            for (const ItemType type : {ItemType::Weapon, ItemType::Shield, ItemType::Armor, ItemType::Shoes})
                add(type, tag, pooled / 4);
            break;
        case ItemDropPresetKind::EqualThreeNoShieldBattle:
            for (const ItemType type : {ItemType::Weapon, ItemType::Armor, ItemType::Shoes})
                add(type, tag, pooled / 3);
            break;
        case ItemDropPresetKind::OnlyWeapon: add(ItemType::Weapon, tag, pooled); break;
        case ItemDropPresetKind::StoneBoss:
            add(ItemType::Armor, ItemSetTag::Battle, bossShare);
            add(ItemType::Shoes, ItemSetTag::Battle, 2 * bossShare);
            add(ItemType::Weapon, ItemSetTag::Battle, bossShare);
            add(ItemType::Weapon, ItemSetTag::Economical, bossShare);
            break;
        case ItemDropPresetKind::IceAgeBoss:
            add(ItemType::Armor, ItemSetTag::Battle, bossShare);
            add(ItemType::Shoes, ItemSetTag::Battle, bossShare);
            add(ItemType::Weapon, ItemSetTag::Economical, bossShare);
            add(ItemType::Shield, ItemSetTag::Battle, bossShare);
            break;
        case ItemDropPresetKind::None: break;
        }
    }
}

// The largest int as the limit lets all groups through, as their minutes are declared to stay
// within mostMinute.
void Simulator::FillItemIncomeList() {
    itemIncomeSources.clear();
    AddBuiltInItemRows(std::numeric_limits<int>::max());
}

// Appends without clearing, so the caller must empty itemIncomeSources first. The limit is
// exclusive: with before at 200, a group of minute 200 stays out. A group of three kinds gives
// three rows.
void Simulator::AddBuiltInItemRows(int before) {
    for (const ItemIncomeGroup& group : builtInRows->itemGroups)
        if (group.minute < before)
            for (const ItemType kind : group.kinds)
                itemIncomeSources.push_back(
                    {{kind, group.age, builtInRows->itemTag}, group.minute, builtInRows->itemsPerMinute});
}

// Land and water enemies go to separate dictionaries keyed by minute, and spawners of the same
// minute share one list. Unlike the income fills, this leaves nothing out, not even spawners that
// do not respawn.
void Simulator::PrepareSpawnerDict() {
    spawnersDict.clear();
    waterSpawnersDict.clear();
    for (const Ref<EnemySpawner>& spawner : Scenes::FindAll<EnemySpawner>())
        (spawner->isWaterEnemy ? waterSpawnersDict : spawnersDict)
            .GetOrAdd(spawner->minute)
            .spawners.push_back(spawner);
}

void Simulator::ClearBridgeAndPortSaves() {
    // Deleted rather than set false: a lock without a saved value starts as its spot authors it, where a false one
    // would keep a bridge shut for good. Bridges are found in the scene, since only running ones register.
    const std::vector<Ref<PortBuilding>> ports = Scenes::FindAll<PortBuilding>();
    for (const Ref<PortBuilding>& port : ports) {
        const std::string key = port->SaveKey();
        for (const char* prefix : {ABuilding::BuildingSaveKey, ABuilding::BuildingUnlockedSaveKey,
                                   ABuilding::BuildingTaskUnlockedSaveKey, ABuilding::BuildingElementsUnlockedSaveKey})
            Preferences::DeleteKey(prefix + key);
        Preferences::DeleteKey(key + "wasused");
    }
    const std::vector<Ref<Bridge>> bridges = Scenes::FindAll<Bridge>();
    for (const Ref<Bridge>& bridge : bridges) {
        const std::string& island = bridge->DestinationIsland().value;
        for (const char* prefix :
             {Bridge::BridgeStateSaveKey, Bridge::BridgeTaskLockStateSaveKey, Bridge::BridgeEmblemLockStateSaveKey,
              Bridge::BridgeSpawnerLockStateSaveKey, Bridge::BridgeControlPanelLockStateSaveKey})
            Preferences::DeleteKey(prefix + island);
        // This key depends on where the bridge stands, so it matches a saved value only while the
        // bridge is at the position it was saved from.
        Preferences::DeleteKey(Text::PositionKey(bridge->Object().Position()) + island);
    }
    Preferences::Flush();
    Log::Info("[Simulator] Cleared saves. Ports: {}, Bridges: {}", ports.size(), bridges.size());
}

void Simulator::FillResearches() {
    researchList.clear();
    for (const auto& [id, research] : researchesConfig->researches) {
        const auto* action = dynamic_cast<const StatModifierResearch*>(&research->Action());
        // action is null for a research that is not a stat modifier; such a research is judged by
        // its unlock age alone.
        if (maxAllowedAgeLimit < research->UnlockAge() || (action && action->statType == StatType::Storekeeper))
            continue;
        // The research objects come from the config and keep their state between calls, so levels
        // bought through ResearchLevelUpProject must be taken back to 0.
        research->levelSim = 0;
        researchList.push_back({id.value, research.get()});
    }
    researchByAgeStat.clear();
    for (const ResearchEntry& entry : researchList)
        if (const auto* action = dynamic_cast<const StatModifierResearch*>(&entry.research->Action()))
            researchByAgeStat.emplace(std::pair(entry.research->UnlockAge(), action->statType), entry.research);
}

// Replaces the mines with fresh ones at level 1 and step 0, so steps bought earlier are gone. The
// arguments are currency, unlock age, opening minute and step: Copper has age 3 and opens past
// minute 200. They are made as shared_ptr because GetProject calls shared_from_this.
void Simulator::FillMines() {
    AllMines = {std::make_shared<Mine>(Currency::Food, 2, 30, 0), std::make_shared<Mine>(Currency::Copper, 3, 200, 0),
                std::make_shared<Mine>(Currency::Wood, 0, 450, 0), std::make_shared<Mine>(Currency::Scroll, 0, 700, 0),
                std::make_shared<Mine>(Currency::Iron, 0, 1100, 0)};
}
