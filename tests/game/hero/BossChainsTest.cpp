/*
 * Plays chains whose bosses stand up one after another, and checks who stands, what is granted and
 * what the save holds. Standing lists the live units by spawner, Slay kills one and Pass moves the
 * clock on; the tests then question the emblem manager, the texts on the sign and the preferences.
 * The save keys contain the chain's position with two decimals, so positions in scenes and keys
 * have to match. EmblemBossID counts from zero while the spawners' names count from one, so {Fire,
 * 2} means Boss3.
 */
#include "game/hero/bosses/BossChains.h"

#include "engine/platform/Preferences.h"
#include "engine/ui/Graphics.h"
#include "game/economy/inventory/Inventory.h"
#include "game/economy/loot/DropManager.h"
#include "game/hero/bosses/EmblemBossManager.h"
#include "game/hero/bosses/NotEnoughEmblemWindow.h"
#include "game/hero/enemies/Enemy.h"
#include "game/hero/spawners/EnemySpawner.h"
#include "game/progression/tasks/TasksManager.h"
#include "support/HeroTest.h"
#include "support/Interface.h"
#include "support/WindowSample.h"

using enum ElementType;
using testing::ElementsAre;
using testing::EndsWith;
using testing::HasSubstr;
using testing::IsEmpty;

WINDOW_SAMPLE(NotEnoughEmblemWindow, One) {
    window.SetData(EmblemBossID{Fire, 2});
}

WINDOW_SAMPLE(NotEnoughEmblemWindow, Several) {
    // With ten bosses to a chain, 9 is the last index and 0 the first, so both ends are on show.
    window.SetData({{Fire, 2}, {Water, 9}, {Wind, 0}});
}

namespace {

// The position is part of the key in the preferences: [0, 0, 7] is read back as (0.00, 0.00,
// 7.00).
constexpr const char* emblemChain = "- {name: Chain, prefab: prefabs/bosses/EmblemChain, position: [0, 0, 7]}";
constexpr const char* obstacleChain = "- {name: Chain, prefab: prefabs/bosses/ObstacleChain, position: [0, 0, 6]}";

class BossChains : public HeroTest {
protected:
    /// The spawner of each live unit.
    static std::vector<std::string> Standing() {
        std::vector<std::string> names;
        // A spawner's name goes in once for each of its live enemies, so an empty spawner adds
        // nothing and one with two would appear twice.
        for (const Ref<EnemySpawner>& spawner : Object("Chain")->GetAllInChildren<EnemySpawner>())
            names.insert(names.end(), spawner->CurrentEnemies().size(), spawner->Object().Name());
        return names;
    }
    void Slay(std::string_view name) {
        const Ref<EnemySpawner> spawner = Get<EnemySpawner>(name);
        Run(1);
        spawner->CurrentEnemies().at(0)->SetCurrentHealth(0);
        // Waits until the spawner has let go of the body, so that Standing no longer counts him
        // when this returns.
        ASSERT_TRUE(RunUntil([&] { return spawner->CurrentEnemies().empty(); }));
    }
    void Pass(Ticks span) {
        // The clock only jumps; the two steps afterwards let the chain act on the new time.
        Clock::Shift(span);
        Step(2);
    }
    static std::string TextOf(std::string_view path) { return Get<Label>(path)->Text(); }
    static EmblemBossManager& Manager() { return *EmblemBossManager::Instance(); }
};

TEST_F(BossChains, ABossThatTheHeroBeatsGivesAnEmblemAndHandsItsClockOn) {
    LoadLocation(emblemChain);
    EXPECT_THAT(Standing(), ElementsAre("Boss1"));
    EXPECT_FALSE(Manager().IsBossDefeated({Fire, 0}));
    SetStat(StatType::Attack, 1000);
    SteerTo(Vec3(0, 0, 5));
    ASSERT_TRUE(RunUntil([] { return Manager().IsBossDefeated({Fire, 0}); }));

    EXPECT_EQ(Inventory::Instance()->GetCurrency(KorvCurrencies::FireEmblem), 1);
    EXPECT_TRUE(DropManager::Instance()->IsElementalCoinDropOpen(Fire));
    EXPECT_FALSE(DropManager::Instance()->IsElementalCoinDropOpen(Water));
    EXPECT_EQ(TextOf("Count"), "<sprite=\"FireEmblem\" index=0> 1/10");
    EXPECT_EQ(Preferences::GetInt("emblembossesindex_(0.00, 0.00, 7.00)"), 1);

    // The wait for the next boss runs on while the game is closed: 15 seconds are too few, and
    // with 5 more Boss2 stands.
    Relaunch(15 * Clock::second);
    EXPECT_THAT(Standing(), IsEmpty());
    Pass(5 * Clock::second);
    EXPECT_THAT(Standing(), ElementsAre("Boss2"));
    EXPECT_EQ(Manager().CurrentBossSpawner(Fire), Get<EnemySpawner>("Boss2"));
    // The counter shows the bosses beaten against the number needed, which is the index plus one:
    // one of three for index 2.
    EXPECT_EQ(Manager().GetCounterText({Fire, 2}), "<sprite=\"FireEmblem\" index=0> 1/3");
    // A list counts as defeated only if all its bosses are. Index 0 has fallen here and index 1
    // has not, so the answer is no.
    EXPECT_FALSE(Manager().IsBossDefeated({{Fire, 0}, {Fire, 1}}));
    EXPECT_FALSE(Manager().IsBossDefeated({Water, 0})) << "it has no chain here";
}

TEST_F(BossChains, AFinishedChainStaysEmptyEvenIfItsSavedPlaceIsBeyondItsEnd) {
    LoadLocation(emblemChain);
    Get<EmblemBosses>("Chain")->CheatDefeatAllBosses();
    EXPECT_EQ(Inventory::Instance()->GetCurrency(KorvCurrencies::FireEmblem), 10);
    EXPECT_THAT(TextOf("Count"), EndsWith("10/10"));
    EXPECT_EQ(TextOf("Coins/Next") + TextOf("Doubloons/Next"), "");

    // The chain has ten bosses, so 77 lies far beyond its end. It must neither bring anyone back
    // after a day nor make index 10, which does not exist, count as defeated.
    Preferences::SetInt("emblembossesindex_(0.00, 0.00, 7.00)", 77);
    Relaunch(Clock::day);
    Run(1);
    EXPECT_THAT(Standing(), IsEmpty());
    EXPECT_TRUE(Manager().IsBossDefeated({Fire, 9}));
    EXPECT_FALSE(Manager().IsBossDefeated({Fire, 10}));
    EXPECT_FALSE(Manager().CurrentBossSpawner(Fire));
}

// A task added for a chain's boss who fell before it came is done when it comes up, as he never stands again; one
// for a boss still to come waits for him.
TEST_F(BossChains, ATaskForABossWhoFellBeforeItCameIsDone) {
    // Two bosses are down before the scene loads, so Boss2 of the first task has already fallen
    // and Boss3 of the second is next.
    Preferences::SetInt("emblembossesindex_(0.00, 0.00, 7.00)", 2);
    LoadLocation(fmt::format(R"({}
- name: Tasks
  prefab: prefabs/tasks/Chain
  TasksManager:
    tasks:
      "01": {{type: KillSpawnTaskObjective, enemySpawners: [Chain/Boss2], reward: {{type: CoinsReward, amount: 1}}}}
      "02": {{type: KillSpawnTaskObjective, enemySpawners: [Chain/Boss3], reward: {{type: CoinsReward, amount: 1}}}}
)",
                             emblemChain));
    Run(0.5);
    EXPECT_TRUE(TasksManager::Instance()->GetCurrentTask()->IsFinished()) << "the current one, as the chain starts";
    const Ref<ATaskObjective> later = TasksManager::Instance()->FindTask("02");
    later->OnActivate(); // as it comes up
    EXPECT_FALSE(later->IsFinished());
}

TEST_F(BossChains, AChainThatIsNotLoadedAnswersFromTheMapAndTheSave) {
    AddAsset("data/maps/Far", R"(type: LocationMap
islands:
  Fire1: {middle: [0, 90], radii: [9, 9], emblems: {Fire: {first: [0, 0, 94.5], bosses: 4}}}
)");
    // The key is built from the map's first position, 94.5 written as 94.50, since no chain object
    // is in the scene.
    Preferences::SetInt("emblembossesindex_(0.00, 0.00, 94.50)", 3);
    LoadLocation("- {name: IslandsMap, IslandsMap: {map: data/maps/Far}}");
    EXPECT_TRUE(Manager().IsBossDefeated({{Fire, 0}, {Fire, 2}}));
    EXPECT_FALSE(Manager().IsBossDefeated({Fire, 3}));
    // Index 4 asks for five bosses although this chain has four; the text shows the five all the
    // same.
    EXPECT_EQ(Manager().GetCounterText({Fire, 4}), "<sprite=\"FireEmblem\" index=0> 3/5");
    EXPECT_FALSE(Manager().IsBossDefeated({Water, 0})) << "it has no chain here";

    Preferences::SetInt("emblembossesindex_(0.00, 0.00, 94.50)", 9);
    EXPECT_EQ(Manager().GetDefeatedEmblemBossAmount(Fire), 4) << "no more than the chain has";
}

// A save made before the chain was moved holds it at its old place: it goes along, bosses' kills and all, and once
// the chain has a place of its own in the save nothing is moved again.
TEST_F(BossChains, AMovedChainTakesItsSaveAlongOnce) {
    AddAsset("data/maps/Moved", R"(type: LocationMap
islands:
  Fire1: {middle: [0, 0], radii: [12, 12], emblems: {Fire: {first: [0, 0, 7], bosses: 10, formerly: [-4, 0, 2]}}}
)");
    Preferences::SetInt("emblembossesindex_(-4.00, 0.00, 2.00)", 3);
    // This key lies 0.04 from the old place. Moved by the chain's own shift of (4, 0, 5) it
    // becomes (0.00, 0.00, 7.04), and Boss3 has to find his kill there.
    Preferences::SetString("(-4.00, 0.00, 2.04) boss isKilledOnce", "True");
    // Differs from the old place only in the sign of x, so a loose comparison of positions would
    // wrongly take it along.
    Preferences::SetInt("enemyCurrentCount, Spawn (4.00, 0.00, 2.00)", 1);
    const std::string scene =
        fmt::format("- {{name: IslandsMap, IslandsMap: {{map: data/maps/Moved}}}}\n{}", emblemChain);
    LoadLocation(scene);
    Run(1);
    EXPECT_THAT(Standing(), ElementsAre("Boss4"));
    EXPECT_TRUE(Get<EnemySpawner>("Boss3")->IsKilledOnce());
    // Only kills that were saved are carried over: Boss2 has none on record, although the chain
    // has gone past him.
    EXPECT_FALSE(Get<EnemySpawner>("Boss2")->IsKilledOnce());
    EXPECT_FALSE(Preferences::HasKey("emblembossesindex_(-4.00, 0.00, 2.00)"));
    EXPECT_EQ(Preferences::GetInt("enemyCurrentCount, Spawn (4.00, 0.00, 2.00)"), 1) << "a group elsewhere stays";

    // The old key is put back with another value. As the new place has its own entry by now, the 3
    // must stand and the 8 be ignored.
    Preferences::SetInt("emblembossesindex_(-4.00, 0.00, 2.00)", 8);
    Relaunch(Clock::second);
    EXPECT_EQ(Manager().GetDefeatedEmblemBossAmount(Fire), 3);
}

TEST_F(BossChains, TheSignTellsOfTheDropsOnceTheyAreOpenAndWhileTheHeroStandsByIt) {
    LoadLocation(emblemChain);
    const Vec3 bySign{-3.4, 0, 2.4};
    const Ref<SceneObject> panel = Object("Doubloons");
    Hero().PlaceAt(bySign);
    Run(0.5);
    // The hero stands by the sign, but no drop is open yet, so nearness alone must not show the
    // panel.
    EXPECT_FALSE(panel->IsActive());

    Slay("Boss1");
    Run(0.3);
    EXPECT_TRUE(panel->IsActive());
    EXPECT_EQ(panel->LocalScale().x, 1);
    EXPECT_THAT(TextOf("Coins/Now"), HasSubstr("</size> 1 - "));
    EXPECT_THAT(TextOf("Doubloons/Now"), EndsWith("Doubloon\" index=0></size>10\n"));
    EXPECT_THAT(TextOf("Coins/Next"), EndsWith("<color=#30D05D>2</color>\n"));

    // Coming back while it shrinks must not let it vanish.
    Hero().PlaceAt({});
    // Two steps away start the shrinking without finishing it, so the return falls into the middle
    // of it.
    Step(2);
    Hero().PlaceAt(bySign);
    Run(0.5);
    EXPECT_EQ(panel->LocalScale().x, 1);
    Hero().PlaceAt({});
    Run(0.5);
    EXPECT_FALSE(panel->IsActive());
}

TEST_F(BossChains, AnObstacleBossBringsOneNewObstacleAtOnceAndTheLastPairStays) {
    LoadLocation(obstacleChain);
    EXPECT_THAT(Standing(), ElementsAre("Boss1", "Obstacle1"));
    Slay("Boss1");
    // Obstacle2 replaces Obstacle1 at once, while Boss2 has to wait for the clock.
    EXPECT_THAT(Standing(), ElementsAre("Obstacle2"));
    EXPECT_EQ(TextOf("Count"), "<sprite=\"EarthButton\" index=0> 1/10");
    Pass(Clock::hour);
    EXPECT_THAT(Standing(), ElementsAre("Boss2", "Obstacle2"));

    // Nine beaten pairs leave the tenth as the current one.
    Preferences::SetInt("obstaclebossesindex_(0.00, 0.00, 6.00)", 9);
    Relaunch();
    Slay("Boss10");
    Pass(Clock::minute);
    // The last boss returns within a minute and his obstacle stays, so the count remains at 9 and
    // never gets to 10.
    EXPECT_THAT(Standing(), ElementsAre("Boss10", "Obstacle10"));
    EXPECT_THAT(TextOf("Count"), EndsWith(" 9/10"));
}

TEST_F(BossChains, SetupNumbersAMixedElementsBossesFromElevenButItsObstaclesFromOne) {
    LoadLocation(R"(
- {name: Emblems, prefab: prefabs/bosses/EmblemChain, position: [0, 0, 20], with: {element: Ice}}
- {name: Obstacles, prefab: prefabs/bosses/ObstacleChain, position: [20, 0, 0], with: {element: Ice}}
)");
    Get<EmblemBosses>("Emblems")->Setup();
    Get<ObstacleBosses>("Obstacles")->Setup();
    // Setup gives the spawners their names and minutes, so these lookups work only after it has
    // run. The Ice bosses of the emblem chain start at 11, while the obstacle chain has a Boss_1
    // and an Obstacle_2.
    EXPECT_EQ(Get<EnemySpawner>("Emblems/Ice_Emblem_Boss_11_Spawner")->minute, 350);
    EXPECT_EQ(Get<EnemySpawner>("Obstacles/Ice_Emblem_Obstacle_2_Spawner")->minute, 65);
    EXPECT_FALSE(Get<EnemySpawner>("Obstacles/Ice_Emblem_Boss_1_Spawner")->isEmblemBoss);
}

} // namespace
