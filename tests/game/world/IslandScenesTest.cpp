#include "engine/base/Text.h"
#include "engine/data/Assets.h"
#include "engine/navigation/NavAgent.h"
#include "engine/navigation/Navigation.h"
#include "engine/platform/Display.h"
#include "engine/platform/Preferences.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraRig.h"
#include "engine/render/world/Water.h"
#include "engine/ui/Rect.h"
#include "game/core/locations/LocationsHandler.h"
#include "game/core/saves/SavesManager.h"
#include "game/economy/bag/Bag.h"
#include "game/economy/inventory/Inventory.h"
#include "game/economy/loot/DropManager.h"
#include "game/hero/bosses/EmblemBossManager.h"
#include "game/hero/camera/CameraStateController.h"
#include "game/hero/controllers/Player.h"
#include "game/hero/enemies/Enemy.h"
#include "game/hero/spawners/EnemySpawner.h"
#include "game/hero/stats/HeroStats.h"
#include "game/progression/elemental/AltarWindow.h"
#include "game/progression/level/LevelManager.h"
#include "game/progression/tasks/TasksManager.h"
#include "game/shop/market/GoblinsMarketWindow.h"
#include "game/types/StatModifier.h"
#include "game/world/bridges/Bridge.h"
#include "game/world/buildings/ABuilding.h"
#include "game/world/islands/Island.h"
#include "game/world/islands/LocationMap.h"
#include "game/world/islands/PlayerZoneTracker.h"
#include "support/GameTest.h"
#include "support/Interface.h"

#include <fmt/format.h>

#include <regex>

namespace {

/// The first two locations, whose islands but the hubs and the homestead are scenes of their own.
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

TEST_F(IslandScenesTest, ASaveFromWhenTheIslandsWereInTheLocationsSceneKeepsItsProgressAndItsPrestige) {
    // The location as it was written before its islands loaded apart.
    const std::string location = Assets::ReadFile("scenes/Location1.yaml");
    const std::string old = std::regex_replace(location, std::regex(R"(- \{apart: ([^}]+)\}[^\n]*)"), "- include: $1");
    ASSERT_NE(old, location);
    AddAsset("scenes/Location1", old);
    Boot();
    ASSERT_FALSE(IsLoaded("scenes/location1/Earth1"));
    PlaceOn("Earth1");
    ASSERT_FALSE(Spawner("Earth1/Idol").CurrentEnemies().empty());
    Defeat(Spawner("Earth1/Idol"));
    ASSERT_TRUE(RunUntil([&] { return Spawner("Earth1/Idol").IsKilledOnce(); }, 3));
    // That game kept no lists of the islands' keys.
    for (const std::string& list : Preferences::KeysStartingWith("keysof:"))
        Preferences::DeleteKey(list);
    Preferences::DeleteKey("keyslisted");

    AddAsset("scenes/Location1", location);
    Relaunch();
    ASSERT_TRUE(IsLoaded("scenes/location1/Earth1"));
    EXPECT_FALSE(IsLoaded("scenes/location1/Water1"));
    EXPECT_FALSE(Preferences::GetString("keysof:scenes/location1/Water1").empty()) << "it came once, to list its keys";
    EXPECT_TRUE(Spawner("Earth1/Idol").IsKilledOnce());
    EXPECT_TRUE(Spawner("Earth1/Idol").CurrentEnemies().empty()) << "still dead";
    const std::string listed = Preferences::GetString("keysof:scenes/location1/Earth1");
    ASSERT_FALSE(listed.empty());
    const std::string key = listed.substr(0, listed.find('\n'));

    PlaceOn("Homestead1");
    EXPECT_FALSE(IsLoaded("scenes/location1/Earth1")) << "out of reach";
    Relaunch();
    ASSERT_FALSE(IsLoaded("scenes/location1/Earth1")) << "this run never has it";
    ASSERT_TRUE(Preferences::HasKey(key));
    LocationsHandler::Instance()->LoadNext();
    AwaitLocation();
    EXPECT_FALSE(Preferences::HasKey(key)) << "a prestige resets an island that is away";
}

// The first location once led on from the Frost Shelf to the Bronze Age's island and its six tasks, which the third
// location holds now. A save from then, whose hero quit on that island halfway through them, comes back with the hero
// on land he can walk and the portal's task in hand.
TEST_F(IslandScenesTest, ASaveFromWhenTheBronzeAgesIslandStoodHereComesBackOnLandAtThePortal) {
    Boot();
    const Vec3 goneIsland{30.5f, 0, -61};
    ASSERT_FALSE(Navigation::NearestPoint(goneIsland, 6)) << "open sea now";
    for (int id = 1; id <= 47; ++id)
        Preferences::SetInt(fmt::format("TaskCollected{:02}", id), 1);
    Preferences::SetInt("Age", static_cast<int>(Age::BronzeAge));
    Player::Instance()->SetPositionSave(goneIsland);
    Relaunch();
    Run(3);

    EXPECT_EQ(TasksManager::Instance()->GetCurrentTask()->ID(), "99");
    const Vec3 hero = Player::Instance()->Object().Position();
    EXPECT_TRUE(Navigation::NearestPoint(hero, 0.5f)) << Text::PositionKey(hero);
    EXPECT_TRUE(Player::Instance()->NavMeshAgent()->IsOnMesh());

    // The second location has tasks of those ids, which its player has not done.
    LocationsHandler::Instance()->LoadNext();
    AwaitLocation();
    for (const char* id : {"45", "46", "47"})
        EXPECT_FALSE(TasksManager::Instance()->FindTask(id)->IsCollected()) << id;
}

// The third location once began in the Iron Age, with the Rust Hills' tasks from "04". A save from then comes back with
// those tasks under their ids now and Copper Vale's lessons behind its hero, who goes on where he was.
TEST_F(IslandScenesTest, AThirdLocationSaveFromBeforeItsBronzeAgeGoesOnWithTheIronAgesTasks) {
    Boot();
    for (int location = 2; location <= 3; ++location) {
        LocationsHandler::Instance()->LoadNext();
        AwaitLocation();
    }
    ASSERT_EQ(LocationsHandler::SavedPrestige(), 3);
    // That chain's marks: the hub's three, then the hills' from "04" to "0D", of which the visit, vein, golems and
    // port were done; the ids after were as they are.
    for (const Ref<ATaskObjective>& task : TasksManager::Instance()->Tasks())
        if (task->ID() >= "04" && task->ID() < "10")
            Preferences::DeleteKey(ATaskObjective::CollectedSaveKey + task->ID());
    for (const char* id : {"01", "02", "03", "04", "05", "06", "07", "08", "09", "0A", "0B", "0C", "0D"})
        Preferences::SetInt(ATaskObjective::CollectedSaveKey + std::string(id), id < std::string("08") ? 1 : 0);
    Preferences::SetInt("Age", static_cast<int>(Age::IronAge));
    const double food = Bag::Instance()->GetCurrency(Currency::Food);
    Relaunch();
    Run(1);

    const Ref<TasksManager> chain = TasksManager::Instance();
    for (const char* id : {"04", "05", "06", "07", "08", "09", "0E", "0F", "0G", "0H"})
        EXPECT_TRUE(chain->FindTask(id)->IsCollected()) << id;
    EXPECT_FALSE(chain->FindTask("0I")->IsCollected());
    EXPECT_EQ(chain->GetCurrentTask()->ID(), "0A");
    EXPECT_TRUE(chain->GetCurrentTask()->IsFinished()) << "the Iron Age is bought";
    EXPECT_EQ(Bag::Instance()->GetCurrency(Currency::Food), food) << "lessons left behind pay nothing";
    EXPECT_TRUE(Get<ABuilding>("Base3/CopperFurnace")->IsUnlocked()) << "its lock opens with the vein's task";
}

TEST_F(IslandScenesTest, APrestigeResetsWhatAnIslandSavedAfterItsCreationAlsoWhileItIsAway) {
    Boot();
    PlaceOn("Earth1");
    // An obstacle's count of the day, which it opens on its first frame.
    const std::string farmed = "farmedPerDay, Spawn (-46.00, 0.00, 40.00)";
    ASSERT_TRUE(Preferences::HasKey(farmed));
    PlaceOn("Homestead1");
    Relaunch();
    ASSERT_FALSE(IsLoaded("scenes/location1/Earth1")) << "this run never has it";
    LocationsHandler::Instance()->LoadNext();
    AwaitLocation();
    EXPECT_FALSE(Preferences::HasKey(farmed));
}

TEST_F(IslandScenesTest, ATallScreenHasTheIslandAtTheTopOfItsPictureLoadedBeforeItShows) {
    Boot();
    PlaceOn("Homestead1");
    ASSERT_FALSE(IsLoaded("scenes/location1/Fire1"));
    // On the south shore of the hub, Ember Isle is beyond the hero's reach and the top of an ordinary picture.
    Player::Instance()->PlaceAt({1, 0, -8});
    Run(3);
    EXPECT_FALSE(IsLoaded("scenes/location1/Fire1"));
    Display::Resize({1080, 2400});
    Run(0.5);
    EXPECT_TRUE(IsLoaded("scenes/location1/Fire1")) << "a tall picture reaches its shore";
    Display::Resize({540, 960});
    Run(1);
    EXPECT_TRUE(IsLoaded("scenes/location1/Fire1")) << "kept within the margin";
    PlaceOn("Homestead1");
    EXPECT_FALSE(IsLoaded("scenes/location1/Fire1"));
}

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

// The altar at the hub shows a chain's next boss on an island far away: the island comes in for him and stays while
// the camera is there, and goes once it is back.
TEST_F(IslandScenesTest, TheAltarShowsTheBossOfAChainWhoseIslandIsAway) {
    Boot();
    Preferences::SetInt("Prestige", 2);
    Relaunch();
    ASSERT_EQ(Scenes::Active()->Path(), "scenes/Location2");
    ASSERT_FALSE(IsLoaded("scenes/location2/Wood2"));
    AltarWindow& altar = *AltarWindow::Instance();
    altar.SetGeneration(ElementGeneration::Second);
    altar.Open();
    Run(0.5);
    EXPECT_THAT(VisibleTexts("AltarWindow/Page/Veil"), testing::Contains("[WoodEmblem] 0/3"));
    Tap("AltarWindow/Page/Veil/Column/Show");
    EXPECT_TRUE(IsLoaded("scenes/location2/Wood2"));
    const Ref<CameraStateController> camera = CameraStateController::Instance();
    ASSERT_TRUE(RunUntil([&] { return camera->IsFocused() && !altar.IsVisible(); }, 2));
    Run(1.5);
    EXPECT_TRUE(IsLoaded("scenes/location2/Wood2")) << "while the camera shows him";
    const Ref<EnemySpawner> boss = EmblemBossManager::Instance()->CurrentBossSpawner(ElementType::Wood);
    ASSERT_TRUE(boss);
    EXPECT_LT(
        glm::distance(Math::Flatten(Camera::Main()->Object().Position()), Math::Flatten(boss->Object().Position())),
        25.f);
    ASSERT_TRUE(RunUntil([&] { return !camera->IsFocused(); }, 5));
    EXPECT_TRUE(RunUntil([&] { return !IsLoaded("scenes/location2/Wood2"); }, 10)) << "once the camera is back";
}

// By an emblem chain's sign, the panels of its coins and of its doubloons stand side by side, on a tall screen as
// on a wide one, as the canyon's camera sees them.
TEST_F(IslandScenesTest, TheTwoPanelsOfAnEmblemSignDoNotCoverEachOther) {
    Boot();
    Preferences::SetInt("Prestige", 2);
    Relaunch();
    // The canyon loads as the hero comes near, in the background: on a busy machine that takes longer.
    Player::Instance()->PlaceAt({0, 0, -58});
    ASSERT_TRUE(RunUntil([&] { return IsLoaded("scenes/location2/Earth2"); }, 30));
    PlaceOn("Earth2");
    DropManager::Instance()->OpenDrop(DropType::ElementalCoin, ElementType::Earth);
    Player::Instance()->PlaceAt(Object("Earth2/Emblems/Counter")->Position() + Vec3{0, 0, -1});
    for (const glm::ivec2 size : {glm::ivec2(540, 960), glm::ivec2(1080, 2400), glm::ivec2(1280, 720)}) {
        SCOPED_TRACE(fmt::format("{} x {}", size.x, size.y));
        Display::Resize(size);
        Run(1);
        ASSERT_TRUE(Object("Earth2/Emblems/Counter/Doubloons")->IsActive());
        const Box2 coins = Rect::Of(*Object("Earth2/Emblems/Counter/Coins/Card")).ScreenBounds();
        const Box2 doubloons = Rect::Of(*Object("Earth2/Emblems/Counter/Doubloons/Card")).ScreenBounds();
        EXPECT_LT(coins.max.x, doubloons.min.x);
    }
}

TEST_F(IslandScenesTest, APaidTollStaysDownWhenItsIslandUnloadsAndAfterAQuit) {
    Boot();
    Preferences::SetInt("Prestige", 2);
    // The toll stands at the head of the bridge to the lagoon.
    Preferences::SetString(Bridge::BridgeStateSaveKey + std::string("Water3"), "True");
    Relaunch();
    // Puts the hero in the middle of an island, loaded or away, and lets the islands about it come and go.
    const auto middle = [](const char* island) {
        const Vec2 point = IslandsMap::Islands()->At(island).middle;
        return Vec3{point.x, 0, point.y};
    };
    const auto goTo = [&](const char* island) {
        Player::Instance()->PlaceAt(middle(island));
        Run(3);
    };
    const auto isTollUp = [] { return Object("Earth2/Toll")->IsActiveSelf(); };
    goTo("Earth2");
    // Before the toll, on the island's side, where its sign is in the picture.
    Player::Instance()->PlaceAt(Object("Earth2/Toll")->Position() + Vec3(0, 0, 3));
    const Ref<Inventory> wallet = Inventory::Instance();
    wallet->SetCurrency(KorvCurrencies::Gold, 2500);
    Play("wait 1\ntap Earth2/Toll/Sign/Pay");
    ASSERT_FALSE(isTollUp());

    goTo("Lightning2");
    ASSERT_FALSE(IsLoaded("scenes/location2/Earth2"));
    goTo("Earth2");
    ASSERT_TRUE(IsLoaded("scenes/location2/Earth2"));
    EXPECT_FALSE(isTollUp()) << "paid once for the run";
    EXPECT_TRUE(Navigation::FindPath(middle("Water3"), middle("Earth2")).isComplete)
        << "the way back from the lagoon is open";
    EXPECT_EQ(wallet->GetCurrency(KorvCurrencies::Gold), 0);

    // The gold it took was saved with it: a start never asks for it again.
    wallet->SetCurrency(KorvCurrencies::Gold, 2500);
    Relaunch();
    goTo("Earth2");
    EXPECT_FALSE(isTollUp()) << "paid for good";
    EXPECT_EQ(Inventory::Instance()->GetCurrency(KorvCurrencies::Gold), 2500);
}

TEST_F(IslandScenesTest, TheFirstFloorsElementIslandsAreWalkedOverTheirBridgesOneAfterAnother) {
    Boot();
    Preferences::SetInt("Prestige", 2);
    Relaunch();
    // A hero who walks past the groups of the side island too, which the road leaves later.
    HeroStats::OnFoot().AddModifier(
        std::make_shared<StatModifier>(StatType::Health, ModifierType::FlatAddBefore, 1e7f, "the first floor"));
    PlaceOn("Fire2");
    struct Crossing {
        const char *bridge, *island;
        Vec2 middle, radii;
    };
    for (const auto& [bridge, island, middle, radii] :
         {Crossing{"Fire2/ToWind2", "Wind2", {-27, -27}, {11, 10}},
          Crossing{"Wind2/ToLightning3", "Lightning3", {-27, -55}, {11, 10}},
          Crossing{"Lightning3/ToEarth3", "Earth3", {-44, -78}, {12, 11}},
          Crossing{"Lightning3/ToEarth2", "Earth2", {0, -58}, {12, 10}},
          Crossing{"Earth2/ToWater3", "Water3", {0, -86}, {11, 10}}}) {
        SCOPED_TRACE(island);
        const Ref<Bridge> crossing = Get<Bridge>(bridge);
        EXPECT_FALSE(crossing->IsUnlocked()) << "shut till its task";
        crossing->ForceUnlock();
        if (const Ref<SceneObject> toll = Scenes::FindObject("Earth2/Toll"); toll && std::string(island) == "Water3")
            toll->SetActive(false); // as a tap that pays it does
        Play(fmt::format("steer {} 1\nsteer {}/Road 1", bridge, island));
        EXPECT_TRUE(IsLoaded(fmt::format("scenes/location2/{}", island)));
        const Vec3 at = Player::Instance()->Object().Position();
        EXPECT_LT(glm::length((Vec2{at.x, at.z} - middle) / radii), 1) << "on " << island;
    }
}

TEST_F(IslandScenesTest, TheLongBridgeFromMistLagoonLeadsOnToTheSecondFloorUnderASeaOfItsOwn) {
    Boot();
    Preferences::SetInt("Prestige", 2);
    Relaunch();
    // A hero of the second floor's strength, whose groups it walks past.
    HeroStats::OnFoot().AddModifier(
        std::make_shared<StatModifier>(StatType::Health, ModifierType::FlatAddBefore, 1e7f, "the second floor"));
    // Over the first floor's bridges to the lagoon, as the first floor's walk goes.
    PlaceOn("Fire2");
    for (const char* bridge : {"Fire2/ToWind2", "Wind2/ToLightning3", "Lightning3/ToEarth2", "Earth2/ToWater3"}) {
        Get<Bridge>(bridge)->ForceUnlock();
        if (const Ref<SceneObject> toll = Scenes::FindObject("Earth2/Toll"))
            toll->SetActive(false);
        Play(fmt::format("steer {} 1", bridge));
    }
    Play("steer Water3/Road 1");
    // The gate across the long bridge's foot holds the way east till level 3, and shows itself opening.
    const auto isGateShut = [] { return !Navigation::NearestPoint(Object("Water3/Gate")->Position(), 0.2f); };
    const Ref<Bridge> longBridge = Get<Bridge>("Water3/ToWood1");
    EXPECT_FALSE(longBridge->IsUnlocked()) << "shut till its task";
    longBridge->ForceUnlock();
    Run(0.5);
    EXPECT_TRUE(isGateShut());
    Get<LevelManager>("Level")->SetCurrentLevel(3);
    Run(0.5);
    EXPECT_FALSE(isGateShut());
    EXPECT_EQ(Scenes::FindFirst<CameraRig>()->Live(), Get<VirtualCamera>("Water3/Gate/GateCamera"));
    Run(8);
    const Color firstSea = Water::Instance()->nearColor;
    struct Crossing {
        const char *bridge, *island;
        Vec2 middle, radii;
    };
    // The first islands lead north one to the next; the second and the third of an element lie east of it.
    for (const auto& [bridge, island, middle, radii] : {Crossing{"Water3/ToWood1", "Wood1", {40, -86}, {14, 12}},
                                                        Crossing{"Wood1/ToBoil1", "Boil1", {40, -58}, {11, 10}},
                                                        Crossing{"Boil1/ToBoil2", "Boil2", {68, -58}, {11, 10}},
                                                        Crossing{"Boil2/ToBoil3", "Boil3", {96, -58}, {11, 10}}}) {
        SCOPED_TRACE(island);
        const Ref<Bridge> crossing = Get<Bridge>(bridge);
        if (crossing != longBridge)
            EXPECT_FALSE(crossing->IsUnlocked()) << "shut till its task";
        crossing->ForceUnlock();
        Play(fmt::format("steer {} 1\nsteer {}/Road 1", bridge, island));
        EXPECT_TRUE(IsLoaded(fmt::format("scenes/location2/{}", island)));
        const Vec3 at = Player::Instance()->Object().Position();
        EXPECT_LT(glm::length((Vec2{at.x, at.z} - middle) / radii), 1) << "on " << island;
        const Ref<PlayerZoneTracker> tracker = Player::Instance()->Object().Require<PlayerZoneTracker>();
        EXPECT_EQ(tracker->CurrentFloor(), 1);
        EXPECT_EQ(tracker->CurrentPrestigeMaxFloor(), 1);
    }
    EXPECT_NE(Water::Instance()->nearColor, firstSea) << "the second floor's sea is its own";

    // Back on the first floor, its sea comes back; a start on the second opens on the second's.
    Play("steer-to 0 -84 1");
    Run(3);
    EXPECT_EQ(Water::Instance()->nearColor, firstSea);
    Play("steer-to 96 -58 1");
    Player::Instance()->SavePosition();
    Relaunch();
    Run(1);
    EXPECT_NE(Water::Instance()->nearColor, firstSea);
}

} // namespace
