/*
 * Checks how groups of units appear, fall and return, and what of it survives closing the game.
 * The first half builds small scenes from text, kills units and moves the clock with Pass or
 * Relaunch, then compares who is alive, which signs are shown, what was paid and what was saved.
 * The second half boots a full location, where the first units are made over several frames behind
 * the loading screen, and watches that line frame by frame. The last two tests load no hero at
 * all: they look at the spawner configuration and at the errors reported for a scene that is wrong
 * on purpose.
 */
#include "app/App.h"
#include "engine/data/Checker.h"
#include "engine/data/Fields.h"
#include "engine/platform/Preferences.h"
#include "engine/scene/Scene.h"
#include "game/balance/estimates/IncomeEstimate.h"
#include "game/core/DataManager.h"
#include "game/core/locations/LocationsHandler.h"
#include "game/core/saves/SavesManager.h"
#include "game/hero/spawners/SpawnersConfig.h"
#include "game/hero/spawners/WorldManager.h"
#include "game/progression/research/ResearchesConfig.h"
#include "game/progression/squire/Squire.h"
#include "support/EnemyTest.h"
#include "support/GameTest.h"
#include "support/LogWatch.h"

namespace {

/// Met once the player has any Wood.
class HasWoodCondition : public AUnlockCondition {
public:
    static void Describe(Fields<HasWoodCondition>& fields);

    // The base class takes the id first; after that nothing is polled, as the condition completes
    // from within the event of the currency.
    void Initialize(const std::string& newId) override {
        AUnlockCondition::Initialize(newId);
        Bag::Instance()->CurrencyChanged.Subscribe(this, [this](Currency currency) {
            if (currency == Currency::Wood)
                Complete();
        });
    }
};

// The empty body means that the type has no settings of its own. Being registered is what lets a
// scene name it in unlockConditions.
REGISTER_TYPE(HasWoodCondition) {}

using SpawnerTest = EnemyTest;

TEST_F(SpawnerTest, UnitsReturnOneByOneAlsoWhileTheGameIsClosed) {
    // The delay is that of the whole group, so each of the three units takes 90 / 3 = 30 s to
    // return.
    Load(SpawnerAt("Pack", 9, "preset: Triple, delay: 90, zone: 2"));
    ASSERT_EQ(Alive("Pack"), 3);
    EXPECT_EQ(Unit("Pack")->MaxHealth(), 15);
    Kill("Pack");
    // Two units fall 20 s after the first, yet the first return is due 10 s later, not 30. With
    // the group gone the sign shows, and it disappears as soon as one unit is back.
    Pass(20 * Clock::second);
    Kill("Pack");
    Kill("Pack");
    EXPECT_TRUE(Object("Pack/Sign")->IsActive());
    Pass(10 * Clock::second);
    EXPECT_EQ(Alive("Pack"), 1) << "the wait began with the first death";
    EXPECT_FALSE(Object("Pack/Sign")->IsActive());

    // 40 s after the first death, between the returns at 30 s and 60 s. The next relaunch brings
    // it to 95 s, past the last one at 90 s.
    Relaunch(10 * Clock::second);
    EXPECT_EQ(Alive("Pack"), 1);
    Relaunch(55 * Clock::second);
    EXPECT_EQ(Alive("Pack"), 3);
    // The saves are found by the position of the spawner with two decimals, so moving a spawner or
    // changing this form loses what was stored under it.
    EXPECT_EQ(Preferences::GetInt("enemyCurrentCount, Spawn (0.00, 0.00, 9.00)"), 3);
    EXPECT_EQ(Preferences::GetString("(0.00, 0.00, 9.00) boss isKilledOnce"), "True");
}

TEST_F(SpawnerTest, NeitherAClockTurnedBackNorADamagedCountStallsIt) {
    Load(SpawnerAt("Boars", 9, "delay: 5"));
    Kill("Boars");
    // After the clock jumps back a day, the wait must run from the new time. Otherwise the unit
    // would stay away for that day as well.
    Pass(-Clock::day);
    Pass(15 * Clock::second);
    EXPECT_EQ(Alive("Boars"), 0) << "no wait is shorter than 20 s";
    // 20 s in all since the clock was turned back. The delay of 5 in the scene is raised to that
    // minimum.
    Pass(5 * Clock::second);
    EXPECT_EQ(Alive("Boars"), 1);

    // A saved count far beyond the size of the group is cut down to the one unit the group has.
    Preferences::SetInt("enemyCurrentCount, Spawn (0.00, 0.00, 9.00)", 2'000'000'000);
    Relaunch();
    EXPECT_EQ(Spawner("Boars").EnemyCurrentCount(), 1);
}

TEST_F(SpawnerTest, AGroupThatNeverReturnsKeepsItsSurvivorsAndAnnouncesItsEnd) {
    Load(SpawnerAt("Guards", 9, "count: 2", "doNotRespawn: true"));
    // One of two falls, and even an hour later only the survivor is there: the loss is kept and
    // not made good.
    Kill("Guards");
    Relaunch(Clock::hour);
    ASSERT_EQ(Alive("Guards"), 1);

    std::string heard;
    const auto listen = [&](auto& event, char letter) {
        // The letter is captured by value, as it is a parameter that ends with this call, while
        // the text is shared by all four listeners.
        event.Subscribe(Lifetime::OfRun(), [&heard, letter] { heard += letter; });
    };
    // Subscribed in the reverse of the expected order, so that the result shows the order in which
    // the events are raised. The unit is announced before the group, and each time the spawner's
    // own event before the common one.
    listen(*EnemySpawner::SpawnKilled, 'd');
    listen(Spawner("Guards").Killed, 'c');
    listen(*EnemySpawner::SpawnUnitKilled, 'b');
    listen(Spawner("Guards").UnitKilled, 'a');
    Kill("Guards");
    EXPECT_EQ(heard, "abcd");
    Pass(Clock::hour);
    EXPECT_EQ(Alive("Guards"), 0);
}

TEST_F(SpawnerTest, TheDailyCapHoldsUntilUtcMidnight) {
    // The boss may fall twice a day. The tree has an amount of -1, which must not stop it from
    // returning for every kill asked of it.
    Load(SpawnerAt("Boss", 9, "", "isSideBoss: true, sideBossDailyAmount: 2")
         + SpawnerAt("Tree", 4, "", "obstaclesDailyAmount: -1", "Obstacle"));
    const auto useUp = [&] {
        for (int i = 0; i < 2; ++i) {
            Kill("Boss");
            Kill("Tree");
            // A minute is enough for a unit to return, so after the second kill it is the cap, not
            // the delay, that keeps the boss away.
            Pass(Clock::minute);
        }
        EXPECT_EQ(Alive("Boss"), 0);
        EXPECT_TRUE(Object("Boss/ObstacleCap")->IsActive());
    };
    useUp();
    // Still the same day in UTC; the hour that follows crosses midnight and gives the boss its two
    // kills back.
    Relaunch(11 * Clock::hour);
    EXPECT_EQ(Alive("Boss"), 0);
    Pass(Clock::hour);
    useUp();
    Relaunch(Clock::day);
    useUp();
    // A refresh brings the boss back even with the cap of the day used up.
    Spawner("Boss").Refresh();
    Step();
    EXPECT_EQ(Alive("Boss"), 1);
}

TEST_F(SpawnerTest, BeatenObstaclesCountAsIncomeUnlessFakeAndTheSquireTakesThemOver) {
    Load(SpawnerAt("Tree", 4, "health: 1, reward: {Wood: 10}, delay: 30", "", "Obstacle")
         + SpawnerAt("Fake", -4, "reward: {Stone: 10}", "isFake: true", "Obstacle") + SpawnerAt("Boars", 10));
    EXPECT_FALSE(Balance::GDStuff::IsAnyObstacleWithRes(Currency::Wood));
    for (const char* name : {"Tree", "Fake", "Boars"})
        Kill(name);
    EXPECT_EQ(EnemySpawner::KilledObstacles->size(), 1u);
    Relaunch(Clock::hour);
    ASSERT_EQ(EnemySpawner::KilledObstacles->size(), 1u);
    // 10 Wood every 30 s makes 20 a minute. The fake obstacle and the boars are left out, and the
    // entry is the same after a restart.
    EXPECT_EQ((*EnemySpawner::KilledObstacles->begin())->incomePerMin[Currency::Wood], 20);
    EXPECT_TRUE(Balance::GDStuff::IsAnyObstacleWithRes(Currency::Wood));

    DataManager& data = *DataManager::Instance();
    // The first food income research brings the squire.
    data.researchesConfig->researches.At("bronze_food_income")->SetLevel(1);
    // The squire has only just arrived and has nothing to hand over yet.
    EXPECT_FALSE(Squire::Instance()->TrySquirePayout());
    Kill("Tree");
    // Four times the delay of the tree, but it stays away now, because the squire collects in its
    // place and shows his icon there.
    Pass(2 * Clock::minute);
    EXPECT_EQ(Alive("Tree"), 0);
    EXPECT_TRUE(Object("Tree/SquireIcon")->IsActive());
    EXPECT_TRUE(Squire::Instance()->TrySquirePayout());
    // The first payout took everything, so a second one straight after it finds nothing.
    EXPECT_FALSE(Squire::Instance()->TrySquirePayout());
    // Two kills by hand give 10 each, and the squire's 2 minutes at 20 a minute give 40.
    EXPECT_EQ(Owned(Currency::Wood), 10 + 10 + 40);
}

TEST_F(SpawnerTest, ABeatenObstacleThatIsNotLoadedStillCountsAsIncomeUntilAPrestige) {
    const std::string boars = SpawnerAt("Boars", 10);
    Load(SpawnerAt("Tree", 4, "health: 1, reward: {Wood: 10}, delay: 30", "", "Obstacle") + boars);
    Kill("Tree");
    // Its island goes out of reach, and the next start leaves it away.
    Object("Tree")->Destroy();
    Step();
    EXPECT_EQ(EnemySpawner::KilledObstacles->size(), 1u);
    // The relaunch of the base class is used, so that the test can choose the next scene itself:
    // the boars, without the tree.
    EngineTest::Relaunch(Clock::hour);
    Load(boars);
    ASSERT_EQ(EnemySpawner::KilledObstacles->size(), 1u);
    // With no tree in the scene, its name, kind and income can only come from the saves.
    const ObstacleIncome& tree = **EnemySpawner::KilledObstacles->begin();
    EXPECT_EQ(tree.name, "Tree");
    EXPECT_TRUE(tree.isObstacle);
    EXPECT_EQ(tree.incomePerMin[Currency::Wood], 20);

    // Clearing the saves that do not outlast a prestige must take the record with it, and it must
    // not come back at the next start.
    SavesManager::Instance()->DeleteAllUnpersistent(Scenes::Active());
    EngineTest::Relaunch();
    Load(boars);
    EXPECT_EQ(EnemySpawner::KilledObstacles->size(), 0u);
}

TEST_F(SpawnerTest, APausedOneLeavesNothingBehindAndALockedOneWaits) {
    Load(SpawnerAt("Pack", 9, "count: 2")
         + SpawnerAt("Locked", -7, "", "isLocked: true, unlockConditions: [HasWoodCondition]"));
    // Only the two of the pack are counted, as the locked group has made nobody.
    EXPECT_EQ(WorldManager::Instance()->VisibleEnemies().size(), 2u);
    Spawner("Pack").PauseSpawning();
    EXPECT_TRUE(WorldManager::Instance()->VisibleEnemies().empty());
    Pass(Clock::hour);
    EXPECT_EQ(Alive("Pack") + Alive("Locked"), 0);

    // The pack is back with both its units at once after the pause, while the other group opens on
    // its first Wood and stays open after a relaunch.
    Spawner("Pack").ResumeSpawning();
    Bag::Instance()->AddCurrency(Currency::Wood, 1);
    Step();
    EXPECT_EQ(Alive("Pack"), 2);
    EXPECT_EQ(Alive("Locked"), 1);
    Relaunch();
    EXPECT_EQ(Alive("Locked"), 1);
}

TEST_F(SpawnerTest, APatrolWalksItsRouteInFormation) {
    Load(SpawnerAt("Patrol", 6, "count: 2, zone: 1",
                   "isPatrollingGroup: true, groupOffsets: [[-1, 0, 0], [1, 0, 0]], patrollingWaypoints: [/Far, /Near]")
         + "- {name: Far, position: [0, 0, 12]}\n- {name: Near, position: [0, 0, 7]}\n");
    const Ref<Enemy> left = Unit("Patrol");
    const auto restsAt = [&](Vec3 place) {
        return RunUntil([&] { return left->State() == EnemyState::Idle; }, 12)
               && glm::distance(left->Object().Position(), place) < 1;
    };
    // The unit has the offset -1, so on the way out to Far it walks at x = -1. On the way back the
    // formation turns with its heading, and the same unit arrives at x = 1.
    EXPECT_TRUE(restsAt({-1, 0, 11.5f}));
    // It must be seen setting off first, or the next check would take the rest it is still having
    // for the one at the other end.
    ASSERT_TRUE(RunUntil([&] { return left->State() == EnemyState::FreePatrolling; }));
    EXPECT_TRUE(restsAt({1, 0, 7.5f}));
}

TEST_F(SpawnerTest, WaterGroupsPayWoodAndLeaveAHeroOnFootAlone) {
    Load(SpawnerAt("Sharks", 1, "zone: 0", "isWaterEnemy: true"));
    // The shark stands one step away for 3 s, so only its being a water enemy spares the hero.
    Run(3);
    EXPECT_EQ(Hero().CurrentHealth(), 100);
    Kill("Sharks");
    EXPECT_EQ(Owned(Currency::Wood), 3);
    // Wood is paid, but a water group is no obstacle and so brings no income.
    EXPECT_EQ(EnemySpawner::KilledObstacles->size(), 0u);
}

TEST_F(SpawnerTest, TheDifficultyComparesHitsNeededWithSecondsSurvived) {
    Load(SpawnerAt("Boars", 12, "damage: 5"));
    SetStat(StatType::CritChance, 0);
    // The hero deals 10 a hit and lasts 20 s.
    const std::tuple<double, const char*, const char*> cases[] = {
        {99, "Easy", "00EC18"},    {100, "Easy", "AAFF00"},       {150, "Medium", "FFFF00"},
        {200, "Medium", "FFC800"}, {201, "Impossible", "FF0000"},
    };
    // 100 health needs 10 hits, half of the 20 s the hero lasts, and 200 needs 20, exactly as
    // many. The cases lie on these borders and just beside them: 200 is still Medium, 201 is
    // already Impossible.
    for (const auto& [health, label, color] : cases) {
        Spawner("Boars").health = health;
        std::string name;
        EXPECT_EQ(Spawner("Boars").ChooseTypeColor(name).ToHex(), color) << health;
        EXPECT_EQ(name, label) << health;
    }
    SetStat(StatType::CritChance, 20);
    SetStat(StatType::CritDamage, 200);
    // A fifth of the hits now do double damage, so a hit does 10 x 0.8 + 20 x 0.2 = 12 on average.
    // These healths lie above 201, yet they get colours of their own instead of the one for
    // Impossible.
    for (const auto& [health, color] : {std::pair(230, "EDA500"), std::pair(250, "FF6E00"), std::pair(310, "F03C00")}) {
        Spawner("Boars").health = health;
        std::string name;
        EXPECT_EQ(Spawner("Boars").ChooseTypeColor(name).ToHex(), color) << health;
    }
}

/// The first location, whose spawners start behind its loading screen.
class SpawnerLocationTest : public GameTest {
protected:
    static std::vector<Ref<EnemySpawner>> Spawners() {
        std::vector<Ref<EnemySpawner>> all;
        // An island that is not in the scene is skipped, and inactive spawners are included, so
        // the list also holds those that have made nobody yet.
        for (const char* island : {"Base1", "Homestead1", "Fire1", "Water1", "Earth1"})
            if (const Ref<SceneObject> root = Scenes::FindObject(island))
                for (const Ref<EnemySpawner>& spawner : root->GetAllInChildren<EnemySpawner>(Search::IncludeInactive))
                    all.push_back(spawner);
        return all;
    }
    // Counts the units that exist now; the difference between two calls is what a frame has made.
    static int Units() {
        int units = 0;
        for (const Ref<EnemySpawner>& spawner : Spawners())
            units += static_cast<int>(spawner->CurrentEnemies().size());
        return units;
    }
};

TEST_F(SpawnerLocationTest, ItsFirstUnitsComeAFewAFrameWithAllThatTheTimeAwayOwes) {
    ASSERT_TRUE(RunUntil(EnemySpawner::AreFirstUnitsMade));
    const Ref<Enemy> boar = Get<EnemySpawner>("Base1/Boar1")->CurrentEnemies().at(0);
    // Damage equal to its whole health fells the boar. The reference turns empty once its object
    // is gone, which is what the next line waits for.
    boar->GetDamage(AttackSource::Player, boar->CurrentHealth(), false, false, nullptr);
    ASSERT_TRUE(RunUntil([&] { return !boar; }, 2));

    EngineTest::Relaunch(Clock::hour);
    App::Boot();
    int mostInAFrame = 0;
    // Runs until the screen is up and all first units are made, whichever comes later. The limit
    // of 300 frames turns a line that never ends into a failure.
    for (int frames = 0, before = 0; !App::IsReady() || !EnemySpawner::AreFirstUnitsMade(); ++frames) {
        ASSERT_LT(frames, 300);
        Step();
        // The frame that lifts the screen makes what its hold has left.
        if (!App::IsReady())
            mostInAFrame = std::max(mostInAFrame, Units() - before);
        before = Units();
    }
    // Two a frame behind the screen, but for the rest of a group that one of them begins.
    EXPECT_LE(mostInAFrame, 4);
    // The boar killed before the hour away has to be among the first units again.
    EXPECT_EQ(Get<EnemySpawner>("Base1/Boar1")->CurrentEnemies().size(), 1u);
    for (const Ref<EnemySpawner>& spawner : Spawners())
        EXPECT_EQ(std::ssize(spawner->CurrentEnemies()), spawner->EnemyCurrentCount()) << spawner->Object().Path();
}

TEST_F(SpawnerLocationTest, OnePausedAndResumedWhileItsFirstUnitsWaitMakesNoMoreThanItsCount) {
    EngineTest::Relaunch();
    App::Boot();
    Ref<EnemySpawner> waiting;
    for (int frames = 0; !waiting; ++frames) {
        ASSERT_LT(frames, 300);
        // The loop needs to catch a spawner between its unlocking and its first unit, so it looks
        // after every single frame and keeps the first one found.
        Step();
        for (const Ref<EnemySpawner>& spawner : Spawners())
            if (!waiting && spawner->IsUnlocked() && spawner->CurrentEnemies().empty()
                && !EnemySpawner::AreFirstUnitsMade())
                waiting = spawner;
    }
    // Resuming asks for units while the first request may still be in line. Only one of the two
    // may be served, or the group would end up larger than its count.
    waiting->PauseSpawning();
    waiting->ResumeSpawning();
    ASSERT_TRUE(RunUntil(EnemySpawner::AreFirstUnitsMade));
    Step();
    EXPECT_LE(std::ssize(waiting->CurrentEnemies()), waiting->EnemyCurrentCount()) << waiting->Object().Path();
}

TEST_F(SpawnerLocationTest, TheLoadingScreenLiftsOnlyOnceTheFirstUnitsExistAlsoAfterAPrestige) {
    // A slow phone's frames, so that the screen's 0.3 s hold ends long before the line of first units would.
    constexpr float slowFrame = 0.1f;
    const auto expectCoveredWhileOwed = [&] {
        bool wasLiftedWithUnitsOwed = false;
        for (int frames = 0; !App::IsReady(); ++frames) {
            ASSERT_LT(frames, 300);
            // Asked before the step, because the same step can make the last units and lift the
            // screen. Afterwards it could no longer be told that they were owed when the frame
            // began.
            const bool wasOwed = !EnemySpawner::AreFirstUnitsMade();
            Step(1, slowFrame);
            wasLiftedWithUnitsOwed |= wasOwed && App::IsReady();
            if (!EnemySpawner::AreFirstUnitsMade()) {
                EXPECT_TRUE(Object("LoadingScreen")->IsActive()) << frames;
                EXPECT_FALSE(App::IsReady()) << frames;
            }
        }
        // Without such a frame the screen would not have had to finish the line itself, and the
        // checks above would prove nothing.
        EXPECT_TRUE(wasLiftedWithUnitsOwed) << "the units would have come in time anyway";
        EXPECT_FALSE(Object("LoadingScreen")->IsActive());
        for (const Ref<EnemySpawner>& spawner : Scenes::FindAll<EnemySpawner>(Search::IncludeInactive))
            EXPECT_EQ(std::ssize(spawner->CurrentEnemies()), spawner->EnemyCurrentCount()) << spawner->Object().Path();
    };
    EngineTest::Relaunch();
    App::Boot();
    expectCoveredWhileOwed();
    LocationsHandler::Instance()->LoadNext();
    // The screen must be there at once, before a single frame of the new location has run.
    EXPECT_TRUE(Object("LoadingScreen")->IsActive());
    expectCoveredWhileOwed();
    EXPECT_EQ(Scenes::Active()->Path(), "scenes/Location2");
}

using SpawnerAssetsTest = EngineTest;

TEST_F(SpawnerAssetsTest, TheConfigurationServesEveryElementAndIsland) {
    const Asset<SpawnersConfig> config("data/SpawnersConfig");
    for (const ElementType element : EnumValues<ElementType>())
        if (element < ElementType::Error)
            EXPECT_TRUE(config->GetEnemiesSetup(element).bigEnemy);
    for (int i = 0; i < 500; ++i)
        EXPECT_NO_THROW(config->GetEnemyStatsPreset(i % 3, i % 10, 1));
    EXPECT_EQ(config->GetBossStatsPreset()->presetType, EnemyStatsPresetType::Boss);
}

TEST_F(SpawnerAssetsTest, TheCheckFindsSpawnersThatCannotWork) {
    // A and C share one place in the world, as the child's offset adds up to (1, 0, 1), and the
    // saves of a spawner go by its position. D is an obstacle with nothing else set, E has a
    // prefab and a reward but no delay, and F is a patrol with a single offset and no waypoints.
    AddAsset("scenes/Faulty", R"(
- {name: A, prefab: prefabs/spawners/Spawner, position: [1, 0, 1]}
- {name: B, position: [1, 0, 0], children: [{name: C, prefab: prefabs/spawners/Spawner, position: [0, 0, 1]}]}
- {name: D, prefab: prefabs/spawners/Spawner, position: [2, 0, 0], EnemySpawner: {isObstacle: true}}
- {name: E, position: [3, 0, 0], EnemySpawner: {enemyPrefab: prefabs/enemies/Tree, isObstacle: true, reward: {Wood: 1}}}
- {name: F, prefab: prefabs/spawners/Spawner, with: {preset: Duo}, EnemySpawner: {isPatrollingGroup: true, groupOffsets: [[0, 0, 0]]}}
)");
    Checker::CheckAll();
    EXPECT_EQ(LogWatch::TakeErrors("spawner position"), 1);
    EXPECT_EQ(LogWatch::TakeErrors("an obstacle needs"), 2);
    EXPECT_EQ(LogWatch::TakeErrors("a patrol"), 2);
    EXPECT_EQ(LogWatch::TakeErrors("spawnDelay"), 1);
}

} // namespace
