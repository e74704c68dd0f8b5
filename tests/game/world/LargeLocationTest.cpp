/*
 * These tests run the game on a generated location of many islands and check that only those near
 * the hero are loaded while the rest go on working from their saves. The suite writes the location
 * once to a temporary folder, and each test boots the game from it. Most tests then move the hero
 * with PlaceOn, which makes islands load and unload, and look at what survives: the dead, respawn
 * times, listed keys, bridges, tasks and paths. An island may be loaded and awake, loaded but
 * asleep, or away, and IsAwake and IsLoaded tell these apart.
 */
#include "support/LargeLocation.h"

#include "engine/data/Assets.h"
#include "engine/data/Checker.h"
#include "engine/navigation/Navigation.h"
#include "engine/platform/Preferences.h"
#include "game/core/locations/LocationsHandler.h"
#include "game/core/saves/SavesManager.h"
#include "game/hero/controllers/Player.h"
#include "game/hero/enemies/Enemy.h"
#include "game/hero/spawners/EnemySpawner.h"
#include "game/progression/tasks/TasksManager.h"
#include "game/world/bridges/Bridge.h"
#include "game/world/buildings/ABuilding.h"
#include "game/world/islands/Island.h"
#include "game/world/islands/IslandReach.h"
#include "game/world/islands/LocationMap.h"
#include "game/world/teleports/TeleportBuilding.h"
#include "support/GameTest.h"
#include "support/LogWatch.h"

#include <optional>

namespace {

/// The real game on a location thirty times the first one's size, with the copies of its islands in a grid to the north
/// of Ember Isle, joined by open bridges.
class LargeLocationTest : public GameTest {
protected:
    // Writing the location once serves the whole suite, so no test may change the files in the
    // folder. A test that needs a different file overrides it instead.
    static void SetUpTestSuite() {
        folder.emplace();
        LargeLocation::Write(folder->Path());
    }
    static void TearDownTestSuite() { folder.reset(); }

    // The folder has to be set before the engine starts anew, since Boot then reads the game from
    // it. The qualified name picks the Relaunch of EngineTest, and the boot is a step of its own.
    void SetUp() override {
        options.assetsDir = folder->Path();
        EngineTest::Relaunch();
        Boot();
    }

    static Player& Hero() { return *Player::Instance(); }
    // Dereferences what it finds, so the island of the path must be loaded by the time of the
    // call.
    static EnemySpawner& Spawner(const std::string& path) { return *Get<EnemySpawner>(path); }
    static bool IsAwake(const std::string& path) { return Object(path)->IsActive(); }
    // Asks for the scene of the island and not for an object in it. A sleeping island is still
    // loaded, so this can hold while IsAwake does not.
    static bool IsLoaded(const std::string& island) { return static_cast<bool>(Scenes::Get("scenes/large/" + island)); }
    // Read from the map and not from the scene, so it also works for islands that are away. The
    // second coordinate of the map is z in the world.
    static Vec3 Middle(const std::string& island) {
        const Vec2 middle = IslandsMap::Islands()->At(island).middle;
        return {middle.x, 0, middle.y};
    }
    // The list is one string with a key on each line. It is empty as long as the island has not
    // been listed.
    static std::string ListedKeys(const std::string& island) {
        return Preferences::GetString("keysof:scenes/large/" + island);
    }

    /// Puts the hero on an island, as a respawn or a journey does, and lets the islands about it load.
    void PlaceOn(const std::string& island) {
        Hero().PlaceAt(Middle(island));
        // The loading takes several frames, so an island is not there right after the hero has
        // been placed. The same run lets those left behind unload.
        Run(3);
    }

    /// Walks to the island and away, which lists its keys, and checks that a prestige resets them.
    void PrestigeAfterLeaving(const std::string& island, bool isRelaunched) {
        // Going there loads the island, and going on to Fire1 unloads it, which writes the list of
        // its keys.
        PlaceOn(island);
        PlaceOn("Fire1");
        const std::string listed = ListedKeys(island);
        ASSERT_FALSE(listed.empty());
        // With a single key there is no line break: find then gives npos and substr takes the
        // whole string.
        const std::string key = listed.substr(0, listed.find('\n'));
        ASSERT_TRUE(Preferences::HasKey(key));
        EXPECT_GT(Preferences::CountLetGo(), 0u) << "the island's values are out of memory, not out of the store";

        if (isRelaunched)
            Relaunch();
        // The island must be away when the prestige comes. Were it loaded, its own objects could
        // reset the keys and the list would go untested.
        ASSERT_FALSE(IsLoaded(island));
        LocationsHandler::Instance()->LoadNext();
        AwaitLocation();
        EXPECT_FALSE(Preferences::HasKey(key));
        EXPECT_TRUE(ListedKeys(island).empty());
    }

    static inline std::optional<TemporaryFolder> folder;
};

TEST_F(LargeLocationTest, OnlyTheIslandsNearTheHeroAreLoadedAndTheirSpawnersSendUnitsWhenTheyLoad) {
    EXPECT_TRUE(IsAwake("Base1/Boar1"));
    EXPECT_FALSE(Spawner("Base1/Boar1").CurrentEnemies().empty());
    EXPECT_TRUE(IsLoaded("Fire1"));
    EXPECT_FALSE(IsLoaded("Fire128")) << "a far island is only its save";
    EXPECT_FALSE(Scenes::FindObject("Fire128/Imps"));

    // Fire128 is far enough from the start for both ends to change: it loads with its units, Fire1
    // unloads, and the hub is put to sleep but keeps its objects.
    PlaceOn("Fire128");
    EXPECT_TRUE(IsLoaded("Fire128"));
    EXPECT_FALSE(Spawner("Fire128/Imps").CurrentEnemies().empty());
    EXPECT_FALSE(IsAwake("Base1/Boar1")) << "the hub stays, asleep";
    EXPECT_FALSE(Spawner("Base1/Boar1").CurrentEnemies().empty()) << "units sleep with their spawner";
    EXPECT_FALSE(IsLoaded("Fire1")) << "unloaded behind the hero";
    EXPECT_FALSE(ListedKeys("Fire1").empty()) << "its keys are listed for a prestige";
}

TEST_F(LargeLocationTest, PathsCrossIslandsThatAreAwayAndTheHeroWalksThemOverTheBridges) {
    PlaceOn("Fire1");
    ASSERT_FALSE(IsLoaded("Fire129"));
    // The target island is not loaded, so a complete path shows that navigation knows its ground
    // without its scene. The second search aims 30 units beside it and must fail, or the first
    // would prove nothing.
    EXPECT_TRUE(Navigation::FindPath(Hero().Object().Position(), Middle("Fire129")).isComplete);
    EXPECT_FALSE(Navigation::FindPath(Hero().Object().Position(), Middle("Fire129") + Vec3(30, 0, 0)).isComplete)
        << "the sea beside it is no land";

    // Water101 is a side branch off Base101, so the walk returns over Base101 before it goes on.
    // That leaves Water101 behind, and it has to unload while the hero is on foot.
    for (const char* island : {"Base101", "Water101", "Base101", "Fire101", "Base102", "Fire102"})
        Play(fmt::format("steer {}", island));
    EXPECT_LT(glm::distance(Hero().Object().Position(), Middle("Fire102")), 1.f);
    EXPECT_TRUE(IsAwake("Fire102/Imps"));
    EXPECT_FALSE(IsLoaded("Water101")) << "left behind";
}

TEST_F(LargeLocationTest, AFarSpawnerKeepsItsDeadAndRespawnsWhatWasKilledWhileItWasAway) {
    PlaceOn("Water110");
    ASSERT_EQ(Spawner("Water110/Wolf").CurrentEnemies().size(), 1u);
    const Ref<Enemy> unit = Spawner("Water110/Wolf").CurrentEnemies().front();
    // Damage equal to the current health kills in one blow. The spawner drops the unit from its
    // list a little later, hence the wait.
    unit->GetDamage(AttackSource::Player, unit->CurrentHealth(), false, false, nullptr);
    ASSERT_TRUE(RunUntil([&] { return Spawner("Water110/Wolf").CurrentEnemies().empty(); }, 3));

    PlaceOn("Fire1");
    ASSERT_FALSE(IsLoaded("Water110"));
    EXPECT_GT(Preferences::CountLetGo(), 0u);
    // A first return without any shift of the clock shows that the death was saved and that
    // loading alone does not refill the spawner.
    PlaceOn("Water110");
    EXPECT_TRUE(Spawner("Water110/Wolf").CurrentEnemies().empty()) << "loaded again, it is still dead";

    PlaceOn("Fire1");
    // The clock moves while the spawner is unloaded and cannot count. The respawn must therefore
    // be worked out from saved time when the island loads again.
    Clock::Shift(10 * Clock::minute);
    PlaceOn("Water110");
    EXPECT_EQ(Spawner("Water110/Wolf").CurrentEnemies().size(), 1u);
}

TEST_F(LargeLocationTest, AJourneyToAnIslandThatIsAwayLoadsItFirst) {
    // Marks the far teleport as built in the save. It has to be there before the relaunch, which
    // starts the game from that save.
    Preferences::SetString(std::string(ABuilding::BuildingSaveKey) + "tp_Fire125_0", "True");
    Relaunch();
    ASSERT_FALSE(IsLoaded("Fire125"));
    // The far teleport does not exist until its island is loaded, so this must come before the
    // lookup of Fire125/FirePipe.
    IslandReach::Instance()->Bring(IslandID("Fire125"));
    TeleportBuilding& home = *Get<TeleportBuilding>("Base1/HomePipe");
    TeleportBuilding& far = *Get<TeleportBuilding>("Fire125/FirePipe");
    home.SetDestinationTeleport(&far);
    home.Teleport();
    // The first wait sees the journey begin. Without it the second would pass at once, as the
    // teleport is no end point before the journey either.
    ASSERT_TRUE(RunUntil([&] { return far.IsEndPoint(); }, 5));
    ASSERT_TRUE(RunUntil([&] { return !far.IsEndPoint(); }, 5)) << "the journey ends";
    EXPECT_LT(glm::distance(Hero().Object().Position(), Middle("Fire125")), 15.f);
    EXPECT_FALSE(IsAwake("Base1/Boar1"));
}

TEST_F(LargeLocationTest, TheHeroComesBackAtTheLastBridgeOfAnIslandThatWasAwayMeanwhile) {
    PlaceOn("Fire128");
    Hero().SetLastBridge(Get<Bridge>("Fire128/ToBase129"));
    // The position is copied now, because the bridge goes with its island when the hero leaves. On
    // the return there is a new bridge object, and the hero must still come back at this spot.
    const Vec3 foot = Get<Bridge>("Fire128/ToBase129")->Object().Position();
    PlaceOn("Fire1");
    PlaceOn("Fire128");
    // No health left means death, and the two seconds cover the respawn at the bridge.
    Hero().SetCurrentHealth(0);
    Run(2);
    EXPECT_LT(glm::distance(Math::Flatten(Hero().Object().Position()), Math::Flatten(foot)), 1.f);
}

TEST_F(LargeLocationTest, APrestigeResetsTheKeysOfIslandsThatAreAway) {
    // With a relaunch in between, the new run has never loaded the island, so the reset can rely
    // only on the saved list.
    PrestigeAfterLeaving("Water110", true);
}

TEST_F(LargeLocationTest, APrestigeInTheRunThatLeftAnIslandResetsItsKeysThoughItsRegistrationsAreGone) {
    // Without a relaunch the same run had the island loaded once and let it go, so its objects are
    // no longer there to name their keys.
    PrestigeAfterLeaving("Water110", false);
}

TEST_F(LargeLocationTest, ASaveFromBeforeTheListsOfKeysHasEveryIslandOnceAndKeepsItsProgress) {
    PlaceOn("Water110");
    PlaceOn("Fire1");
    const std::string listed = ListedKeys("Water110");
    ASSERT_FALSE(listed.empty());
    // Removes the lists and the mark that they were made, but leaves the progress, which gives a
    // save as it was before there were lists.
    for (const std::string& list : Preferences::KeysStartingWith("keysof:"))
        Preferences::DeleteKey(list);
    Preferences::DeleteKey("keyslisted");

    Relaunch();
    // The hero has not been near Water110 since the relaunch, so an identical list can only come
    // from a start that loaded each island once.
    EXPECT_EQ(ListedKeys("Water110"), listed) << "every island was there at the start";
    EXPECT_TRUE(SavesManager::AreKeysListed());
    // After that one pass the islands far from the hero are let go again, and Fire1, where he was
    // left, stays.
    Run(5);
    EXPECT_FALSE(IsLoaded("Water110"));
    EXPECT_TRUE(IsLoaded("Fire1"));
}

TEST_F(LargeLocationTest, TheCompassLeadsToATaskOnAnIslandThatIsAwayAndItsFightCountsOnceItLoads) {
    // Marks the tasks before 09 as collected, in their order, so that the next start makes 09 the
    // current one. The loop stops there and leaves the later ones open.
    for (const Ref<ATaskObjective>& before : TasksManager::Instance()->Tasks()) {
        if (before->ID() == "09")
            break;
        Preferences::SetInt(std::string(ATaskObjective::CollectedSaveKey) + before->ID(), 1);
    }
    Relaunch();
    EXPECT_EQ(LogWatch::TakeErrors("Broken Quintara Heal"), 1) << "the age catches up with the tasks marked collected";
    const Ref<ATaskObjective> task = TasksManager::Instance()->GetCurrentTask();
    ASSERT_EQ(task->ID(), "09") << "the imps of Ember Isle";
    PlaceOn("Fire128");
    ASSERT_FALSE(IsLoaded("Fire1"));
    // A task has no target object while its island is away. The compass below must point there all
    // the same, so it cannot depend on that object.
    EXPECT_FALSE(task->WorldTarget());
    Run(1);
    ASSERT_TRUE(Object("Compass")->IsActive());
    // South is toward negative z. A forward z below -0.7 allows about 45 degrees to either side.
    EXPECT_LT(Object("Compass")->Forward().z, -0.7f) << "south, toward Ember Isle";

    PlaceOn("Fire1");
    ASSERT_TRUE(task->WorldTarget());
    EXPECT_EQ(task->WorldTarget()->Object().GetScene().Path(), "scenes/large/Fire1") << "the loaded one";
    // Each imp gets its full health as damage. The kills count only because the task has found the
    // spawner of the newly loaded island.
    for (const Ref<Enemy>& imp : Spawner("Fire1/Imps").CurrentEnemies())
        imp->GetDamage(AttackSource::Player, imp->CurrentHealth(), false, false, nullptr);
    EXPECT_TRUE(RunUntil([&] { return task->Progress() > 0; }, 3));
}

TEST_F(LargeLocationTest, TheCheckReadsTheLocationBelowTheTopOfItsFolderAndEachIslandThatItLoadsApart) {
    EngineTest::Relaunch();
    Assets::Override("scenes/large/Fire120.yaml", "- {name: Fire120, Cat: }");
    Checker::CheckAll();
    EXPECT_EQ(LogWatch::TakeErrors("scenes/large/Fire120.yaml:1: unknown component or key 'Cat'"), 1);
    // The map then misses the island, as it should.
    LogWatch::TakeErrors();
}

TEST_F(LargeLocationTest, ASearchKeepsToTheIslandsOnTheBridgesBetweenItsEndsAndToTheFirstOnesOfALongWay) {
    // Compares x and z only, with the edges counted as inside, so height plays no part. An island
    // counts as held when its middle lies in at least one of the parts.
    const auto holds = [](const std::vector<Bounds>& area, const std::string& island) {
        const Vec3 point = Middle(island);
        return std::ranges::any_of(area, [&](const Bounds& part) {
            return part.min.x <= point.x && point.x <= part.max.x && part.min.z <= point.z && point.z <= part.max.z;
        });
    };
    const IslandsMap& map = *IslandsMap::Instance();
    const std::vector<Bounds> way = map.WayBetween(Middle("Base101"), Middle("Fire102"));
    // The way runs along the bridges through these four. The islands below are side branches or
    // lie beyond the ends, and a search has no need of them.
    for (const char* island : {"Base101", "Fire101", "Base102", "Fire102"})
        EXPECT_TRUE(holds(way, island)) << island;
    for (const char* island : {"Water101", "Earth102", "Base103", "Fire1"})
        EXPECT_FALSE(holds(way, island)) << island;

    // The third argument limits how much of a long way is returned. Only its first islands are
    // given, so Fire101 is in and Base103 is already too far.
    const std::vector<Bounds> start = map.WayBetween(Middle("Base101"), Middle("Fire120"), 60);
    EXPECT_TRUE(holds(start, "Fire101"));
    EXPECT_FALSE(holds(start, "Base103"));

    // Out at sea no bridge leads: read as "anywhere", a search would flood all that lies between.
    const Vec3 sea = Middle("Base101") + Vec3(500, 0, 0);
    const std::vector<Bounds> toSea = map.WayBetween(Middle("Base101"), sea);
    EXPECT_TRUE(holds(toSea, "Base101"));
    EXPECT_FALSE(holds(toSea, "Fire101"));
    const std::vector<Bounds> fromSea = map.WayBetween(sea, Middle("Base101"));
    // Needed before the next check: holds is false for an empty list, so without this the test
    // would pass on no area at all.
    ASSERT_FALSE(fromSea.empty());
    EXPECT_FALSE(holds(fromSea, "Base101"));
}

} // namespace
