#include "engine/platform/Preferences.h"
#include "game/hero/controllers/Player.h"
#include "game/hero/enemies/Enemy.h"
#include "game/hero/spawners/EnemySpawner.h"
#include "game/shop/market/GoblinsMarketWindow.h"
#include "game/world/islands/Island.h"
#include "support/GameTest.h"

namespace {

/// The second location, whose islands but the harbour are scenes of their own.
class IslandScenesTest : public GameTest {
protected:
    void SetUp() override {}

    static bool IsLoaded(const std::string& scene) { return static_cast<bool>(Scenes::Get(scene)); }
    static EnemySpawner& Spawner(const std::string& path) { return *Get<EnemySpawner>(path); }

    /// Puts the hero where it lands on a loaded island, as a respawn does, and lets the islands about it come and go.
    void PlaceOn(const std::string& island) {
        Player::Instance()->PlaceAt(Island::Find(IslandID(island))->SpawnPoint());
        Player::Instance()->SavePosition();
        Run(3);
    }

    static void Defeat(EnemySpawner& spawner) {
        for (const Ref<Enemy>& unit : spawner.CurrentEnemies())
            unit->GetDamage(AttackSource::Player, unit->CurrentHealth(), false, false, nullptr);
    }
};

TEST_F(IslandScenesTest, TheSecondLocationsIslandsComeAndGoAndItsBossCountsWhileAway) {
    Boot();
    Preferences::SetInt("Prestige", 2);
    Relaunch();
    ASSERT_EQ(Scenes::Active()->Path(), "scenes/Location2");
    EXPECT_TRUE(IsLoaded("scenes/location2/Lightning2") && IsLoaded("scenes/location2/Fire2")) << "near the harbour";
    EXPECT_FALSE(GoblinsMarketWindow::IsBossKilled(ElementType::Lightning));

    PlaceOn("Lightning2");
    EXPECT_FALSE(IsLoaded("scenes/location2/Fire2"));
    Defeat(Spawner("Lightning2/Ogre"));
    ASSERT_TRUE(RunUntil([&] { return Spawner("Lightning2/Ogre").IsKilledOnce(); }, 3));

    PlaceOn("Base2");
    PlaceOn("Fire2");
    EXPECT_FALSE(IsLoaded("scenes/location2/Lightning2"));
    EXPECT_TRUE(GoblinsMarketWindow::IsBossKilled(ElementType::Lightning)) << "read from the save while it is away";
}

} // namespace
