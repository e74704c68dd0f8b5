#include "support/LargeLocation.h"

#include "engine/navigation/Navigation.h"
#include "engine/platform/Preferences.h"
#include "game/hero/controllers/Player.h"
#include "game/hero/enemies/Enemy.h"
#include "game/hero/spawners/EnemySpawner.h"
#include "game/world/buildings/ABuilding.h"
#include "game/world/islands/Island.h"
#include "game/world/teleports/TeleportBuilding.h"
#include "support/GameTest.h"

#include <optional>

namespace {

/// The real game on a location thirty times the first one's size, with the copies of its islands in a grid to the north
/// of Ember Isle, joined by open bridges.
class LargeLocationTest : public GameTest {
protected:
    static void SetUpTestSuite() {
        folder.emplace();
        LargeLocation::Write(folder->Path());
    }
    static void TearDownTestSuite() { folder.reset(); }

    void SetUp() override {
        options.assetsDir = folder->Path();
        EngineTest::Relaunch();
        Boot();
    }

    static Player& Hero() { return *Player::Instance(); }
    static EnemySpawner& Spawner(const std::string& path) { return *Get<EnemySpawner>(path); }
    static bool IsAwake(const std::string& path) { return Object(path)->IsActive(); }
    static Vec3 Middle(const std::string& island) { return Object(island)->Position(); }

    /// Puts the hero on an island, as a respawn or a journey does, and lets the islands about it wake.
    void PlaceOn(const std::string& island) {
        Hero().PlaceAt(Get<Island>(island)->SpawnPoint());
        Run(3);
    }

    static inline std::optional<TemporaryFolder> folder;
};

TEST_F(LargeLocationTest, OnlyTheIslandsNearTheHeroAreAwakeAndTheirSpawnersSendUnitsWhenTheyWake) {
    EXPECT_TRUE(IsAwake("Base1/Boar1"));
    EXPECT_FALSE(Spawner("Base1/Boar1").CurrentEnemies().empty());
    EXPECT_FALSE(IsAwake("Fire128/Imps"));
    EXPECT_TRUE(Spawner("Fire128/Imps").CurrentEnemies().empty()) << "a sleeping spawner has made nobody";
    EXPECT_TRUE(IsAwake("Fire128")) << "its land stays";

    PlaceOn("Fire128");
    EXPECT_TRUE(IsAwake("Fire128/Imps"));
    EXPECT_FALSE(Spawner("Fire128/Imps").CurrentEnemies().empty());
    EXPECT_FALSE(IsAwake("Base1/Boar1"));
    EXPECT_FALSE(Spawner("Base1/Boar1").CurrentEnemies().empty()) << "units sleep with their spawner";
}

TEST_F(LargeLocationTest, PathsCrossSleepingIslandsAndTheHeroWalksThemOverTheBridges) {
    PlaceOn("Fire1");
    EXPECT_TRUE(Navigation::FindPath(Hero().Object().Position(), Middle("Fire129")).isComplete);

    for (const char* island : {"Base101", "Water101", "Base101", "Fire101", "Base102", "Fire102"})
        Play(fmt::format("steer {}", island));
    EXPECT_LT(glm::distance(Hero().Object().Position(), Middle("Fire102")), 1.f);
    EXPECT_TRUE(IsAwake("Fire102/Imps"));
    EXPECT_FALSE(IsAwake("Water101/Bats")) << "left behind";
}

TEST_F(LargeLocationTest, AFarSpawnerRespawnsWhatWasKilledWhileItSlept) {
    PlaceOn("Water110");
    EnemySpawner& wolf = Spawner("Water110/Wolf");
    ASSERT_EQ(wolf.CurrentEnemies().size(), 1u);
    const Ref<Enemy> unit = wolf.CurrentEnemies().front();
    unit->GetDamage(AttackSource::Player, unit->CurrentHealth(), false, false, nullptr);
    ASSERT_TRUE(RunUntil([&] { return wolf.CurrentEnemies().empty(); }, 3));

    PlaceOn("Fire1");
    ASSERT_FALSE(IsAwake("Water110/Wolf"));
    Clock::Shift(10 * Clock::minute);
    Run(1);
    EXPECT_TRUE(wolf.CurrentEnemies().empty());
    PlaceOn("Water110");
    EXPECT_EQ(wolf.CurrentEnemies().size(), 1u);
}

TEST_F(LargeLocationTest, AJourneyWakesItsGoalBeforeTheHeroArrives) {
    Preferences::SetString(std::string(ABuilding::BuildingSaveKey) + "tp_Fire125_0", "True");
    Relaunch();
    TeleportBuilding& home = *Get<TeleportBuilding>("Base1/HomePipe");
    TeleportBuilding& far = *Get<TeleportBuilding>("Fire125/FirePipe");
    ASSERT_FALSE(IsAwake("Fire125/FirePipe"));
    home.SetDestinationTeleport(&far);
    home.Teleport();
    Step();
    EXPECT_TRUE(IsAwake("Fire125/FirePipe"));
    ASSERT_TRUE(RunUntil([&] { return far.IsEndPoint(); }, 5));
    ASSERT_TRUE(RunUntil([&] { return !far.IsEndPoint(); }, 5)) << "the journey ends";
    EXPECT_LT(glm::distance(Hero().Object().Position(), Middle("Fire125")), 15.f);
    EXPECT_FALSE(IsAwake("Base1/Boar1"));
}

} // namespace
