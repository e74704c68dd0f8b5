#include "engine/base/Time.h"
#include "engine/platform/Display.h"
#include "engine/platform/Preferences.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Rect.h"
#include "engine/ui/controls/Button.h"
#include "game/balance/KorvathBalance.h"
#include "game/balance/hero/LiveBalance.h"
#include "game/core/saves/SavedVar.h"
#include "game/creatures/pets/PetsWindow.h"
#include "game/economy/bag/Bag.h"
#include "game/economy/inventory/ElementieItem.h"
#include "game/economy/inventory/Inventory.h"
#include "game/economy/inventory/ItemsHolder.h"
#include "game/economy/loot/DropManager.h"
#include "game/economy/rewards/Rewards.h"
#include "game/hero/bosses/BossChains.h"
#include "game/hero/bosses/EmblemBossManager.h"
#include "game/hero/controllers/APlayerController.h"
#include "game/hero/controllers/PCM.h"
#include "game/hero/controllers/Player.h"
#include "game/hero/enemies/Enemy.h"
#include "game/hero/spawners/EnemySpawner.h"
#include "game/hero/stats/HeroStats.h"
#include "game/hero/stats/Stat.h"
#include "game/hero/team/ElementieHolder.h"
#include "game/progression/elemental/ElementalUpgrade.h"
#include "game/progression/elemental/ElementalUpgradeWindows.h"
#include "game/progression/roadmap/RoadmapWindow.h"
#include "game/progression/tasks/TasksManager.h"
#include "game/progression/tasks/objectives/KillSpawnTaskObjective.h"
#include "game/progression/tasks/objectives/ProgressionObjectives.h"
#include "game/world/buildings/ABuilding.h"
#include "game/world/controlpanels/PetsFusionMachineBuilding.h"
#include "game/world/gates/UnlockButton.h"
#include "game/world/goblins/GoblinSpawner.h"
#include "game/world/islands/IslandReach.h"
#include "game/world/islands/LocationMap.h"
#include "game/world/mines/HeroMine.h"
#include "game/world/teleports/TeleportBuilding.h"
#include "game/world/teleports/TeleportTasks.h"
#include "support/Await.h"
#include "support/GameTest.h"
#include "support/RoadBot.h"
#include "support/SimulatedHeroStart.h"

#include <fmt/ranges.h>

#include <chrono>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

using USS = UpgradeStatsSimulator;

/// The simulator's minute of the second floor.
constexpr int secondFloorMinute = 271;
/// The second floor's first emblem boss, and the minute of the save that its stretch starts from: the floor's first
/// islands take the eighty minutes from its arrival, more than a stretch.
constexpr int secondFloorFirstBoss = 11;
constexpr int secondFloorStretchMinute = 305;

/// The minutes a save is made at: each emblem boss's, and the second floor's.
std::vector<int> SaveMinutes() {
    std::vector<int> minutes;
    for (int boss = 1; boss <= 20; ++boss)
        minutes.push_back(KorvathBalance::GetEmblemBossETM(boss));
    minutes.push_back(secondFloorMinute);
    minutes.push_back(secondFloorStretchMinute);
    return minutes;
}

/// Starts the elemental location from a save made at the record's minute, as a player who got there at the
/// simulator's pace.
class HeroStretchStart : public GameTest {
protected:
    void StartAt(const USS::PeriodInfo& record, const HeroRoadAt& road) {
        WriteSimulatedHeroSave(record, road);
        Relaunch();
        ASSERT_EQ(Scenes::Active()->Path(), "scenes/Location2");
        FillSimulatedHeroLocation(record, road);
        // The bridges of the collected tasks open as the location loads.
        Relaunch();
        ASSERT_EQ(Scenes::Active()->Path(), "scenes/Location2");
    }
};

class SimulatedHeroStartTest : public HeroStretchStart, public testing::WithParamInterface<int> {
protected:
    // The simulator runs before the game starts.
    void SetUp() override {}
};

// A save made at a minute of the simulator's run starts the location as a player who followed its tasks to there
// stands: the next task is the current one, its boss is the one its chain shows, and the hero holds the record's
// levels of the stats that the upgrade window sells, its upgrades, altar, worn glove and ring, and so its damage a
// second (a level of a stat that no window sells, counted in the record, would fail it), a team of its strongest
// elementies, the coins of each element whose emblem boss fell drop on its islands, the coins the last task paid, and
// the tasks that count damage hold what a hero of its strength dealt.
TEST_P(SimulatedHeroStartTest, ASaveFromTheMinutesRecordStartsThereSoundly) {
    const int minute = GetParam();
    const SimulatedHeroRun run = SimulateHeroRun({minute});
    ASSERT_GT(run.records.size(), static_cast<std::size_t>(minute));
    const USS::PeriodInfo& record = run.records.at(minute);
    const HeroRoadAt& road = run.roads.at(minute);
    ASSERT_FALSE(road.collected.empty());
    StartAt(record, road);

    const Ref<ATaskObjective> task = TasksManager::Instance()->GetCurrentTask();
    ASSERT_TRUE(task);
    EXPECT_EQ(task->ID(), road.next);
    EXPECT_TRUE(TasksManager::Instance()->FindTask(road.collected.back())->IsCollected());
    for (const USS::StatSimulationInfo& stat : record.statsInfo.statsInfo)
        if (const Ref<Stat> hero = HeroStats::OnFoot().TryGetValue(stat.statType);
            hero && hero->Visibility() == StatVisibility::UpgradeWindow)
            EXPECT_EQ(hero->Level(), stat.level) << EnumName(stat.statType);
    EXPECT_EQ(KorvathPowerWidget::Instance()->AltarLevel(), record.altarLevel);
    for (const auto& [element, beaten] : road.emblems) {
        EXPECT_EQ(EmblemBossManager::Instance()->GetDefeatedEmblemBossAmount(element), beaten) << EnumName(element);
        EXPECT_EQ(DropManager::Instance()->IsElementalCoinDropOpen(element), beaten > 0) << EnumName(element);
    }
    const auto glove = ItemsHolder::Instance()->ActiveItem(KorvathItemType::Glove);
    if (record.glovesRarity == "None") {
        EXPECT_FALSE(glove);
    } else {
        ASSERT_TRUE(glove);
        EXPECT_EQ(std::pair(EnumName(glove->rarity), glove->Level()),
                  std::pair(record.glovesRarity, record.glovesLevel));
    }
    const auto ring = ItemsHolder::Instance()->ActiveItem(KorvathItemType::Ring);
    EXPECT_EQ(ring ? EnumName(ring->rarity) : "None", record.ringRarity);
    // The enemies are written for the record's damage a second, so the game's hero deals it: a blow with the worn
    // glove and the crits' share, whatever the altar's power. The first location's research, unknown to the simulator,
    // stays out; the record's damage comes before the levels its second bought, which its gear includes.
    const auto value = [](StatType type) {
        const Stat& stat = HeroStats::OnFoot()[type];
        return stat.GetValueByLevel(stat.Level(), "research");
    };
    const double blow = ItemsHolder::Instance()->WithWornGlove(value(StatType::Attack));
    const double crits =
        1 + std::min(value(StatType::CritChance) / 100, 1.0) * (value(StatType::CritDamage) - 100) / 100;
    EXPECT_NEAR(blow * crits, record.playerDps, 1 + record.playerDps * 0.03);
    // The team: the strongest elementie of each element, as many as its open slots hold.
    std::map<ElementType, double> strongest;
    for (const auto& [id, elementie] : Inventory::Instance()->ElementieItemList())
        strongest[elementie->elementType] = std::max(strongest[elementie->elementType], elementie->DPS());
    std::set<ElementType> team;
    for (const Ref<ElementieSlot>& slot : ElementieHolder::Instance()->Slots())
        if (slot->IsUsed() && slot->Item()) {
            EXPECT_TRUE(team.insert(slot->Item()->elementType).second) << EnumName(slot->Item()->elementType);
            EXPECT_EQ(slot->Item()->DPS(), strongest.at(slot->Item()->elementType));
        }
    EXPECT_EQ(std::ssize(team), std::min<std::ptrdiff_t>(ElementieHolder::Instance()->GetActiveSlotAmountAvailable(),
                                                         std::ssize(strongest)));
    // Each upgrade that a collected task asked for is open: its element's roadmap reward was collected, which asks
    // for an elementie of it, and so the road gave one before.
    for (const std::string& id : road.collected)
        if (const auto* upgrade =
                dynamic_cast<const MakeElementalUpgradeTaskObjective*>(TasksManager::Instance()->FindTask(id).Get()))
            EXPECT_TRUE(
                ElementRoadmapButton::IsGathered(ElementalUpgrades::Instance()->Find(upgrade->UpgradeId())->Element()))
                << "task " << id;
    // What the collected tasks built stands, the fusion machine too, by its restored panels, which opens the pets'
    // fusion; what their breeds made is held: the presets' first two hatches, a male Fire and a female Wind, make a
    // Scorch.
    // The coin mine that one of them built stands at the top ranks of its first level, which the road buys at once
    // with the Gold its tasks paid; without the mine, none.
    bool hasBred = false;
    bool isMineBuilt = false;
    for (const std::string& id : road.collected) {
        const ATaskObjective& objective = *TasksManager::Instance()->FindTask(id);
        hasBred = hasBred || TypeName(typeid(objective)).ends_with("FinishBreedingsTaskObjective");
        if (!TypeName(typeid(objective)).ends_with("BuildBuildingTaskObjective"))
            continue;
        BringTheTarget(objective);
        const Ref<TaskTarget> target = objective.WorldTarget();
        ASSERT_TRUE(target) << "task " << id;
        EXPECT_TRUE(target->Object().Require<ABuilding>()->IsBuilt()) << "task " << id;
        if (target->Object().Get<PetsFusionMachineBuilding>())
            EXPECT_TRUE(PetsWindow::IsFusionAvailable()) << "task " << id;
        isMineBuilt = isMineBuilt || target->Object().Get<HeroMineBuilding>();
    }
    const Ref<HeroMineWindow> window = HeroMineWindow::Instance();
    ASSERT_TRUE(window);
    const HeroMineWindow& mine = *window;
    EXPECT_EQ(mine.MineLevel(), 1);
    for (const MineStat stat : {MineStat::Income, MineStat::Capacity})
        EXPECT_EQ(mine.Rank(stat), isMineBuilt ? mine.MaxRank(stat) : 0) << EnumName(stat);
    EXPECT_EQ(Inventory::Instance()->UnlockedElements().contains(ElementType::Scorch), hasBred);
    // A goblin is out where the road felled the foes that let it out, its island loaded or away; and the pipes the
    // road built stand: the one each task of travel rode, and on each island it stood on the one that only asks to
    // show elementies, its task done.
    std::set<std::string> visited, ridden;
    std::set<const EnemySpawner*> felled;
    for (const std::string& id : road.collected) {
        const ATaskObjective& objective = *TasksManager::Instance()->FindTask(id);
        if (!objective.IslandID().empty())
            visited.insert(objective.IslandID());
        if (const auto* kill = dynamic_cast<const KillSpawnTaskObjective*>(&objective)) {
            BringTheTarget(objective);
            for (const Link<EnemySpawner>& spawner : kill->EnemySpawners())
                felled.insert(spawner.Get().Get());
        }
        if (TypeName(typeid(objective)).ends_with("UseTeleportTaskObjective")) {
            BringTheTarget(objective);
            ridden.insert(objective.WorldTarget()->Object().Path());
        }
    }
    for (const Ref<GoblinSpawner>& goblins : Scenes::FindAll<GoblinSpawner>())
        EXPECT_EQ(goblins->IsActivated(), felled.contains(goblins->ActivateSpawner().Get()))
            << goblins->Object().Path();
    for (const auto& [id, island] : *IslandsMap::Islands())
        if (!island.pipe.empty() && visited.contains(id))
            IslandReach::Instance()->Bring(IslandID{id});
    // Their tasks start on their first frame.
    Perform([]() -> Async<> { co_await NextFrame(); }());
    for (const Ref<TeleportBuilding>& pipe : Scenes::FindAll<TeleportBuilding>())
        if (ridden.contains(pipe->Object().Path())
            || (visited.contains(pipe->LinkedIsland())
                && dynamic_cast<const InventoryTeleportTask*>(pipe->BuildTask().get()))) {
            EXPECT_TRUE(pipe->IsBuilt()) << pipe->Object().Path();
            EXPECT_TRUE(pipe->IsAvailableToBuild()) << pipe->Object().Path();
        }
    // Ochre Canyon's toll bars the bridge to Mist Lagoon: a player whose tasks took him there paid it on the way.
    const bool isPastTheToll = std::ranges::any_of(road.collected, [](const std::string& id) {
        return TasksManager::Instance()->FindTask(id)->IslandID() == "Water3";
    });
    EXPECT_EQ(SavedBool(std::string(UnlockButton::PaidSaveKey) + "/Earth2/Toll", false).Value(), isPastTheToll);
    // The last task's coins, collected as the minute came, are still held.
    if (const auto* paid = dynamic_cast<const KorvCurrenciesReward*>(
            &TasksManager::Instance()->FindTask(road.collected.back())->Reward()))
        EXPECT_GE(Inventory::Instance()->GetCurrency(paid->Type()), paid->Amount()) << EnumName(paid->Type());
    // A task that counts damage counts it from the arrival: one still to come holds what the road's hero dealt, and is
    // done if that reaches its end.
    EXPECT_GT(road.damage, 0);
    for (const Ref<ATaskObjective>& later : TasksManager::Instance()->Tasks())
        if (const ATaskObjective& objective = *later;
            !objective.IsCollected() && TypeName(typeid(objective)).ends_with("MakeDamageTaskObjective"))
            EXPECT_NEAR(std::min<double>(objective.Progress(), objective.Destination()),
                        std::min<double>(road.damage, objective.Destination()), 1)
                << objective.ID();
    // So does one that counts the tasks done: the first floor's last asks for every task before it.
    for (const Ref<ATaskObjective>& later : TasksManager::Instance()->Tasks())
        if (const ATaskObjective& objective = *later;
            !objective.IsCollected() && TypeName(typeid(objective)).ends_with("CompleteTasksTaskObjective"))
            EXPECT_EQ(std::min<double>(objective.Progress(), objective.Destination()),
                      std::min<double>(std::ssize(road.collected), objective.Destination()))
                << objective.ID();
    // On the second floor the next task of damage still asks for some: its ask is what the groups give, where the
    // simulated hero fights all the time.
    if (minute > secondFloorMinute)
        for (const Ref<ATaskObjective>& later : TasksManager::Instance()->Tasks())
            if (const ATaskObjective& objective = *later;
                !objective.IsCollected() && TypeName(typeid(objective)).ends_with("MakeDamageTaskObjective")) {
                EXPECT_LT(objective.Progress(), objective.Destination()) << objective.ID();
                break;
            }
    // The next boss of the road is still to come: its chain stands at it, or at a boss before it.
    for (const Ref<ATaskObjective>& later : TasksManager::Instance()->Tasks()) {
        const auto* kill = dynamic_cast<const KillSpawnTaskObjective*>(&*later);
        const Ref<EnemySpawner> boss = kill && !later->IsCollected() ? kill->EnemySpawners().front().Get() : nullptr;
        if (!boss || !boss->isEmblemBoss)
            continue;
        const Ref<EnemySpawner> current =
            EmblemBossManager::Instance()->CurrentBossSpawner(boss->Object().GetInParents<EmblemBosses>()->Element());
        ASSERT_TRUE(current) << "task " << later->ID() << " asks for " << boss->Object().Path();
        EXPECT_LE(current->minute, boss->minute) << "task " << later->ID() << " asks for " << boss->Object().Path();
        break;
    }
}

INSTANTIATE_TEST_SUITE_P(Minutes, SimulatedHeroStartTest, testing::ValuesIn(SaveMinutes()),
                         [](const auto& info) { return fmt::format("Minute{}", info.param); });

// Asked for, a save also holds what the road gave beside the record: the pets of the collected tasks, the forge's
// boosts and the pets' coins they paid, which the road never spends, the elemental upgrades they asked for and the
// foes they asked to beat, beaten once.
class SimulatedHeroGoodsTest : public HeroStretchStart {
protected:
    void SetUp() override {}
};

TEST_F(SimulatedHeroGoodsTest, TheRoadsPetsBoostsAndUpgradesAreHeldWhenAsked) {
    // Past the tasks that pay the forge's boosts.
    constexpr int minute = 180;
    const SimulatedHeroRun run = SimulateHeroRun({minute});
    const USS::PeriodInfo& record = run.records.at(minute);
    const HeroRoadAt& road = run.roads.at(minute);
    WriteSimulatedHeroSave(record, road);
    Relaunch();
    FillSimulatedHeroLocation(record, road, HeroRoadGoods::Held);
    Relaunch();
    std::ptrdiff_t pets = 0;
    std::map<KorvCurrencies, double> paid;
    for (const std::string& id : road.collected) {
        const Ref<ATaskObjective> task = TasksManager::Instance()->FindTask(id);
        pets += dynamic_cast<const PetReward*>(&task->Reward()) != nullptr;
        if (const auto* coins = dynamic_cast<const KorvCurrenciesReward*>(&task->Reward()))
            paid[coins->Type()] += coins->Amount();
        if (const auto* upgrade = dynamic_cast<const MakeElementalUpgradeTaskObjective*>(task.Get()))
            EXPECT_GE(ElementalUpgrades::Instance()->Find(upgrade->UpgradeId())->Level(), upgrade->Destination())
                << "task " << id;
        if (const auto* kill = dynamic_cast<const KillSpawnTaskObjective*>(task.Get()))
            for (const Link<EnemySpawner>& spawner : kill->EnemySpawners())
                EXPECT_TRUE(EnemySpawner::IsKilledOnceAt(spawner.Position())) << "task " << id;
    }
    EXPECT_GT(pets, 0);
    EXPECT_EQ(std::ssize(Inventory::Instance()->PetsItemList()), pets);
    EXPECT_GT(paid[KorvCurrencies::IncubatorBoost], 0);
    for (const KorvCurrencies currency : {KorvCurrencies::IncubatorBoost, KorvCurrencies::PetsCoin})
        EXPECT_EQ(Inventory::Instance()->GetCurrency(currency), paid[currency]) << EnumName(currency);
}

// A save is written after the run has let its stats go (a test may quit and relaunch between the two): the record
// alone says which levels the window sells, and only those are written.
TEST_F(HeroStretchStart, ASaveIsWrittenFromTheRecordAloneWithTheLevelsOnSale) {
    USS::PeriodInfo record;
    record.statsInfo.statsInfo = {{.statType = StatType::Attack, .level = 72, .onSale = true},
                                  {.statType = StatType::CritChance, .level = 9}};
    const std::string critKey = fmt::format("{} level", StatType::CritChance);
    const std::optional<int> crit = Preferences::FindInt(critKey);
    WriteSimulatedHeroSave(record, {});
    EXPECT_EQ(Preferences::FindInt(fmt::format("{} level", StatType::Attack)), 72);
    EXPECT_EQ(Preferences::FindInt(critKey), crit);
}

class CinderReachPadsTest : public HeroStretchStart {
protected:
    // The simulator runs before the game starts.
    void SetUp() override {}
};

/// The box on the screen, in canvas units, that a pad's square of ground takes.
Box2 PadOnScreen(const SceneObject& pad) {
    const Vec3 middle = pad.Position();
    Box2 box{Vec2(std::numeric_limits<float>::max()), Vec2(std::numeric_limits<float>::lowest())};
    for (const float x : {-0.85f, 0.85f})
        for (const float z : {-0.85f, 0.85f})
            if (const std::optional<Vec2> corner = Screen::FromWorld(middle + Vec3(x, 0, z)))
                box = {glm::min(box.min, *corner), glm::max(box.max, *corner)};
    return box;
}

// The reach's altar and glove bench stand either side of the way in from the harbour, their pads towards it. Upright,
// the side columns of the head-up display take the screen's outer sixth: a pad stands inside that, or a player who
// walks in sees it under a button, at every shape a phone is held.
TEST_F(CinderReachPadsTest, NoButtonOfTheHudCoversAPadOfCinderReach) {
    constexpr int minute = 182;
    const SimulatedHeroRun run = SimulateHeroRun({minute});
    WriteSimulatedHeroSave(run.records.at(minute), run.roads.at(minute));
    Preferences::SetString("tutorismoved", "True");
    Relaunch();
    FillSimulatedHeroLocation(run.records.at(minute), run.roads.at(minute), HeroRoadGoods::Held);
    Relaunch();
    IslandReach::Instance()->Bring(IslandID("Fire2"));
    const Vec2 middle = IslandsMap::Islands()->At("Fire2").middle;
    // Where he comes in, at the road's foot, and between the pads and the bosses.
    for (const Vec2 standing : {middle + Vec2(0, 6), middle + Vec2(0, 2), middle}) {
        PCM::Instance()->Current()->PlaceAt(Vec3(standing.x, 0, standing.y));
        for (const glm::ivec2 size : {glm::ivec2(540, 960), glm::ivec2(1080, 2400), glm::ivec2(1280, 720)}) {
            SCOPED_TRACE(fmt::format("{} x {}, the hero at {}", size.x, size.y, standing.y - middle.y));
            Display::Resize(size);
            Run(1);
            for (const char* path : {"Fire2/Altar/Pad", "Fire2/GloveBench/Pad"}) {
                const Box2 pad = PadOnScreen(*Object(path));
                ASSERT_FALSE(pad.IsEmpty()) << path;
                Canvas::WalkAll([&](Rect& rect, const Inherited& inherited) {
                    const Ref<Control> control = rect.Object().Get<Control>();
                    if (!inherited.isInWorld && control && control->IsEnabled()) {
                        const Box2 cover = rect.ScreenBounds().Intersection(inherited.clip).Intersection(pad);
                        if (!cover.IsEmpty()) {
                            const Box2 button = rect.ScreenBounds();
                            const float inward =
                                button.Center().x > 0 ? pad.max.x - button.min.x : button.max.x - pad.min.x;
                            ADD_FAILURE() << rect.Object().Path() << " covers " << path << "; clear "
                                          << inward / pad.Width() * 1.7f << " m inward";
                        }
                    }
                    return true;
                });
            }
        }
    }
}

class HeroRoadBotTest : public HeroStretchStart {
protected:
    // The simulator runs before the game starts.
    void SetUp() override {}

    /// Runs the simulator to the minute, into `run`.
    void Simulate(int minute) {
        run = SimulateHeroRun({minute});
        ASSERT_GT(run.records.size(), static_cast<std::size_t>(minute));
    }

    /// Starts from the save of the simulator's minute, with the road as it stood then.
    void StartAtMinute(int minute) {
        ASSERT_NO_FATAL_FAILURE(Simulate(minute));
        StartAt(run.records.at(minute), run.roads.at(minute));
    }

    SimulatedHeroRun run;
};

// With the Food and the Wood for them, the bot buys the hero mode's Regeneration as well as its Attack and Health.
TEST_F(HeroRoadBotTest, TheBotBuysRegenerationWhenTheBagPaysIt) {
    ASSERT_NO_FATAL_FAILURE(StartAtMinute(45));
    const Stat& regeneration = HeroStats::OnFoot()[StatType::HealthRegeneration];
    const int before = regeneration.Level();
    Bag::Instance()->AddCurrency(Currency::Food, 1e6);
    Bag::Instance()->AddCurrency(Currency::Wood, 1e3);
    RoadBot bot;
    Perform(bot.Play([&] { return regeneration.Level() > before; }, 2));
}

// On the second floor, once the bag pays a level of the hero's health but for the first islands' Stone, the bot walks
// off the task's island to a rock, breaks it there and buys the level, rather than wait for the groups to fell him.
TEST_F(HeroRoadBotTest, WithAHealthLevelsFoodTheBotWalksForItsStone) {
    // Its tasks are Simmering Terraces' slimes and damage; the nearest rock stands on Mossbark Wilds.
    ASSERT_NO_FATAL_FAILURE(StartAtMinute(450));
    const Stat& health = HeroStats::OnFoot()[StatType::Health];
    ASSERT_TRUE(health.GetPriceByNextLevel().Contains(Currency::Stone));
    Bag& bag = *Bag::Instance();
    bag.SubCurrency(Currency::Stone, bag.GetCurrency(Currency::Stone));
    bag.AddCurrency(Currency::Food, 1e7);
    const int before = health.Level();
    RoadBot bot;
    Perform(bot.Play([&] { return health.Level() > before; }, 8));
}

// For a task of spins, the bot spins the exchanger's first roulette with the tickets that the task before it paid.
TEST_F(HeroRoadBotTest, ForATaskOfSpinsTheBotSpinsTheRouletteWithItsTickets) {
    constexpr int minute = 230;
    ASSERT_NO_FATAL_FAILURE(Simulate(minute));
    // The save's next task, the canyon's slimes, pays the tickets; the one after it asks for the spins.
    HeroRoadAt road = run.roads.at(minute);
    road.collected.push_back(std::exchange(road.next, "6S"));
    StartAt(run.records.at(minute), road);
    const Ref<ATaskObjective> task = TasksManager::Instance()->GetCurrentTask();
    ASSERT_TRUE(task);
    const ATaskObjective& spins = *task;
    ASSERT_TRUE(TypeName(typeid(spins)).ends_with("UseExchangerTaskObjective")) << task->ID();
    ASSERT_GE(Inventory::Instance()->GetCurrency(KorvCurrencies::RollTicket1Gen), task->Destination());
    RoadBot bot;
    Perform(bot.Play([&] { return task->IsFinished(); }, 3));
}

// Thunderburst Caldera, where the last ask of damage is fought for most of an hour, has a spring out of every group's
// reach: a hero resting there has nothing to fight and is whole again in seconds.
TEST_F(HeroRoadBotTest, TheCalderasSpringHealsAHeroOutOfItsGroupsReach) {
    ASSERT_NO_FATAL_FAILURE(StartAtMinute(650));
    // Put there without a walk across the island, whose groups would follow him to the spring.
    IslandReach::Instance()->Bring(IslandID("Explosion3"));
    ExpectAnUnbotheredRestAt("Explosion3/Spring");
}

// Short of the coins of the elemental upgrade that the task asks for, the bot goes to fight on the island of that
// element's chain, where they drop, rather than where it stands.
TEST_F(HeroRoadBotTest, ShortOfAnUpgradesCoinsTheBotFightsWhereTheyDrop) {
    // Its task is the Lightning upgrade, and the hero stands at the harbour. The save holds the coins its last task
    // paid, as that minute's player does; one who spent them elsewhere is short.
    ASSERT_NO_FATAL_FAILURE(StartAtMinute(130));
    const auto* task =
        dynamic_cast<const MakeElementalUpgradeTaskObjective*>(TasksManager::Instance()->GetCurrentTask().Get());
    ASSERT_TRUE(task);
    const auto upgrade = ElementalUpgrades::Instance()->Find(task->UpgradeId());
    Inventory::Instance()->SetCurrency(KorvathBalance::GetElementCoin(upgrade->Element()), 0);
    ASSERT_LT(Inventory::Instance()->GetCurrency(KorvathBalance::GetElementCoin(upgrade->Element())),
              upgrade->NextLevelPrice());
    const MappedIsland* chainIsland = nullptr;
    for (const auto& [id, island] : *IslandsMap::Islands())
        if (island.emblems.Contains(upgrade->Element()))
            chainIsland = &island;
    ASSERT_TRUE(chainIsland);
    const auto isThere = [&] {
        const Vec3 here = PCM::Instance()->Current()->Object().Position();
        const Vec2 off = (Vec2(here.x, here.z) - chainIsland->middle) / chainIsland->radii;
        return glm::dot(off, off) <= 1;
    };
    ASSERT_FALSE(isThere());
    RoadBot bot;
    Perform(bot.Play(isThere, 4));
}

// For a task of Gold, which the lagoon's goblin pays, the bot goes from the harbour to the lagoon, out of reach and
// so not loaded when it starts, and catches it there.
TEST_F(HeroRoadBotTest, ForATaskOfGoldTheBotFindsTheGoblinFarAwayAndCatchesIt) {
    ASSERT_NO_FATAL_FAILURE(StartAtMinute(180));
    ASSERT_TRUE(Scenes::FindAll<GoblinSpawner>().empty()) << "the lagoon is in reach from the start";
    double caught = 0;
    Inventory::GoldEarned->Subscribe(Lifetime::OfRun(), [&](double gold) { caught = std::max(caught, gold); });
    RoadBot bot;
    // Its catch pays 4,000 at once, more than any fight. The save does not hold the goblin let out, so it comes once
    // the bot has felled the lagoon's slimes: under two minutes in. Without the search it came after half an hour.
    Perform(bot.Play([&] { return caught >= 4000; }, 5));
}

// Having built the canyon's coin mine for its task, the bot raises both its ranks with the Gold the next spot does not
// ask for, as a player does: at rank 0 it makes nothing.
TEST_F(HeroRoadBotTest, PassingTheCoinMineTheBotRaisesItsRanks) {
    constexpr int minute = 110;
    run = SimulateHeroRun({}, {{minute, "43"}});
    ASSERT_GT(run.records.size(), static_cast<std::size_t>(minute));
    StartAt(run.records.at(minute), run.roadsTo.at("43"));
    const Ref<HeroMineWindow> mine = HeroMineWindow::Instance();
    ASSERT_TRUE(mine);
    ASSERT_EQ(mine->Rank(MineStat::Income) + mine->Rank(MineStat::Capacity), 0);
    RoadBot bot;
    Perform(bot.Play([&] { return mine->Rank(MineStat::Income) > 0 && mine->Rank(MineStat::Capacity) > 0; }, 5));
    EXPECT_GT(mine->IncomePerMinute(), 0);
}

// The second floor's groups stand again a unit at a time, where the simulated hero fights all the time: each task of
// damage there asks for the one before's and what the groups give between its two bosses on the island of the last
// foe asked for before it, less the time of the clears asked for between; the first adds to what the simulated hero
// dealt by the floor's first boss. And a save of the floor never holds the next one done.
TEST_F(HeroRoadBotTest, TheSecondFloorsDamageAsksAreWhatItsGroupsGive) {
    const int first = KorvathBalance::GetEmblemBossETM(secondFloorFirstBoss);
    ASSERT_NO_FATAL_FAILURE(StartAtMinute(first));
    for (const auto& [id, island] : *IslandsMap::Islands())
        if (island.floor > 0 && !IslandReach::Instance()->IsLoaded(IslandID{id}))
            IslandReach::Instance()->Bring(IslandID{id});
    const auto bossOf = [first](const ATaskObjective& task) -> Ref<EnemySpawner> {
        const auto* kill = dynamic_cast<const KillSpawnTaskObjective*>(&task);
        const Ref<EnemySpawner> spawner = kill ? kill->EnemySpawners().front().Get() : nullptr;
        return spawner && spawner->isEmblemBoss && spawner->minute >= first ? spawner : nullptr;
    };
    const auto& tasks = TasksManager::Instance()->Tasks();
    const auto start = std::ranges::find_if(tasks, [&](const auto& task) { return bossOf(*task) != nullptr; });
    ASSERT_NE(start, tasks.end());
    double asked = run.roads.at(first).damage, clears = 0;
    int lastBoss = first;
    std::string island;
    int damageTasks = 0;
    for (auto at = start; at != tasks.end(); ++at) {
        const ATaskObjective& task = **at;
        if (const Ref<EnemySpawner> boss = bossOf(task)) {
            lastBoss = boss->minute;
            clears = 0;
        } else if (const auto* kill = dynamic_cast<const KillSpawnTaskObjective*>(&task)) {
            const EnemySpawner& foes = *kill->EnemySpawners().front().Get();
            if (!foes.IsBoss() && !foes.isEmblemBoss)
                clears += task.Destination() * foes.RespawnDelay() / 60;
        }
        if (const auto* kill = dynamic_cast<const KillSpawnTaskObjective*>(&task))
            island = IslandsMap::IslandOf(kill->EnemySpawners().front().Get()->Object().Path());
        if (!TypeName(typeid(task)).ends_with("MakeDamageTaskObjective"))
            continue;
        const auto next = std::find_if(at, tasks.end(), [&](const auto& later) { return bossOf(*later) != nullptr; });
        ASSERT_NE(next, tasks.end()) << task.ID();
        double perMinute = 0;
        for (const Ref<EnemySpawner>& group : Scenes::FindAll<EnemySpawner>())
            if (group->islandID.value == island && !group->IsBoss() && !group->isEmblemBoss && !group->isObstacle)
                perMinute += group->UnitHealth() * 60 / group->RespawnDelay();
        asked += perMinute * (bossOf(**next)->minute - lastBoss - clears);
        // Written to the nearest ten thousand.
        EXPECT_NEAR(task.Destination(), asked, 5001) << task.ID() << " after the groups of " << island;
        ++damageTasks;
    }
    EXPECT_GE(damageTasks, 9);
}

} // namespace

namespace {

/// The longest stretch, in minutes of play, so that the long suite keeps within its hour, unless the simulator's own
/// minutes between the two bosses and a quarter more are more: the tasks between ask for what its groups give then.
constexpr double stretchMinutes = 45;
/// How far from the upgrade simulator's minute a player may meet a boss.
constexpr double allowedShare = 0.25;

/// The emblem bosses, by their number, whose stretch is held to the simulator's minute; only they are played, so that
/// each can fail and the long suite keeps within its hour. To measure another, add it here and run it alone: the
/// second falls a minute after the save, as only the steppe's glove stands before it.
const std::vector<int> heldBosses = {3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20};

/// A player who reached an emblem boss at the simulator's pace, with what the simulator's hero held then, plays on to
/// the next with the joystick and taps alone.
class LongPlayHeroStretchTest : public HeroStretchStart, public testing::WithParamInterface<int> {
protected:
    // The simulator runs before the game starts.
    void SetUp() override {}
};

// From the save made at the simulator's minute of the boss before (for the second floor's first boss, at a minute of
// the islands before it), the bot plays until the emblem boss of the next emblem minute falls: for a boss that is
// held, within a quarter of the simulator's minute, counted as the save counts it. On the first floor each chain has a
// boss of that minute, with tasks between them that the next save holds done: the bot plays on through them, within
// the same quarter, so that every task of the floor is played (the floor legs play the second floor's).
TEST_P(LongPlayHeroStretchTest, FromTheBossBeforeTheNextFallsNearTheSimulatorsMinute) {
    const int boss = GetParam();
    const int from =
        boss == secondFloorFirstBoss ? secondFloorStretchMinute : KorvathBalance::GetEmblemBossETM(boss - 1);
    const int minute = KorvathBalance::GetEmblemBossETM(boss);
    const bool isPlayedOn = boss < secondFloorFirstBoss;
    const SimulatedHeroRun run = SimulateHeroRun(isPlayedOn ? std::vector{from, minute} : std::vector{from});
    ASSERT_GT(run.records.size(), static_cast<std::size_t>(from));
    StartAt(run.records.at(from), run.roads.at(from));
    // The last task that the next save holds done.
    const std::string lastOfMinute = isPlayedOn ? run.roads.at(minute).collected.back() : "";
    std::optional<double> playedOn;

    const double began = Time::Now();
    const auto at = [&] { return from + (Time::Now() - began) / 60; };
    std::optional<double> fell;
    EnemySpawner::SpawnKilled->Subscribe(Lifetime::OfRun(), [&](Ref<EnemySpawner> spawner) {
        // The first fire chain's first three bosses are the first hour's lessons, and come early by design.
        const bool isLesson = spawner->Object().Path().starts_with("/Fire2/") && spawner->minute <= 85;
        if (!fell && spawner->isEmblemBoss && !isLesson && spawner->minute == minute)
            fell = at();
    });
    const auto isPlayedOnDone = [&] {
        if (!playedOn && isPlayedOn && TasksManager::Instance()->FindTask(lastOfMinute)->IsCollected())
            playedOn = at();
        return !isPlayedOn || playedOn.has_value();
    };
    RoadBot bot;
    std::string stop = "the boss fell";
    try {
        Perform(bot.Play([&] { return isPlayedOnDone() && fell.has_value(); },
                         isPlayedOn ? minute * (1 + allowedShare) - from
                                    : std::min(std::max(stretchMinutes, (minute - from) * (1 + allowedShare)),
                                               minute * (1 + allowedShare) - from)));
    } catch (const std::exception& failure) {
        stop = failure.what();
    }
    std::printf("emblem boss %d of minute %d, from the save at %d: %s, %s; %d deaths\n", boss, minute, from,
                fell ? fmt::format("falls at {:.1f}", *fell).c_str() : "does not fall", stop.c_str(),
                bot.Measured().deaths);
    if (isPlayedOn)
        std::printf("  task %s, the next save's last, %s\n", lastOfMinute.c_str(),
                    playedOn ? fmt::format("done at {:.1f}", *playedOn).c_str() : "not done");
    std::printf("  %s\n", RoadBot::Strength().c_str());
    // From level 71 Attack asks for the ores' Copper: what he holds says whether the ores or the Food held him back.
    std::printf("  Attack level %d, Copper %.0f\n", HeroStats::OnFoot()[StatType::Attack].Level(),
                Bag::Instance()->GetCurrency(Currency::Copper));
    for (const auto& [spawner, deaths] : bot.Measured().bossDeaths)
        std::printf("  %s killed the hero %d times\n", spawner.c_str(), deaths);
    std::string tasks;
    for (const RoadBot::Figures::Task& task : bot.Measured().tasks)
        tasks += fmt::format(" {} {:.1f}+{:.1f}", task.name, from + task.startMinute - began / 60, task.minutes);
    std::printf("  tasks (minute begun + minutes taken):%s\n", tasks.c_str());
    ASSERT_TRUE(fell) << stop << "\n" << fmt::format("{}", fmt::join(bot.Journal(), "\n"));
    EXPECT_NEAR(*fell, minute, minute * allowedShare);
    if (isPlayedOn)
        EXPECT_TRUE(playedOn) << "task " << lastOfMinute << ": " << stop;
    for (const auto& [spawner, deaths] : bot.Measured().bossDeaths)
        EXPECT_LE(deaths, RoadBot::Figures::deathsByABoss) << spawner;
    if (HasFailure())
        std::printf("%s\n", fmt::format("{}", fmt::join(bot.Journal(), "\n")).c_str());
}

INSTANTIATE_TEST_SUITE_P(Bosses, LongPlayHeroStretchTest, testing::ValuesIn(heldBosses),
                         [](const auto& info) { return fmt::format("Boss{}", info.param); });

} // namespace

namespace {

/// A stretch of the second floor played without a save between its emblem bosses: the minute of the save that it
/// starts from, and the bosses, by their number, that it plays through.
struct FloorRun {
    int from = 0;
    std::vector<int> bosses;
};

/// The floor in two runs, each of which fits a shard of the long suite: from its first islands to the fifteenth boss,
/// and from there to the last; and its arrival, from the first floor's last boss over the long bridge to the first of
/// its own.
const std::vector<FloorRun> floorRuns = {{secondFloorStretchMinute, {11, 12, 13, 14, 15}},
                                         {490, {16, 17, 18, 19, 20}},
                                         {KorvathBalance::GetEmblemBossETM(secondFloorFirstBoss - 1), {11}}};

class LongPlayHeroFloorRunTest : public HeroStretchStart, public testing::WithParamInterface<FloorRun> {
protected:
    // The simulator runs before the game starts.
    void SetUp() override {}
};

// From the save, the bot plays on across several emblem bosses with nothing put right between them: what it earned
// and bought on the way is what meets the next, and each falls within a quarter of the simulator's minute for it. A
// stretch from each boss's own save says nothing of a road that runs ahead and keeps its lead. A run from the first
// floor reaches the second within a quarter of the simulator's minute for it too.
TEST_P(LongPlayHeroFloorRunTest, FromASaveEachBossOnTheWayFallsNearTheSimulatorsMinute) {
    const FloorRun& run = GetParam();
    const int first = KorvathBalance::GetEmblemBossETM(secondFloorFirstBoss);
    const SimulatedHeroRun simulated = SimulateHeroRun({run.from, first});
    ASSERT_GT(simulated.records.size(), static_cast<std::size_t>(run.from));
    StartAt(simulated.records.at(run.from), simulated.roads.at(run.from));

    const double began = Time::Now();
    const auto at = [&] { return run.from + (Time::Now() - began) / 60; };
    std::map<int, double> fell;
    EnemySpawner::SpawnKilled->Subscribe(Lifetime::OfRun(), [&](Ref<EnemySpawner> spawner) {
        if (!spawner->isEmblemBoss || fell.contains(spawner->minute))
            return;
        fell.emplace(spawner->minute, at());
        std::printf("minute %.1f: %s, of minute %d, falls to %s\n", at(), spawner->Object().Path().c_str(),
                    spawner->minute, RoadBot::Strength().c_str());
        std::fflush(stdout);
    });
    // The floor's first ask of damage adds to what the simulated hero dealt by its first boss, fighting all the time:
    // the road's own count there, beside it.
    double dealt = simulated.roads.at(run.from).damage;
    std::optional<double> dealtByFirst;
    Enemy::DamageApplied->Subscribe(Lifetime::OfRun(), [&](double damage) {
        dealt += damage;
        if (!dealtByFirst && at() >= first)
            dealtByFirst = dealt;
    });
    // From the first floor, the floor is reached as the hero first stands on one of its islands.
    std::optional<double> arrived;
    const auto isOnTheFloor = [] {
        const Vec3 here = PCM::Instance()->Current()->Object().Position();
        for (const auto& [id, island] : *IslandsMap::Islands())
            if (const Vec2 off = (Vec2(here.x, here.z) - island.middle) / island.radii;
                island.floor > 0 && glm::dot(off, off) <= 1)
                return true;
        return false;
    };
    const bool isArriving = !isOnTheFloor();
    const int last = KorvathBalance::GetEmblemBossETM(run.bosses.back());
    RoadBot bot;
    std::string stop = "the last boss fell";
    const auto wall = std::chrono::steady_clock::now();
    try {
        Perform(bot.Play(
            [&] {
                if (isArriving && !arrived && isOnTheFloor())
                    arrived = at();
                return fell.contains(last);
            },
            last * (1 + allowedShare) - run.from));
    } catch (const std::exception& failure) {
        stop = failure.what();
    }
    std::printf("from the save at %d: %s, %d deaths, %.0f s of wall time\n", run.from, stop.c_str(),
                bot.Measured().deaths, std::chrono::duration<double>(std::chrono::steady_clock::now() - wall).count());
    if (isArriving) {
        std::printf("the second floor, of minute %d, reached at %s\n", secondFloorMinute,
                    arrived ? fmt::format("{:.1f}", *arrived).c_str() : "-");
        if (!arrived)
            ADD_FAILURE() << "the second floor is not reached: " << stop;
        else
            EXPECT_NEAR(*arrived, secondFloorMinute, secondFloorMinute * allowedShare) << "the second floor";
    }
    std::printf("emblem boss  simulator's minute  bot's minute\n");
    for (const int boss : run.bosses) {
        const int minute = KorvathBalance::GetEmblemBossETM(boss);
        const auto found = fell.find(minute);
        std::printf("%11d  %18d  %12s\n", boss, minute,
                    found == fell.end() ? "-" : fmt::format("{:.1f}", found->second).c_str());
    }
    std::string tasks;
    for (const RoadBot::Figures::Task& task : bot.Measured().tasks)
        tasks += fmt::format(" {} {:.1f}+{:.1f}", task.name, run.from + task.startMinute - began / 60, task.minutes);
    std::printf("tasks (minute begun + minutes taken):%s\n", tasks.c_str());
    if (run.from < first) {
        double simulatedByFirst = 0;
        for (int minute = 0; minute < first && minute < std::ssize(simulated.records); ++minute)
            simulatedByFirst += simulated.records[minute].dps * 60;
        std::printf("damage dealt by minute %d: the road's %s, the simulated hero's %.0f\n", first,
                    dealtByFirst ? fmt::format("{:.0f}", *dealtByFirst).c_str() : "-", simulatedByFirst);
    }
    for (const auto& [spawner, deaths] : bot.Measured().bossDeaths) {
        std::printf("  %s killed the hero %d times\n", spawner.c_str(), deaths);
        EXPECT_LE(deaths, RoadBot::Figures::deathsByABoss) << spawner;
    }
    // Each task of damage asks for what the groups give between its bosses: one done as it comes holds nothing.
    for (const RoadBot::Figures::Task& task : bot.Measured().tasks)
        if (const Ref<ATaskObjective> objective = TasksManager::Instance()->FindTask(task.name.substr(2)))
            if (const ATaskObjective& asked = *objective; TypeName(typeid(asked)).ends_with("MakeDamageTaskObjective"))
                EXPECT_GT(task.minutes, 1) << "task " << task.name << " was done as it came";
    for (const int boss : run.bosses) {
        const int minute = KorvathBalance::GetEmblemBossETM(boss);
        const auto found = fell.find(minute);
        if (found == fell.end())
            ADD_FAILURE() << "no emblem boss of minute " << minute << " fell: " << stop;
        else
            EXPECT_NEAR(found->second, minute, minute * allowedShare) << "the emblem boss of minute " << minute;
    }
    if (HasFailure())
        std::printf("%s\n", fmt::format("{}", fmt::join(bot.Journal(), "\n")).c_str());
}

INSTANTIATE_TEST_SUITE_P(Floor2, LongPlayHeroFloorRunTest, testing::ValuesIn(floorRuns),
                         [](const auto& info) { return fmt::format("From{}", info.param.from); });

} // namespace
