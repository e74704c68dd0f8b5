#include "support/SimulatedHeroStart.h"

#include "engine/base/Text.h"
#include "engine/platform/Preferences.h"
#include "engine/scene/Scene.h"
#include "game/balance/KorvathBalance.h"
#include "game/balance/presets/RandomsPresetsManager.h"
#include "game/core/saves/SavedVar.h"
#include "game/core/targets/TaskTarget.h"
#include "game/creatures/breeding/BreedingBlock.h"
#include "game/devtools/tools/ToolRunner.h"
#include "game/economy/bag/Bag.h"
#include "game/economy/inventory/ElementieItem.h"
#include "game/economy/inventory/Inventory.h"
#include "game/economy/inventory/ItemsHolder.h"
#include "game/economy/loot/CoinTransfer.h"
#include "game/economy/loot/DropManager.h"
#include "game/economy/rewards/Rewards.h"
#include "game/hero/bosses/BossChains.h"
#include "game/hero/controllers/Player.h"
#include "game/hero/enemies/Enemy.h"
#include "game/hero/spawners/EnemySpawner.h"
#include "game/hero/team/ElementieHolder.h"
#include "game/progression/elemental/ElementalUpgrade.h"
#include "game/progression/roadmap/RoadmapWindow.h"
#include "game/progression/tasks/TasksManager.h"
#include "game/progression/tasks/objectives/KillSpawnTaskObjective.h"
#include "game/progression/tasks/objectives/ProgressionObjectives.h"
#include "game/world/buildings/ABuilding.h"
#include "game/world/controlpanels/ControlPanelBuilding.h"
#include "game/world/controlpanels/PetsFusionMachineBuilding.h"
#include "game/world/gates/UnlockButton.h"
#include "game/world/goblins/GoblinSpawner.h"
#include "game/world/islands/IslandReach.h"
#include "game/world/islands/LocationMap.h"
#include "game/world/mines/HeroMine.h"
#include "game/world/teleports/TeleportBuilding.h"
#include "game/world/teleports/TeleportTasks.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <stdexcept>

using USS = UpgradeStatsSimulator;

namespace {

constexpr int elementalLocation = 2;

/// A chain boss's save key and its number in the chain, from 1; none for a spawner of no chain.
struct ChainBoss {
    std::string key;
    int number = 0;
    std::optional<ElementType> emblem;
};

std::optional<ChainBoss> ChainBossOf(const EnemySpawner& spawner) {
    if (const Ref<EmblemBosses> chain = spawner.Object().GetInParents<EmblemBosses>()) {
        const auto& bosses = chain->Bosses();
        const auto found =
            std::ranges::find_if(bosses, [&](const Ref<EnemySpawner>& boss) { return boss.Get() == &spawner; });
        if (found == bosses.end())
            return std::nullopt;
        return ChainBoss{.key = "emblembossesindex_" + Text::PositionKey(bosses.front()->Object().Position()),
                         .number = static_cast<int>(found - bosses.begin()) + 1,
                         .emblem = chain->Element()};
    }
    if (const Ref<ObstacleBosses> chain = spawner.Object().GetInParents<ObstacleBosses>()) {
        // The pairs' bosses are the chain's children "Boss1" to "Boss10".
        const std::string& name = spawner.Object().Name();
        const Ref<SceneObject> first = chain->Object().Find("Boss1");
        if (!name.starts_with("Boss") || !first)
            return std::nullopt;
        return ChainBoss{.key = "obstaclebossesindex_" + Text::PositionKey(first->Position()),
                         .number = std::stoi(name.substr(4))};
    }
    return std::nullopt;
}

/// The chain's tasks that ask for a boss, of a chain or an island's, with the latest minute of those bosses.
struct BossTask {
    std::size_t order = 0;
    int minute = 0;
    std::vector<ChainBoss> bosses;
};

/// The road with the first `last` tasks of the chain collected, and beaten the bosses of the boss tasks that
/// `isBeaten` picks.
HeroRoadAt Road(int minute, std::size_t last, const TasksManager::TasksDict& tasks,
                const std::vector<BossTask>& bossTasks, const std::function<bool(const BossTask&)>& isBeaten) {
    HeroRoadAt road{.minute = minute};
    for (const BossTask& task : bossTasks)
        if (isBeaten(task)) {
            for (const ChainBoss& boss : task.bosses) {
                int& place = road.chainPlaces[boss.key];
                place = std::max(place, boss.number);
                if (boss.emblem) {
                    int& emblems = road.emblems[*boss.emblem];
                    emblems = std::max(emblems, boss.number);
                }
            }
        }
    for (const auto& [id, task] : tasks) {
        if (road.collected.size() < last) {
            road.collected.push_back(id);
        } else {
            if (road.next.empty())
                road.next = id;
            road.later.push_back(id);
        }
    }
    return road;
}

HeroRoadAt RoadAt(int minute, const TasksManager::TasksDict& tasks, const std::vector<BossTask>& bossTasks) {
    std::size_t last = 0;
    for (const BossTask& task : bossTasks)
        if (task.minute <= minute)
            last = std::max(last, task.order + 1);
    return Road(minute, last, tasks, bossTasks, [&](const BossTask& task) { return task.minute <= minute; });
}

/// As the task at `order` comes up: the bosses of the tasks before it beaten.
HeroRoadAt RoadTo(int minute, std::size_t order, const TasksManager::TasksDict& tasks,
                  const std::vector<BossTask>& bossTasks) {
    return Road(minute, order, tasks, bossTasks, [&](const BossTask& task) { return task.order < order; });
}

} // namespace

SimulatedHeroRun SimulateHeroRun(const std::vector<int>& minutes,
                                 const std::vector<std::pair<int, std::string>>& upTo) {
    SimulatedHeroRun run;
    int last = minutes.empty() ? 0 : std::ranges::max(minutes);
    for (const auto& [minute, id] : upTo)
        last = std::max(last, minute);
    if (!ToolRunner::Run({.scene = "scenes/Location2",
                          .calls = {fmt::format("UpgradeStatsSimulator.Simulate {}", last * 60 + 1)}})) {
        ADD_FAILURE() << "the upgrade simulator's run of the elemental location failed";
        return run;
    }
    run.records = Scenes::FindFirst<USS>()->RunInfo();
    const TasksManager::TasksDict& tasks = Scenes::FindFirst<TasksManager>()->TasksById();
    std::vector<BossTask> bossTasks;
    std::size_t order = 0;
    for (const auto& [id, task] : tasks) {
        if (const auto* kill = dynamic_cast<const KillSpawnTaskObjective*>(task.objective.get())) {
            BossTask boss{.order = order};
            // An island's boss counts as a chain's does: the second floor's road runs from one to the next.
            bool isBoss = false;
            for (const Link<EnemySpawner>& link : kill->EnemySpawners())
                if (const Ref<EnemySpawner> spawner = link.Get()) {
                    const std::optional<ChainBoss> chained = ChainBossOf(*spawner);
                    if (chained)
                        boss.bosses.push_back(*chained);
                    if (chained || spawner->IsBoss()) {
                        isBoss = true;
                        boss.minute = std::max(boss.minute, spawner->minute);
                    }
                }
            if (isBoss)
                bossTasks.push_back(std::move(boss));
        }
        ++order;
    }
    const auto damageAsked = [&](const std::string& id) -> std::optional<double> {
        const ATaskObjective& objective = *tasks.At(id).objective;
        if (!TypeName(typeid(objective)).ends_with("MakeDamageTaskObjective"))
            return std::nullopt;
        return objective.Destination();
    };
    const USS& simulator = *Scenes::FindFirst<USS>();
    const auto withDamage = [&](HeroRoadAt road) {
        const int minute = road.minute;
        for (int earlier = 0; earlier < minute && earlier < std::ssize(run.records); ++earlier)
            road.damage += run.records[earlier].dps * 60;
        // The simulated hero fights all the time, where the second floor's groups stand again a unit at a time and
        // each task of damage there asks for what they give: a save whose simulated damage would already end the next
        // one holds what the last collected one asked, as the player who just did it.
        if (simulator.GetFloorByMinute(minute) > 1) {
            std::optional<double> next, last;
            for (const std::string& id : road.later)
                if (!next)
                    next = damageAsked(id);
            for (const std::string& id : road.collected)
                if (const std::optional<double> asked = damageAsked(id))
                    last = asked;
            if (next && last && road.damage >= *next)
                road.damage = *last;
        }
        return road;
    };
    for (const int minute : minutes)
        run.roads.emplace(minute, withDamage(RoadAt(minute, tasks, bossTasks)));
    for (const auto& [minute, id] : upTo) {
        const auto found = std::ranges::find_if(tasks, [&](const auto& entry) { return entry.first == id; });
        if (found == tasks.end()) {
            ADD_FAILURE() << "no task " << id << " in the elemental location";
            continue;
        }
        const auto order = static_cast<std::size_t>(std::distance(tasks.begin(), found));
        run.roadsTo.emplace(id, withDamage(RoadTo(minute, order, tasks, bossTasks)));
    }
    Scenes::UnloadAll();
    return run;
}

void WriteSimulatedHeroSave(const USS::PeriodInfo& record, const HeroRoadAt& road) {
    Preferences::SetInt("Prestige", elementalLocation);
    // A player holds only the levels that the upgrade window sells.
    for (const USS::StatSimulationInfo& stat : record.statsInfo.statsInfo)
        if (stat.onSale)
            Preferences::SetInt(fmt::format("{} level", stat.statType), stat.level);
    for (const auto& [id, level] : record.upgradeLevels)
        Preferences::SetInt(id.value, level);
    // The altar's widget counts its levels from the first's need, where the simulator's altar counts from the
    // second's: the experience that shows the record's level, and as much towards the next as that level holds.
    int experience = 0;
    for (int level = 1; level < record.altarLevel; ++level)
        experience += KorvathBalance::GetExpToLevelUpNewAltar(level);
    experience += std::min(record.altarExp, KorvathBalance::GetExpToLevelUpNewAltar(record.altarLevel) - 1);
    Preferences::SetInt("current_altar_widget_experience", experience);
    // Or the chain would take the save for one made before a task took up another's id. First, as a caller may have
    // moved a later one among the collected.
    for (const std::string& id : road.later)
        Preferences::SetInt(ATaskObjective::CollectedSaveKey + id, 0);
    for (const std::string& id : road.collected)
        Preferences::SetInt(ATaskObjective::CollectedSaveKey + id, 1);
    for (const auto& [key, place] : road.chainPlaces)
        Preferences::SetInt(key, place);
}

void BringTheTarget(const ATaskObjective& task) {
    if (const std::optional<Vec3> place = task.WorldTargetPosition(); place && !task.WorldTarget())
        if (const auto* islands = IslandsMap::Islands())
            for (const auto& [id, island] : *islands)
                if (const Vec2 off = (Vec2(place->x, place->z) - island.middle) / island.radii; glm::dot(off, off) <= 1)
                    IslandReach::Instance()->Bring(IslandID{id});
}

namespace {

/// The islands of the collected tasks, which the road stood on.
std::set<std::string> IslandsOnTheRoad(const HeroRoadAt& road) {
    std::set<std::string> visited;
    for (const std::string& id : road.collected)
        if (const Ref<ATaskObjective> task = TasksManager::Instance()->FindTask(id); task && !task->IslandID().empty())
            visited.insert(task->IslandID());
    return visited;
}

/// The tolls that bar the bridges to the islands of the collected tasks, by the island each bars: each stands at its
/// bridge's foot, so a player whose tasks led there paid it on the way.
std::map<std::string, Ref<UnlockButton>> TollsOnTheRoad(const HeroRoadAt& road) {
    const std::set<std::string> visited = IslandsOnTheRoad(road);
    std::map<std::string, Ref<UnlockButton>> tolls;
    const auto* islands = IslandsMap::Islands();
    if (!islands)
        return tolls;
    for (const auto& [id, island] : *islands) {
        if (std::ranges::none_of(island.bridges, [&](const auto& bridge) { return visited.contains(bridge.first); }))
            continue;
        if (!IslandReach::Instance()->IsLoaded(IslandID{id}))
            IslandReach::Instance()->Bring(IslandID{id});
        const Ref<SceneObject> toll = Scenes::FindObject(id + "/Toll");
        const Ref<UnlockButton> button = toll ? toll->Get<UnlockButton>() : Ref<UnlockButton>{};
        if (!button || !toll->IsActive())
            continue;
        Ref<SceneObject> barred;
        for (const Ref<SceneObject>& child : toll->Parent()->Children())
            if (child != toll && child->Name().starts_with("To")
                && (!barred
                    || glm::length(child->Position() - toll->Position())
                           < glm::length(barred->Position() - toll->Position())))
                barred = child;
        if (barred && visited.contains(barred->Name().substr(2)))
            tolls.emplace(barred->Name().substr(2), button);
    }
    return tolls;
}

/// A pipe built as its task's window builds it: the task done, so that its marker is gone.
void HoldBuilt(TeleportBuilding& pipe) {
    SavedBool(pipe.SaveKey() + "buildtask", false).Persistent().SetValue(true);
    if (!pipe.IsBuilt())
        pipe.ForceBuild();
}

/// The pipes the road built: the one each collected task of travel rode, and on each island it stood on the pipe
/// whose task only shows elementies, which a player passing its hopping marker completes for nothing.
void BuildTheRoadsPipes(const HeroRoadAt& road) {
    std::set<std::string> ridden;
    for (const std::string& id : road.collected)
        if (const Ref<ATaskObjective> found = TasksManager::Instance()->FindTask(id)) {
            const ATaskObjective& task = *found;
            if (!TypeName(typeid(task)).ends_with("UseTeleportTaskObjective"))
                continue;
            BringTheTarget(task);
            if (const Ref<TaskTarget> target = task.WorldTarget())
                if (const Ref<TeleportBuilding> pipe = target->Object().Get<TeleportBuilding>())
                    ridden.insert(pipe->Object().Path());
        }
    const auto* islands = IslandsMap::Islands();
    if (!islands)
        return;
    const std::set<std::string> visited = IslandsOnTheRoad(road);
    for (const auto& [id, island] : *islands)
        if (!island.pipe.empty() && visited.contains(id) && !IslandReach::Instance()->IsLoaded(IslandID{id}))
            IslandReach::Instance()->Bring(IslandID{id});
    for (const Ref<TeleportBuilding>& pipe : Scenes::FindAll<TeleportBuilding>())
        if (ridden.contains(pipe->Object().Path())
            || (visited.contains(pipe->LinkedIsland())
                && dynamic_cast<const InventoryTeleportTask*>(pipe->BuildTask().get())))
            HoldBuilt(*pipe);
}

} // namespace

void FillSimulatedHeroLocation(const USS::PeriodInfo& record, const HeroRoadAt& road, HeroRoadGoods goods) {
    Inventory& wallet = *Inventory::Instance();
    // The simulator's gold is what kills pay and stat levels cost, the game's Food. Its hero has none of the game's
    // Gold, which tasks pay: a player holds what the collected ones paid less the price of the spots they built.
    if (record.goldAmount > 0)
        Bag::Instance()->AddCurrency(Currency::Food, record.goldAmount);
    double spent = 0;
    std::map<std::string, Ref<UnlockButton>> tolls = TollsOnTheRoad(road);
    // The coin mine's ranks, bought as soon as it stands and each time the tasks pay more, lower stat first, as the
    // road does with the Gold it holds then; paid once the tasks' spots are.
    const Ref<HeroMineWindow> mine = HeroMineWindow::Instance();
    bool isMineBuilt = false;
    std::vector<MineStat> ranks;
    double ranksPrice = 0;
    const auto raiseTheMine = [&] {
        if (!isMineBuilt || !mine)
            return;
        std::map<MineStat, int> rank{{MineStat::Income, mine->Rank(MineStat::Income)},
                                     {MineStat::Capacity, mine->Rank(MineStat::Capacity)}};
        for (const MineStat stat : ranks)
            ++rank[stat];
        while (true) {
            const bool isIncomeTop = rank[MineStat::Income] >= mine->MaxRank(MineStat::Income);
            const bool isCapacityTop = rank[MineStat::Capacity] >= mine->MaxRank(MineStat::Capacity);
            if (isIncomeTop && isCapacityTop)
                return;
            const MineStat stat = !isIncomeTop && (isCapacityTop || rank[MineStat::Income] <= rank[MineStat::Capacity])
                                      ? MineStat::Income
                                      : MineStat::Capacity;
            const double price =
                KorvathBalance::GetMineStatUpgradeCost(Currency::Gold, mine->MineLevel(), rank[stat] + 1);
            if (wallet.GetCurrency(KorvCurrencies::Gold) - spent - ranksPrice < price)
                return;
            ranksPrice += price;
            ranks.push_back(stat);
            ++rank[stat];
        }
    };
    for (const std::string& id : road.collected) {
        const Ref<ATaskObjective> task = TasksManager::Instance()->FindTask(id);
        if (!task)
            continue;
        // The toll before the task's island is paid on the way there, out of the coins held then: a road that comes
        // to it short has no player behind it.
        if (const auto toll = tolls.find(task->IslandID()); toll != tolls.end()) {
            const double held = wallet.GetCurrency(KorvCurrencies::Gold) - spent - ranksPrice;
            if (held < toll->second->Cost())
                throw std::runtime_error(fmt::format("the road comes to the toll before {} with {:.0f} of its {} Gold",
                                                     toll->first, held, toll->second->Cost()));
            spent += toll->second->Cost();
            toll->second->MarkPaid();
            tolls.erase(toll);
        }
        if (auto* coins = dynamic_cast<CoinsReward*>(&task->Reward()))
            coins->Get();
        if (auto* elementie = dynamic_cast<ElementieReward*>(&task->Reward()))
            elementie->Get();
        // A player who beat the spawner that lets an island's goblin out has that goblin coming back there, also
        // where the island is away now.
        if (const auto* kill = dynamic_cast<const KillSpawnTaskObjective*>(task.Get())) {
            BringTheTarget(*task);
            for (const Link<EnemySpawner>& link : kill->EnemySpawners())
                for (const Ref<GoblinSpawner>& goblins : Scenes::FindAll<GoblinSpawner>())
                    if (const Ref<EnemySpawner> spawner = link.Get(); spawner && goblins->ActivateSpawner() == spawner)
                        goblins->OnActivateSpawnerKilled(spawner);
        }
        // A spot on an island that is away comes in to be built, as the player stood there.
        const ATaskObjective& objective = *task;
        if (TypeName(typeid(objective)).ends_with("BuildBuildingTaskObjective"))
            BringTheTarget(objective);
        if (const Ref<TaskTarget> target = task->WorldTarget()) {
            // The fusion machine is built by its panels: each is built and restored, and brings its part.
            if (const Ref<PetsFusionMachineBuilding> machine = target->Object().Get<PetsFusionMachineBuilding>()) {
                for (const Ref<ControlPanelBuilding>& panel : machine->ControlPanels()) {
                    if (!panel->IsBuilt()) {
                        spent += panel->TotalPrice();
                        panel->ForceBuild();
                    }
                    for (const char* stage :
                         {"controlpanelisrepairing_", "controlpanelisrepaired_", "controlpanelisfinished_"})
                        SavedBool(stage + panel->Key()).Persistent().SetValue(true);
                }
                while (machine->CompletedPanels() < std::ssize(machine->ControlPanels()))
                    machine->CompletePanel();
            }
            if (const Ref<ABuilding> building = target->Object().Get<ABuilding>(); building && !building->IsBuilt()) {
                if (const auto* spot = dynamic_cast<const CoinTransfer*>(building.Get()))
                    spent += spot->TotalPrice();
                building->ForceBuild();
            }
            isMineBuilt = isMineBuilt || target->Object().Get<HeroMineBuilding>();
        }
        raiseTheMine();
    }
    wallet.SubCurrency(KorvCurrencies::Gold, std::min(spent, wallet.GetCurrency(KorvCurrencies::Gold)));
    for (const MineStat stat : ranks)
        if (wallet.CanWaste(HeroMineWindow::mined, mine->RankPrice(stat)))
            mine->BuyRank(stat);
    BuildTheRoadsPipes(road);
    // The last task was collected as the minute came, so its coins are still held: the road pays the next ability
    // with them, which the simulator's hero never buys.
    if (!road.collected.empty())
        if (const Ref<ATaskObjective> last = TasksManager::Instance()->FindTask(road.collected.back()))
            if (const auto* paid = dynamic_cast<const KorvCurrenciesReward*>(&last->Reward()))
                wallet.AddCurrency(paid->Type(), paid->Amount());
    if (goods == HeroRoadGoods::Held)
        for (const std::string& id : road.collected) {
            const Ref<ATaskObjective> task = TasksManager::Instance()->FindTask(id);
            if (!task)
                continue;
            if (auto* pet = dynamic_cast<PetReward*>(&task->Reward()))
                pet->Get();
            // What a task asked to beat fell there once, as a market's page that waits on its boss knows.
            if (const auto* kill = dynamic_cast<const KillSpawnTaskObjective*>(task.Get())) {
                BringTheTarget(*task);
                for (const Link<EnemySpawner>& link : kill->EnemySpawners())
                    if (const Ref<EnemySpawner> spawner = link.Get())
                        spawner->MarkKilledOnce();
            }
            // The last one's coins are held already.
            if (const auto* paid = dynamic_cast<const KorvCurrenciesReward*>(&task->Reward());
                paid && id != road.collected.back()
                && (paid->Type() == KorvCurrencies::IncubatorBoost || paid->Type() == KorvCurrencies::PetsCoin))
                wallet.AddCurrency(paid->Type(), paid->Amount());
            if (const auto* asked = dynamic_cast<const MakeElementalUpgradeTaskObjective*>(task.Get()))
                if (const auto upgrade = ElementalUpgrades::Instance()->Find(asked->UpgradeId()))
                    upgrade->SetLevel(std::max(upgrade->Level(), static_cast<int>(asked->Destination())));
        }
    // A task that counts damage counts it from the arrival, so one still to come holds what was dealt to here; and one
    // that counts the tasks done, those collected.
    if (road.damage > 0)
        Enemy::DamageApplied->Raise(road.damage);
    if (!road.collected.empty())
        TasksManager::TaskCollected->Raise(static_cast<float>(road.collected.size()));
    // The simulator keeps one purse of each generation's coins and doubloons, which the universal ones of the game
    // stand for: they pay for every element of their generation.
    using enum KorvCurrencies;
    for (const auto& [currency, amount] :
         {std::pair{UniversalGen1, record.firstGenCoins}, std::pair{UniversalGen2, record.secondGenCoins},
          std::pair{UniversalGen1Doubloon, record.firstGenDoubloons},
          std::pair{UniversalGen2Doubloon, record.secondGenDoubloons}})
        if (amount > 0)
            wallet.AddCurrency(currency, amount);
    // A fallen emblem boss also lets its element's islands drop its coins.
    for (const auto& [element, beaten] : road.emblems) {
        wallet.AddCurrency(KorvathBalance::elementsEmblems.At(element), beaten);
        if (beaten > 0)
            DropManager::Instance()->OpenDrop(DropType::ElementalCoin, element);
    }
    ItemsHolder& holder = *ItemsHolder::Instance();
    for (const USS::HeldEquipment& held : record.equipment) {
        const std::shared_ptr<AEquipmentItem> item =
            wallet.CreateItem(held.kind, held.element, held.rarity, held.level);
        if (held.isWorn) {
            if (!holder.IsUnlocked(held.kind))
                holder.Unlock(held.kind);
            holder.SetItem(item);
        }
    }
    // A player past a boss of the second floor stands there, on its island, not at the harbour a floor away.
    if (!road.collected.empty())
        if (const Ref<ATaskObjective> last = TasksManager::Instance()->FindTask(road.collected.back()))
            if (const auto* islands = IslandsMap::Islands())
                if (const MappedIsland* island = islands->Find(last->IslandID()); island && island->floor > 0)
                    Player::Instance()->SetPositionSave(Vec3(island->middle.x, 0, island->middle.y));
    // The simulated hero opens no team slot, so its elementies are owned and never levelled. The game's team has its
    // slots open from the arrival, and the road's team task taught a player to fill them: the strongest of each
    // element go in, as many as there is room for.
    for (const USS::HeldElementie& held : record.elementies)
        wallet.CreateElementy(held.element, static_cast<PolyhedronTier>(held.tier), Gender::Male);
    // The road's breeds pair its first two hatches, a male and a female that the presets fix (Fire and Wind, which
    // make a Scorch); two parents of one tier make a child of it, of the breeder's presets' gender if they give one.
    const Asset<RandomsPreset> presets("data/RandomsPreset");
    std::optional<RecordedElementie> male, female;
    for (const auto& [number, hatch] : presets->incubatorElementieDataData) {
        std::optional<RecordedElementie>& side = hatch.gender == Gender::Female ? female : male;
        if (!side)
            side = hatch;
    }
    int breeds = 0;
    for (const std::string& id : road.collected) {
        const ATaskObjective& task = *TasksManager::Instance()->FindTask(id);
        if (TypeName(typeid(task)).ends_with("FinishBreedingsTaskObjective") && male && female)
            for (int child = 0; child < task.Destination(); ++child, ++breeds) {
                const RecordedElementie* bred = presets->breederElementieDataData.Find(breeds);
                wallet.CreateElementy(BreedingBlock::GetChildType(male->elementType, female->elementType),
                                      bred ? bred->tier : std::min(male->tier, female->tier),
                                      bred && bred->gender ? *bred->gender : Gender::Male);
            }
    }
    // An element's upgrades open once its roadmap reward, an eternal elementie, is collected, which asks for an
    // elementie of it: a record that levelled them, or a collected task that asked for one, is a player who collected
    // it. The incubator hatches the base elements, which the second floor's record may no longer hold; one of the
    // second generation comes from a task.
    std::set<ElementType> levelled;
    for (const auto& [id, level] : record.upgradeLevels)
        if (const auto upgrade = ElementalUpgrades::Instance()->Find(id); upgrade && level > 0)
            levelled.insert(upgrade->Element());
    for (const std::string& id : road.collected)
        if (const auto* task =
                dynamic_cast<const MakeElementalUpgradeTaskObjective*>(TasksManager::Instance()->FindTask(id).Get()))
            if (const auto upgrade = ElementalUpgrades::Instance()->Find(task->UpgradeId()))
                levelled.insert(upgrade->Element());
    for (const ElementType element : levelled)
        if (KorvathBalance::IsBaseElement(element) || wallet.UnlockedElements().contains(element)) {
            SavedBool(std::string(ElementRoadmapButton::AwardedSaveKey) + EnumName(element))
                .Persistent()
                .SetValue(true);
            wallet.CreateElementy(element, PolyhedronTier::A, Gender::Eternal);
        }
    std::vector<std::shared_ptr<ElementieItem>> owned;
    for (const auto& [id, elementie] : wallet.ElementieItemList())
        owned.push_back(elementie);
    std::ranges::stable_sort(owned, std::greater{}, [](const auto& elementie) { return elementie->DPS(); });
    ElementieHolder& team = *ElementieHolder::Instance();
    for (const std::shared_ptr<ElementieItem>& elementie : owned)
        if (team.IsThereEmptySlot() && !team.IsAnElementIsActiveSlot(elementie->elementType))
            team.AddPetToSlot(elementie);
}
