#include "support/SimulatedStart.h"

#include "engine/base/Text.h"
#include "engine/base/Time.h"
#include "engine/data/Fields.h"
#include "engine/data/Node.h"
#include "engine/platform/Preferences.h"
#include "engine/scene/Scene.h"
#include "game/balance/age/AgeMines.h"
#include "game/core/locations/LocationsHandler.h"
#include "game/core/saves/SavedVar.h"
#include "game/core/targets/TaskTarget.h"
#include "game/devtools/tools/ToolRunner.h"
#include "game/economy/bag/Bag.h"
#include "game/economy/rewards/Rewards.h"
#include "game/hero/enemies/EnemyLoot.h"
#include "game/hero/spawners/EnemySpawner.h"
#include "game/progression/tasks/TasksManager.h"
#include "game/progression/tasks/objectives/KillSpawnTaskObjective.h"
#include "game/simulators/economy/Simulator.h"
#include "game/ui/windows/WindowOpenButton.h"
#include "game/world/buildings/ABuilding.h"
#include "game/world/islands/IslandReach.h"
#include "game/world/islands/LocationMap.h"
#include "game/world/mines/AgeMapBuildings.h"
#include "game/world/placement/PlacementManager.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <tuple>

std::map<int, PeriodInfo> SimulatedRecords(const std::string& scene, const std::vector<int>& minutes) {
    const int last = std::ranges::max(minutes);
    std::map<int, PeriodInfo> records;
    if (!ToolRunner::Run({.scene = scene, .calls = {fmt::format("Simulator.Simulate {} false 1 WW2Age", last + 1)}})) {
        ADD_FAILURE() << "the simulator's run of " << scene << " failed";
        return records;
    }
    const std::vector<PeriodInfo>& run = Scenes::FindFirst<Simulator>()->runInfo;
    for (const int minute : minutes)
        records.emplace(minute, run.at(static_cast<std::size_t>(minute)));
    Scenes::UnloadAll();
    return records;
}

void WriteSimulatedSave(const PeriodInfo& record, int prestige) {
    Preferences::SetInt("Prestige", prestige);
    Preferences::SetInt("Age", record.age);
    for (const auto& [type, level] : record.statLevels)
        Preferences::SetInt(fmt::format("{} level", type), level);
    for (const auto& [type, level] : record.waterStatLevels)
        Preferences::SetInt(fmt::format("{}{} level", StatForm::Boat, type), level);
    for (const auto& [id, level] : record.researchLevels)
        Preferences::SetInt("researchlevel" + id, level);
    // The first location's road teaches sailing, which no simulated research stands for, and the hero has walked.
    Preferences::SetInt("researchlevelsailing", 1);
    Preferences::SetString("tutorismoved", "True");
}

namespace {

bool IsAgeTask(const ATaskObjective& task) {
    const Ref<TaskTarget> target = task.UITarget();
    return target && target == TaskTarget::GetUITarget(TaskTargetType::QuestsUI);
}

/// The building that a task of placing one on the plot asks for.
std::optional<BuildingType> PlotBuildingOf(const ATaskObjective& task) {
    const Node written = TypeInfo::WriteTyped(task);
    if (written["type"].Text() != "CompleteBuildingTaskObjective")
        return std::nullopt;
    return ParseEnum<BuildingType>(written["buildingType"].Text());
}

/// A record of a building that stands finished on the plot, as the plot restores it at the next start.
void WritePlacedBuilding(BuildingType type) {
    using RTSBuildingSystem::PlacementManager;
    const Ref<PlacementManager> plot = PlacementManager::Instance();
    if (!plot) {
        ADD_FAILURE() << "the location has no plot for its " << EnumName(type);
        return;
    }
    for (const Ref<RTSBuildingSystem::Building>& placed : plot->PlacedBuildings())
        if (placed && placed->Type() == type)
            return;
    // The next free record; the plot's first grid points, where the road's player puts his first buildings.
    int index = 0;
    while (Preferences::HasKey(PlacementManager::BuildingsSaveKey + std::to_string(index)))
        ++index;
    const Vec3 offsets[] = {{-4, 0, 0}, {4, 0, 0}, {-4, 0, -4}, {4, 0, -4}, {0, 0, 4}};
    const Vec3 position = plot->Object().Position() + offsets[index % std::size(offsets)];
    Preferences::SetString(PlacementManager::BuildingsSaveKey + std::to_string(index),
                           ToJsonText(RTSBuildingSystem::BuildingSaveData{type, position}));
    const std::string prefix = RTSBuildingSystem::Building::BuildingsSaveKey + std::to_string(index);
    for (const char* flag : {"isPlaced", "isBuilt"})
        Preferences::SetString(prefix + flag, "True");
}

} // namespace

void FillSimulatedLocation(const PeriodInfo& record, Age arrival, std::string_view untilTask) {
    // Every age's price is a task; those of the ages before the record's have been paid, with all that came before.
    int ages = record.age - static_cast<int>(arrival);
    bool isBefore = !untilTask.empty();
    // The workers that the tasks bring, such as the one for the field's deal, are no currency of the simulator's.
    double workers = 0;
    for (const Ref<ATaskObjective>& task : TasksManager::Instance()->Tasks()) {
        isBefore = isBefore && task->ID() != untilTask;
        if (ages <= 0 && !isBefore)
            break;
        if (IsAgeTask(*task))
            --ages;
        Preferences::SetInt(ATaskObjective::CollectedSaveKey + task->ID(), 1);
        if (const auto* reward = dynamic_cast<const CurrencyReward*>(&task->Reward());
            reward && reward->Price().Contains(Currency::People))
            workers += reward->Price()[Currency::People];
        if (const std::optional<BuildingType> type = PlotBuildingOf(*task))
            WritePlacedBuilding(*type);
        if (const Ref<TaskTarget> target = task->WorldTarget())
            if (const Ref<ABuilding> building = target->Object().Get<ABuilding>(); building && !building->IsBuilt())
                building->ForceBuild();
    }
    // The mines that the run has open stand built at its level and income rank, their storage as roomy as a player
    // keeps it, and filling from now, as if emptied a moment ago.
    for (const SimMineInfo& mine : record.mines) {
        const std::vector<Ref<AAgeMineBuilding>> built = Scenes::FindAll<AAgeMineBuilding>(Search::IncludeInactive);
        const auto found = std::ranges::find_if(
            built, [&](const Ref<AAgeMineBuilding>& each) { return each->MainCurrency() == mine.currency; });
        if (found == built.end()) {
            ADD_FAILURE() << "the location has no " << EnumName(mine.currency) << " mine";
            continue;
        }
        if (!(*found)->IsBuilt())
            (*found)->ForceBuild();
        Preferences::SetInt(Balance::GDStuff::MineLevelKey(mine.currency), mine.level);
        for (const MineStat stat : {MineStat::Income, MineStat::Capacity})
            Preferences::SetInt(Balance::GDStuff::MineStatRankKey(mine.currency, stat), mine.step);
        SavedLong(Balance::GDStuff::MineStampKey(mine.currency), 0, Stamp(0)).Persistent().SetValue(Clock::UtcNow());
    }
    // Sailing was learnt at the first location's altar, whose key is every location's: it stands built in the later
    // ones too.
    if (const Ref<ResearchAltarBuilding> altar = ResearchAltarBuilding::Instance();
        altar && !altar->IsBuilt() && LocationsHandler::SavedPrestige() > 1)
        altar->ForceBuild();
    // The rich obstacles of the ages before were cleared on the way, so the squire, once learnt, pays for them, as the
    // simulator counts every open one; so were those that open with the age, which the player breaks as he comes
    // into it. Their first break pays a whole wait at once, and the squire's pay from then on: a lump of the
    // arrival, which the simulator spreads over the age, and which would be a third of a stretch's fifteen minutes.
    // So were the caches of arms: a player breaks each at first sight, and it stands again hours later, where the
    // simulator spreads its kill over those hours.
    if (const auto* islands = IslandsMap::Islands())
        for (const auto& [id, island] : *islands)
            IslandReach::Instance()->Bring(IslandID(id));
    // One that a task still to come asks to break is broken for that task, and the squire pays it from then.
    std::set<std::string> asked;
    for (const Ref<ATaskObjective>& task : TasksManager::Instance()->Tasks())
        if (const auto* kill = dynamic_cast<const KillSpawnTaskObjective*>(task.Get());
            kill && Preferences::GetInt(ATaskObjective::CollectedSaveKey + task->ID()) != 1)
            for (const Link<EnemySpawner>& spawner : kill->EnemySpawners())
                asked.insert(Text::PositionKey(spawner.Position()));
    // A cache that opens with the record's minute has given the record none of its arms, which the simulator spreads
    // over its wait; the player who broke it on arrival holds a break's, of each kind of its pool alike.
    std::map<std::tuple<ItemType, Age, ItemSetTag>, int> found;
    for (const Ref<EnemySpawner>& spawner : Scenes::FindAll<EnemySpawner>(Search::IncludeInactive)) {
        const std::string place = Text::PositionKey(spawner->Object().Position());
        if (!spawner->isObstacle || spawner->doNotRespawn || spawner->minute > record.minute + 1
            || !Simulator::CountsAsIncome(*spawner) || asked.contains(place))
            continue;
        SavedBool("waskilledimportantspawner" + place).Persistent().SetValue(true);
        // The squire leaves a cache of arms to the hero, and its wait runs from its break.
        if (spawner->isItemDrop) {
            SavedInt("enemyCurrentCount, Spawn " + place, 0, Within(0, spawner->UnitAmount())).SetValue(0);
            SavedLong("unitKilledTime, Spawn " + place, 0, Stamp(0)).SetValue(Clock::UtcNow());
            const std::vector<ItemType> kinds = EnemyLoot::PoolKinds(spawner->itemDropPreset);
            if (spawner->minute >= record.minute && !kinds.empty())
                for (int item = 0; item < EnemyLoot::ItemsPerKill(*spawner); ++item)
                    ++found[{kinds[static_cast<std::size_t>(item) % kinds.size()], spawner->age,
                             spawner->itemDropSetTag}];
        }
    }
    // The locations before taught the menu buttons, which stay open in this one but for their own conditions.
    if (LocationsHandler::SavedPrestige() > 1)
        for (const Ref<WindowOpenButton>& button : Scenes::FindAll<WindowOpenButton>(Search::IncludeInactive))
            SavedBool(WindowOpenButton::ButtonTaughtSaveKey + button->Object().Name()).Persistent().SetValue(true);
    Bag& bag = *Bag::Instance();
    for (const auto& [currency, amount] : record.wallet.amount)
        bag.AddCurrency(currency, amount);
    bag.AddCurrency(Currency::People, workers);
    for (const SimOwnedItem& owned : record.items) {
        const std::shared_ptr<Item> item = bag.CreateItem(owned.type, owned.age, owned.tag, owned.level, owned.merged);
        for (int copy = 0; copy < owned.copies; ++copy)
            bag.CreateItem(owned.type, owned.age, owned.tag);
        if (owned.isWorn)
            bag.GetItemSlot(owned.type)->SetEquippedItem(item);
    }
    // He wears what he found where he wore nothing.
    for (const auto& [kind, count] : found) {
        const auto& [type, age, tag] = kind;
        const std::shared_ptr<Item> item = bag.CreateItem(type, age, tag);
        for (int copy = 1; copy < count; ++copy)
            bag.CreateItem(type, age, tag);
        if (const Ref<ItemSlot> slot = bag.GetItemSlot(type); slot->IsUnlocked() && !slot->EquippedItem())
            slot->SetEquippedItem(item);
    }
}

IncomeWatch::IncomeWatch(int countsFrom) {
    Bag& bag = *Bag::Instance();
    for (const Currency currency : EnumValues<Currency>())
        balances[currency] = bag.GetCurrency(currency);
    watches.push_back(bag.CurrencyChanged.Subscribe(Lifetime::OfRun(), [this](Currency currency) {
        const double now = Bag::Instance()->GetCurrency(currency);
        if (now > balances[currency])
            earned[currency] += now - balances[currency];
        balances[currency] = now;
    }));
    watches.push_back(
        EnemySpawner::SpawnUnitKilled->Subscribe(Lifetime::OfRun(), [this, countsFrom](Ref<EnemySpawner> spawner) {
            ++kills;
            // The sea's Wood, which every unit there pays, is the simulator's boat farming, not a kill it counts.
            // The location's obstacles of earlier minutes pay on the earlier rows from the arrival, as it counts them.
            countedKills += !spawner->doNotRespawn && !spawner->isWaterEnemy
                            && (spawner->minute >= countsFrom || spawner->isObstacle)
                            && Simulator::CountsAsIncome(*spawner);
        }));
}

IncomeWatch::~IncomeWatch() {
    for (Subscription& watch : watches)
        watch.Cancel();
}
