/*
 * Follows a goblin that walks its waypoints, flees from the hero, pays gold when caught and
 * returns after a delay. The hero is placed at a fixed distance each frame, so the length of a
 * chase is counted in frames, thirty to a second. Waiting times are crossed by shifting the clock
 * or relaunching. The first tests use a goblin placed directly in the location, while the island
 * tests add a guard that must fall first and the hero's current zone.
 */
#include "engine/navigation/NavAgent.h"
#include "engine/navigation/Navigation.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/Graphics.h"
#include "game/economy/inventory/Inventory.h"
#include "game/hero/enemies/Enemy.h"
#include "game/hero/goblins/GoblinHandler.h"
#include "game/hero/goblins/GreedyGoblin.h"
#include "game/hero/spawners/EnemySpawner.h"
#include "game/world/goblins/GoblinSpawner.h"
#include "game/world/islands/PlayerZoneTracker.h"
#include "support/HeroTest.h"

using enum GreedyGoblin::GoblinState;
using testing::ElementsAre;

namespace {

class Goblin : public HeroTest {
protected:
    void LoadGoblin(std::string_view waypoints) {
        // Doubled braces come out as single ones after formatting. The waypoints are offsets from
        // the goblin's place, so [7, 0, 7] lies at z = 22.
        LoadLocation(fmt::format("- {{name: Goblin, prefab: prefabs/goblins/Goblin, position: [0, 0, 15], with: "
                                 "{{gold: 70, waypoints: {}}}}}",
                                 waypoints));
        AwaitState(Patrolling);
    }
    void AwaitState(GreedyGoblin::GoblinState state, double seconds = 5) {
        // Being out is tested before the state is read. A failed assertion leaves this helper and
        // not the test that called it.
        ASSERT_TRUE(RunUntil([&] { return IsOut() && Runner().State() == state; }, seconds)) << EnumName(state);
    }
    /// Keeps the hero that far south of it.
    void Follow(float distance, int frames) {
        for (int i = 0; i < frames; ++i) {
            // He is placed afresh each frame because the goblin moves; a single placement would
            // let the distance grow.
            Hero().PlaceAt(Position() - distance * Math::forward);
            Step();
        }
    }

    static GreedyGoblin& Runner() { return *Get<GreedyGoblin>("Runner"); }
    static NavAgent& Agent() { return *Get<NavAgent>("Runner"); }
    static Vec3 Position() { return Runner().Object().Position(); }
    static bool IsOut() { return Runner().Object().IsActive(); }
    static double Gold() { return Inventory::Instance()->GetCurrency(KorvCurrencies::Gold); }
};

TEST_F(Goblin, WalksItsWaypointsInACircleWhateverTheirOrder) {
    LoadGoblin("[[7, 0, 7], [-7, 0, -5], [7, 0, -5], [-7, 0, 7]]");
    std::vector<std::string> corners;
    ASSERT_TRUE(RunUntil(
        [&] {
            const Vec3 goal = Agent().Destination();
            // The goblin's place at z = 15 is the centre, so the signs of both offsets name the
            // corner.
            const std::string corner = std::string(goal.z > 15 ? "N" : "S") + (goal.x > 0 ? "E" : "W");
            // The goal is read again and again on the way, so a corner is noted only when it
            // differs from the last one.
            if (corners.empty() || corners.back() != corner)
                corners.push_back(corner);
            return corners.size() == 6;
        },
        30));
    // The waypoints are listed as NE, SW, SE, NW but walked clockwise. Six entries cover one full
    // round and the start of the next.
    EXPECT_THAT(corners, ElementsAre("SW", "NW", "NE", "SE", "SW", "NW"));
}

TEST_F(Goblin, PatrolsOnTheGroundBesideAWaypointNotOnARockTopNoWayClimbs) {
    // The rock is 3 high and centred at 1.5, so its top lies at 3 and its near side at x = 1,
    // close to the waypoint at (0, 0, 20).
    LoadLocation("- {name: Rock, position: [2.5, 1.5, 20], BoxCollider: {size: [3, 3, 6]}, NavGround: }\n"
                 "- {name: Goblin, prefab: prefabs/goblins/Goblin, position: [0, 0, 15], with: "
                 "{gold: 70, waypoints: [[0, 0, 5], [0, 0, -5]]}}");
    AwaitState(Patrolling);
    int goals = 0;
    Vec3 last{};
    ASSERT_TRUE(RunUntil(
        [&] {
            const Vec3 goal = Agent().Destination();
            if (goal != last) {
                last = goal;
                ++goals;
                // Ground level passes and the rock's top at 3 fails. Two dozen goals are sampled,
                // so that one lucky choice does not settle the test.
                EXPECT_LT(Navigation::NearestPoint(goal, Navigation::snapRadius).value().y, 0.5f) << goals;
            }
            return goals == 24;
        },
        120));
}

TEST_F(Goblin, FleesSlowerThanTheHeroRestsWhenSafeAndDodgesPastAtAnEdge) {
    LoadGoblin("[]");
    const double heroSpeed = Hero().StatValue(StatType::MoveSpeed);
    Follow(4, 30);
    EXPECT_EQ(Runner().State(), Fleeing);
    // Thirty frames are one second, in which it covers nine tenths of the hero's speed.
    EXPECT_NEAR(Position().z, 15 + 0.9 * heroSpeed, 0.2);
    AwaitState(Patrolling);

    Agent().Warp({0, 0, 29});
    // The hero stands 3.5 south of it and the edge is close to the north, so running straight away
    // is no way out.
    Hero().PlaceAt({0, 0, 25.5});
    AwaitState(Cornered, 1);
    Step();
    EXPECT_NEAR(Agent().Speed(), 2 * heroSpeed * 0.9, 0.3);
    // Getting away means having moved more than 2 sideways and back from the edge.
    EXPECT_TRUE(RunUntil([] { return std::abs(Position().x) > 2 && Position().z < 28; }, 2));
}

TEST_F(Goblin, ACatchAddsUpPaysOnceAndBringsAFreshGoblinThreeMinutesLater) {
    LoadGoblin("[[0, 0, -30]]");
    const double before = Gold();
    Follow(1, 30);
    Follow(8, 30);
    // One second close by fills half the gauge, and the second spent 8 away has taken nothing from
    // it.
    EXPECT_NEAR(Get<Image>("Gauge")->FillAmount(), 0.5, 0.02);
    // Sixty close frames are needed in all. With 30 done, 32 more complete the catch with two to
    // spare.
    Follow(1, 32);
    EXPECT_EQ(Runner().State(), Death);
    Run(5);
    EXPECT_FALSE(IsOut());
    EXPECT_EQ(Gold(), before + 70);

    Clock::Shift(3 * Clock::minute);
    AwaitState(Patrolling);
    EXPECT_EQ(Get<Image>("Gauge")->FillAmount(), 0);
    Follow(1, 62);
    Run(1);
    EXPECT_EQ(Gold(), before + 140);

    // With the second before and the five after, about 176 of the 180 seconds have passed. The
    // goblin is still away, then appears within the next 8.
    Relaunch(170 * Clock::second);
    Run(5);
    EXPECT_FALSE(IsOut());
    AwaitState(Spawn, 8);
}

TEST_F(Goblin, LeavesTenSecondsAfterTheHeroHasGoneElsewhere) {
    LoadGoblin("[]");
    EXPECT_TRUE(Get<GoblinHandler>("Goblin")->IsPlayerOnAvailableIsland());
    Get<GoblinHandler>("Goblin")->OnZoneChanged();
    // Still there after 9.5 seconds and gone within one more, so the limit of ten lies between the
    // two checks.
    EXPECT_FALSE(RunUntil([] { return !IsOut(); }, 9.5));
    EXPECT_TRUE(RunUntil([] { return !IsOut(); }, 1));
}

/// An island's goblin, let out by the fall of the guard beside it.
class IslandGoblin : public Goblin {
protected:
    /// With the hero on Base1.
    void LoadOn(std::string_view island) {
        // The zone is stored before the location loads, so the hero is already on Base1 when the
        // spawner starts.
        Preferences::SetString(PlayerZoneTracker::ZoneSaveKey, "Base1");
        LoadLocation(fmt::format(
            "- {{name: Guard, prefab: prefabs/spawners/Spawner, position: [3, 0, 5], with: {{health: 5}}}}\n"
            "- {{name: Goblin, prefab: prefabs/goblins/GoblinSpawner, position: [0, 0, 15], with: "
            "{{island: {}, spawner: Guard, delay: 100, gold: 70, waypoints: [[0, 0, -30]]}}}}",
            island));
        Run(2);
    }
    static GoblinSpawner& Spot() { return *Get<GoblinSpawner>("Goblin"); }
    static void FellGuard() {
        // This is a copy, so the spawner's own list may change while the units fall.
        const auto units = Get<EnemySpawner>("Guard")->CurrentEnemies();
        // Without this check a guard that has not spawned yet would pass for one that was felled.
        ASSERT_THAT(units, testing::Not(testing::IsEmpty()));
        for (const Ref<Enemy>& unit : units)
            unit->GetDamage(AttackSource::Player, unit->CurrentHealth(), false, false, nullptr);
    }
    static float Filled() { return Get<Image>("Goblin/Respawn/Board/Body/Wait/Fill")->FillAmount(); }
};

TEST_F(IslandGoblin, ComesOutAfterItsGuardFallsAndAgainAfterItsDelayAlsoAcrossARestart) {
    LoadOn("Base1");
    Run(3);
    EXPECT_FALSE(IsOut()) << "its guard stands";
    FellGuard();
    ASSERT_TRUE(RunUntil([] { return IsOut(); }, 3)) << "never caught, it is due at once";
    EXPECT_TRUE(Spot().IsActivated());

    const double before = Gold();
    AwaitState(Patrolling);
    Follow(1, 62);
    Run(2);
    EXPECT_FALSE(IsOut());
    EXPECT_EQ(Gold(), before + 70);
    EXPECT_TRUE(Object("Goblin/Respawn")->IsActive()) << "its bubble fills while it is away";
    Clock::Shift(50 * Clock::second);
    Run(0.1);
    // The delay is 100 seconds. Two seconds since the catch plus the 50 shifted give a fill of
    // about 0.52.
    EXPECT_NEAR(Filled(), 0.52, 0.02) << "fifty seconds and the few of the catch";

    Relaunch(40 * Clock::second);
    Run(3);
    EXPECT_FALSE(IsOut());
    EXPECT_NEAR(Filled(), 0.93, 0.03) << "the time away counts";
    // About 95 seconds have passed by now, so ten more complete the delay.
    Clock::Shift(10 * Clock::second);
    EXPECT_TRUE(RunUntil([] { return IsOut(); }, 2));
    EXPECT_FALSE(Object("Goblin/Respawn")->IsActive());
}

TEST_F(IslandGoblin, StaysAwayWhileTheHeroIsOnAnotherIsland) {
    LoadOn("Fire1");
    FellGuard();
    Run(5);
    EXPECT_TRUE(Spot().IsActivated());
    // The guard's fall has activated the spot, but the hero's zone is Base1 while the goblin
    // belongs to Fire1.
    EXPECT_FALSE(Spot().IsPlayerOnAvailableIsland());
    EXPECT_FALSE(IsOut());
    EXPECT_EQ(Filled(), 1) << "due, and waiting for the hero";
}

} // namespace
