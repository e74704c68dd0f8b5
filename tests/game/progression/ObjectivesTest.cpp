/*
 * Runs task objectives inside a task chain and checks what they count, how they describe
 * themselves and where they point. LoadChain turns each string into one task, numbered from "01",
 * and adds the extra scene objects that the tasks refer to. Some tests raise the game's static
 * events directly, while the kill and build tests act on real spawners and buildings. Where a
 * spawner is drawn by chance, Random::Inject fixes the draw, and the chain is loaded while the
 * injection is in place.
 */
#include "engine/base/Random.h"
#include "engine/platform/Preferences.h"
#include "engine/scene/Register.h"
#include "game/core/unlocks/AUnlockCondition.h"
#include "game/creatures/breeding/BreedingBlock.h"
#include "game/creatures/incubator/IncubatorSlot.h"
#include "game/economy/inventory/ItemsHolder.h"
#include "game/economy/potions/PotionsWindow.h"
#include "game/hero/enemies/Enemy.h"
#include "game/hero/spawners/EnemySpawner.h"
#include "game/hero/stats/Stat.h"
#include "game/hero/team/ElementieSlot.h"
#include "game/progression/tasks/objectives/KillSpawnTaskObjective.h"
#include "game/world/buildings/ABuilding.h"
#include "game/world/farms/Farm.h"
#include "game/world/islands/PlayerZoneTracker.h"
#include "game/world/placement/Building.h"
#include "game/world/teleports/TeleportBuilding.h"
#include "support/TaskTest.h"

/// A spot that does nothing once it is built.
class TaskSpot : public ABuilding {
public:
    static void Describe(Fields<TaskSpot>& fields);
    // The object's name is the save key, so two spots in one scene need different names to keep
    // their built state apart.
    std::string SaveKey() const override { return Object().Name(); }
};

REGISTER_COMPONENT(TaskSpot) {
    fields.Base<ABuilding>();
}

namespace {

// West refills after its delay and stands on Base1; East stands on Fire1 and does not come back by
// itself. The tests tell the two apart by these island ids.
constexpr const char* packs = R"(
- {name: West, prefab: prefabs/spawners/Spawner, position: [-12, 0, 12], with: {preset: Duo, delay: 40}, EnemySpawner: {islandID: Base1}}
- {name: East, prefab: prefabs/spawners/Spawner, position: [12, 0, 12], EnemySpawner: {islandID: Fire1, doNotRespawn: true}}
)";

// Announces a bred creature without any breeding taking place; only its element and tier matter to
// the tasks here.
void Breed(ElementType element, PolyhedronTier tier) {
    const auto child = std::make_shared<ElementieItem>();
    child->SetItemData(element, tier, Gender::Male, 1);
    BreedingBlock::PetBreeded->Raise(child);
}

class ObjectivesTest : public TaskTest {
protected:
    void KillOneOf(const char* spawner) {
        // Takes the first living unit, so the spawner must have one at this moment.
        const Ref<Enemy> unit = Get<EnemySpawner>(spawner)->CurrentEnemies().front();
        // Puts the hero 8 units from the target along the forward axis and gives the scene two
        // seconds before the blow.
        Hero().PlaceAt(unit->Object().Position() - 8.f * Math::forward);
        Run(2);
        unit->GetDamage(AttackSource::Player, 1000, false, true, &Hero());
        // The reference turns empty once the unit is destroyed, so a caller that looks at the
        // spawner next no longer meets the dead unit.
        ASSERT_TRUE(RunUntil([&] { return !unit; }));
    }
};

// All rows are loaded as one chain and every event is raised once for all of them, so a task that
// listens too widely shows up as a progress that is too high. It also means that tasks count
// before their turn in the chain comes.
TEST_F(ObjectivesTest, EachKindCountsOnlyItsOwnEventsAndSaysWhatItWants) {
    using enum ElementType;
    struct Row {
        std::string task;
        double progress;
        std::string text;
    };
    const std::vector<Row> rows{
        {"MakeDamageTaskObjective", 7.5, "Deal 1.5K damage"},
        {"MakeDamageTaskObjective, isElemental: true, element: Water", 0,
         R"(Deal 1.5K<sprite="Water" index=0> damage)"},
        {"EarnGoldTaskObjective", 30, R"(Earn 1.5K coins<sprite="Gold" index=0>)"},
        {"FinishIncubationsTaskObjective", 4, R"(Forge<sprite="IncubatorMenuIcon" index=0> 1500 Elementies)"},
        {"FinishBreedingsTaskObjective", 3, R"(Merge<sprite="BreederMenuIcon" index=0> 1.5K Elementies)"},
        {"FinishBreedingsTaskObjective, isSpecificElements: true, elements: [Fire, Water, Wind]", 2,
         R"(Get by merging<sprite="BreederMenuIcon" index=0> 1.5K <sprite="Fire" index=0>, <sprite="Water" index=0> or <sprite="Wind" index=0>)"},
        {"FinishBreedingsTaskObjective, isSpecificTier: true, minTier: C", 2,
         R"(Get by merging<sprite="BreederMenuIcon" index=0> 1.5K Elementies with tier <color=#FFAA00>C</color> or higher)"},
        {"FinishBreedingsTaskObjective, isSpecificElements: true, elements: [Fire], isSpecificTier: true, minTier: C",
         1,
         R"(Get by merging<sprite="BreederMenuIcon" index=0> 1.5K <sprite="Fire" index=0> with tier <color=#FFAA00>C</color> or higher)"},
        {"TryKillSpawnTaskObjective, spawner: East", 1, "Defeat the boss at Ember Isle"},
        {"EquipElementTypeTaskObjective, elementType: Wind", 1,
         R"(Equip <sprite="Wind" index=0> Elementy (<sprite="InventoryMenuIcon" index=0>))"},
        {"EquipElementalItemTaskObjective, elementType: Earth", 1,
         R"(Equip <sprite="Earth" index=0> element Item (<sprite="InventoryMenuIcon" index=0>))"},
        {"UpgradeStatTaskObjective, statType: AttackSpeed", 1,
         R"(Upgrade Attack speed<sprite="Attack Speed" index=0> 1500 times)"},
        {"SpendEssencesTaskObjective", 11, "Spend 1.5K essences on potions"},
        {"SpendEssencesTaskObjective, isSpecificElement: true, element: Water", 6,
         R"(Spend 1.5K<sprite="WaterEssence" index=0> on potions)"},
        {"UseExchangerTaskObjective", 1, R"(Make exchange with Tickets(<sprite="ExchangerMenuIcon" index=0>))"},
        {"UseExchangerTaskObjective, isGold: true", 2,
         R"(Make exchange with Gold(<sprite="ExchangerMenuIcon" index=0>))"},
        {"VisitIslandTaskObjective, islandID: Fire1", 1, "Visit Ember Isle"},
        {"UseTeleportTaskObjective, building: PipeA", 1, "Travel using the Pipe"},
        {"CompleteBuildingTaskObjective, buildingType: FoodFarm01", 1, "Build \"FoodFarm01\""},
        {"UpgradeBuildingTaskObjective, buildingType: FoodFarm01, level: 3", 1, "Upgrade \"FoodFarm01\" to level 3"},
        {"KillSpawnTaskObjective, enemySpawners: [West]", 0, "Defeat the marked enemies at Home Meadow"},
        {"KillSpawnTaskObjective, enemySpawners: [West], customDescription: TestFoe", 0, "Take down Old Tusk"},
        {"EarnGoldTaskObjective, customDescription: TestBlank", 30, R"(Earn 1.5K coins<sprite="Gold" index=0>)"},
    };
    // TestFoe replaces the usual description. TestBlank is empty, and a task with an empty custom
    // text falls back to its usual one.
    AddAsset("text/TestTasks", "TestFoe: Old Tusk\nTestBlank: ''");
    std::vector<std::string> tasks;
    for (const Row& row : rows)
        tasks.push_back("type: " + row.task + ", destination: 1500");
    LoadChain(tasks, std::string(packs) + R"(
- {name: PipeA, prefab: prefabs/world/Teleport, position: [-9, 0, -9], with: {island: Base1}}
- {name: PipeB, prefab: prefabs/world/Teleport, position: [9, 0, -9], with: {island: Fire1}})");

    // This hit carries no element, so the plain damage task gets 7.5 and the Water one stays at 0.
    Enemy::DamageApplied->Raise(7.5);
    Inventory::Instance()->AddCurrency(KorvCurrencies::Gold, 30);
    IncubatorSlot::PetIncubated->Raise(4);
    // Tiers rise from B through C to D. Of these three, two are Fire, two are C or higher, and
    // only the Fire C is both, which gives the 3, 2, 2 and 1 in the rows.
    Breed(Fire, PolyhedronTier::B);
    Breed(Fire, PolyhedronTier::C);
    Breed(Earth, PolyhedronTier::D);
    for (const char* spawner : {"West", "East"})
        Player::KilledBySpawn->Raise(Get<EnemySpawner>(spawner));
    for (const ElementType element : {Wind, Earth}) {
        ElementieSlot::ElementTypeEquipped->Raise(element);
        ItemsHolder::ElementTypeEquipped->Raise(element);
    }
    for (const StatType stat : {StatType::Attack, StatType::AttackSpeed})
        Stat::StatUpgradedStatic->Raise(stat);
    // 5 and 6 essences make 11 for the task open to any element, and 6 for the one that wants
    // Water.
    PotionsWindow::PotionBought->Raise(Fire, 5);
    PotionsWindow::PotionBought->Raise(Water, 6);
    // Two exchanges with gold and one without, so that the two exchanger tasks end at different
    // counts.
    for (const bool isGold : {true, true, false})
        ExchangerBlock::Used->Raise(isGold);
    for (const char* pipe : {"PipeA", "PipeB"})
        TeleportBuilding::OnUse->Raise(Get<TeleportBuilding>(pipe));
    for (const char* zone : {"Base1", "Fire1"})
        PlayerZoneTracker::ZoneVisited->Raise(zone);
    // The upgrade task wants FoodFarm01 at level 3. Levels 2 and 4 and the whole second farm are
    // raised as well, and its progress must still be 1.
    for (const BuildingType type : {BuildingType::FoodFarm01, BuildingType::WoodFarm01}) {
        RTSBuildingSystem::Building::BuildingCompleted->Raise(type);
        for (const int level : {2, 3, 4})
            Farm::LevelIncreased->Raise(type, level);
    }

    for (std::size_t i = 0; i < rows.size(); ++i) {
        const ATaskObjective& task = *TasksManager::Instance()->Tasks().at(i);
        EXPECT_EQ(task.Progress(), rows[i].progress) << rows[i].task;
        EXPECT_EQ(task.GetDescription(), rows[i].text);
    }
}

TEST_F(ObjectivesTest, AKillTaskKeepsItsDrawAndPointsAtOneUnitAfterAnother) {
    // A draw of 0.99 from two spawners takes the last: 0.99 * 2 = 1.98, so index 1, which is West
    // on Base1.
    Random::Inject([] { return 0.99; });
    LoadChain({"type: KillSpawnTaskObjective, enemySpawners: [East, West]"}, packs);
    Random::Inject([] { return 0; });
    Quit();
    Launch();
    // The list has grown and West has moved from index 1 to 0. A kept index of 1 or a second draw
    // of 0.99 would both give East on Fire1, while the check below wants Base1.
    LoadChain({"type: KillSpawnTaskObjective, enemySpawners: [West, East, East, East, East, East]"}, packs);
    // Ends the injected draws before the fighting starts, so that the rest of the scene does not
    // run on a fixed value.
    Random::Inject({});
    EXPECT_EQ(TaskOf("01").IslandID(), "Base1");

    // East is not the drawn spawner, so this kill must leave the task unfinished.
    KillOneOf("East");
    // Two kills at West finish the task. Before each one the pointer has to sit on the unit now at
    // the front, so it must have moved on after the first death.
    for (int left = 2; left > 0; --left) {
        Step();
        EXPECT_FALSE(TaskOf("01").IsFinished());
        EXPECT_TRUE(Get<EnemySpawner>("West")->CurrentEnemies().front()->Object().Find("Pointer")->IsActive());
        KillOneOf("West");
    }
    EXPECT_TRUE(TaskOf("01").IsFinished());
    EXPECT_FALSE(Object("West/Pointer")->IsActive());
}

// The upgrades window sells Attack but not Crit Chance, which only the religion's window does.
TEST_F(ObjectivesTest, AStatTaskPointsAtTheUpgradesButtonOnlyForAStatThatItsWindowSells) {
    LoadChain(
        {"type: UpgradeStatTaskObjective, statType: Attack", "type: UpgradeStatTaskObjective, statType: CritChance"});
    EXPECT_TRUE(TaskOf("01").UITarget());
    EXPECT_FALSE(TaskOf("02").UITarget());
}

TEST_F(ObjectivesTest, AKillTaskNamesTheIslandOfASpawnerThatIsNotLoaded) {
    // The map asset knows the island Fire1 apart from the scene, and it is still there after the
    // island's object is destroyed.
    AddAsset("data/maps/Far", "type: LocationMap\nislands: {Fire1: {middle: [0, 0], radii: [9, 9]}}");
    // The spawner is given by a path that begins with its island's name, which is still readable
    // when nothing stands at that path.
    LoadChain({"type: TryKillSpawnTaskObjective, spawner: Fire1/Boss",
               "type: KillSpawnTaskObjective, enemySpawners: [Fire1/Boss]"},
              R"(
- {name: IslandsMap, IslandsMap: {map: data/maps/Far}}
- name: Fire1
  children: [{name: Boss, prefab: prefabs/spawners/Spawner, position: [12, 0, 12], EnemySpawner: {islandID: Fire1}}])");
    // As when the island lies beyond the hero's reach.
    Object("Fire1")->Destroy();
    Step();
    EXPECT_EQ(TaskOf("01").GetDescription(), "Defeat the boss at Ember Isle");
    EXPECT_EQ(TaskOf("02").IslandID(), "Fire1");
}

TEST_F(ObjectivesTest, AKillTaskWithOneSpawnerTakesNoDrawSoThatAddingItChangesNoLaterLuck) {
    // The draws that loading a chain of so many such tasks takes, on a fresh save.
    const auto drawsOfLoading = [&](std::size_t count) {
        // The save is emptied between Quit and Launch, while no game is running that could write
        // its keys back. Without this a spawner remembered from the previous load could spare a
        // draw and upset the count.
        Quit();
        for (const std::string& key : Preferences::KeysStartingWith(""))
            Preferences::DeleteKey(key);
        Launch();
        int draws = 0;
        // The comma counts the draw first and then returns 0.5 as its value.
        Random::Inject([&] { return ++draws, 0.5; });
        LoadChain(std::vector<std::string>(count, "type: KillSpawnTaskObjective, enemySpawners: [East]"), packs);
        Random::Inject({});
        return draws;
    };
    drawsOfLoading(1); // the first launch still meets units that the fixture's own scene left owed
    const int withOne = drawsOfLoading(1);
    // If each such task took a draw, three of them would need two more than one does. Equal counts
    // mean that the later users of the random sequence get the same values as before.
    EXPECT_EQ(drawsOfLoading(3), withOne);
}

TEST_F(ObjectivesTest, AReplayedPresetMakesTheFirstDrawTheFirstSpawner) {
    // The asset has to exist before the chain loads, as the tasks choose their spawners during
    // that load.
    AddAsset(
        "data/RandomsPreset",
        "{type: RandomsPreset, incubatorElementieDataData: {}, breederElementieDataData: {}, bossData: {0: Water}}");
    Random::Inject([] { return 0.99; });
    LoadChain(std::vector<std::string>(2, "type: KillSpawnTaskObjective, enemySpawners: [East, West]"), packs);
    // 0.99 alone would give West to both tasks. The preset overrides the first draw with the first
    // spawner, East on Fire1, and the second task draws as usual and gets West on Base1.
    EXPECT_EQ(TaskOf("01").IslandID(), "Fire1");
    EXPECT_EQ(TaskOf("02").IslandID(), "Base1");
}

TEST_F(ObjectivesTest, ASpawnerThatNeverReturnsDoesSoWhileTheCurrentTaskNeedsIt) {
    LoadChain({"isAutoCollect: true", "type: KillSpawnTaskObjective, enemySpawners: [East], destination: 2"}, packs);
    const Ref<EnemySpawner> east = Get<EnemySpawner>("East");
    // Done while the first task is still the current one, so East has no reason yet to come back.
    KillOneOf("East");
    EXPECT_FALSE(east->IsRespawn());
    // Lets the first task collect itself, which makes the kill task current; only then may East
    // fill up again.
    Spin();
    ASSERT_TRUE(RunUntil([&] { return !east->CurrentEnemies().empty(); }, 30));
    Run(5);
    KillOneOf("East");
    // The second kill meets the destination of 2, and the spawner returns to its own setting of
    // not respawning.
    EXPECT_FALSE(east->IsRespawn());
}

TEST_F(ObjectivesTest, ABuildTaskCountsItsSpotOnceHoweverItCameToBeBuilt) {
    const std::string spots = R"(
- {name: Forge, prefab: prefabs/world/Spot, position: [8, 0, 0], with: {class: TaskSpot, price: 1500}}
- {name: Hut, prefab: prefabs/world/Spot, position: [-8, 0, 0], with: {class: TaskSpot, price: 5}}
)";
    LoadLocation(spots);
    // The Hut is built in a run that has no task for it, so its task can learn of it only from the
    // saved state and not from the moment of building.
    Get<ABuilding>("Hut")->ForceBuild();
    Quit();
    Launch();
    // The same spots are loaded again, so the names and with them the save keys match those of the
    // first run.
    LoadChain({"type: BuildBuildingTaskObjective, building: Forge", "type: BuildBuildingTaskObjective, building: Hut"},
              spots);
    EXPECT_EQ(TaskOf("01").GetDescription(),
              R"(Build Forge <sprite="Incubator" index=0> (total cost: 1500<sprite="Gold" index=0>))");
    EXPECT_FALSE(TaskOf("01").IsFinished());
    EXPECT_TRUE(TaskOf("02").IsFinished());
    Get<ABuilding>("Forge")->ForceBuild();
    EXPECT_TRUE(TaskOf("01").IsFinished());
    Relaunch();
    // Both must stay at 1: the relaunch finds the spots built and must not add that to the
    // progress already saved.
    EXPECT_EQ(TaskOf("01").Progress(), 1);
    EXPECT_EQ(TaskOf("02").Progress(), 1);
}

} // namespace
