/*
 * These tests load small scenes written as YAML and drive the hero, the spawners and the clock
 * through them to check how islands, routes, gates and grounds behave. The Islands fixture walks
 * the hero between zones and records what is announced. Its tests then compare the tracker, the
 * counters, the drops and the route data with worked numbers. The Gates fixture asks the
 * navigation mesh whether a way is blocked and the camera rig what is in view. Several tests call
 * Relaunch midway, so what they check afterwards has to come from the saved state.
 */
#include "engine/base/Random.h"
#include "engine/data/Codec.h"
#include "engine/navigation/Navigation.h"
#include "engine/platform/Preferences.h"
#include "engine/render/CameraRig.h"
#include "engine/ui/Graphics.h"
#include "game/core/localization/LocalizationDataTable.h"
#include "game/core/saves/SavesManager.h"
#include "game/economy/inventory/Inventory.h"
#include "game/economy/loot/DropManager.h"
#include "game/economy/loot/Loot.h"
#include "game/progression/level/LevelManager.h"
#include "game/world/islands/Island.h"
#include "game/world/islands/IslandsConfig.h"
#include "game/world/islands/PlayerZoneTracker.h"
#include "game/world/zones/TimelessZoneScreen.h"
#include "game/world/zones/ZoneCountersPanel.h"
#include "support/EnemyTest.h"
#include "support/Interface.h"

using testing::Contains, testing::ElementsAre, testing::IsEmpty, testing::IsSupersetOf;

namespace {

// Builds on the enemy test scene, in which the object named Hero carries the PlayerZoneTracker
// that the helpers below read.
class Islands : public EnemyTest {
protected:
    /// The zones overlap from x = 14 to 16, and the hero starts in neither.
    void LoadTwo() {
        Load(R"(
- {name: A, prefab: prefabs/world/Island, position: [10, 0, 0], with: {id: Fire1, x: 6, z: 6, floor: 2, groves: 0}}
- {name: B, prefab: prefabs/world/Island, position: [20, 0, 0], with: {id: Water1, x: 6, z: 6, floor: 1, groves: 0}}
)");
    }
    /// The islands that are announced as visited on the way.
    std::vector<std::string> Visit(std::initializer_list<float> places) {
        // The handler captures this vector by reference, so the listener is declared after it and
        // is destroyed first. Each call starts with an empty list, so a test sees only the
        // announcements of its own stretch.
        std::vector<std::string> visited;
        const Owner listener;
        PlayerZoneTracker::ZoneVisited->Subscribe(&listener, [&](const std::string& id) { visited.push_back(id); });
        // The hero is placed rather than walked, and the short run after each place gives the
        // tracker time to notice the change. Without it the next place would replace this one
        // unseen.
        for (const float x : places) {
            Hero().PlaceAt({x, 0, 0});
            Run(0.2);
        }
        return visited;
    }

    static PlayerZoneTracker& Tracker() { return *Get<PlayerZoneTracker>("Hero"); }
    // Gives the three floors in a fixed order: the current one, the highest since the last
    // prestige and the highest ever. The tests compare them as one list.
    static std::vector<int> Floors() {
        return {Tracker().CurrentFloor(), Tracker().CurrentPrestigeMaxFloor(), Tracker().MaxFloor()};
    }
};

// An island is announced when it differs from the last one visited, not whenever its zone is
// entered.
TEST_F(Islands, EachArrivalOnAnotherIslandIsAnnouncedAndSaved) {
    LoadTwo();
    EXPECT_FALSE(IsVisible("ZoneNamePanel/Back"));
    // Leaving to open ground at 0 and coming back to 10 is no new arrival, and at 15, inside both
    // zones, the hero still counts as being on Fire1. Four places therefore give one name.
    EXPECT_THAT(Visit({10, 0, 10, 15}), ElementsAre("Fire1"));
    EXPECT_THAT(Visit({20, 15, 20, 0}), ElementsAre("Water1"));
    // Water1 is on floor 1 and becomes the current floor, while both maxima keep the 2 of Fire1.
    // Standing at 0, outside both zones, does not clear the current island.
    EXPECT_THAT(Floors(), ElementsAre(1, 2, 2));

    Relaunch();
    EXPECT_THAT(VisibleTexts(), IsSupersetOf({"[Water]", "Coral Cay"}));
    // The name carries its languages as data.
    LocalizationDataTable::SetCurrentLanguage(SystemLanguage::Japanese);
    Relaunch();
    EXPECT_THAT(VisibleTexts(), IsSupersetOf({"[Water]", "サンゴの小島"}));
    // A switch in the settings renames it where the hero stands.
    LocalizationDataTable::SetCurrentLanguage(SystemLanguage::German);
    EXPECT_THAT(VisibleTexts(), Contains("Korallenriff"));
    EXPECT_EQ(Tracker().ZoneElementType(), ElementType::Water);
    // The tracker has Water1 from the save, so standing on it after a relaunch is not an arrival.
    EXPECT_THAT(Visit({20, 0}), IsEmpty());

    // The reset clears the island, the current floor and the prestige maximum. The highest floor
    // ever reached survives it, hence 0, 0 and 2 below.
    SavesManager::Instance()->DeleteAllUnpersistent(Scenes::Active());
    Relaunch();
    EXPECT_EQ(Tracker().ZoneID(), "");
    EXPECT_THAT(Floors(), ElementsAre(0, 0, 2));
}

TEST_F(Islands, ASavedIslandThatIsUnknownIsPassedOver) {
    // Written before the scene loads, so that the tracker meets the unknown name as its saved
    // island. Visiting Fire1 must still be announced as usual.
    Preferences::SetString(PlayerZoneTracker::ZoneSaveKey, "?!");
    LoadTwo();
    EXPECT_THAT(Visit({10}), ElementsAre("Fire1"));
}

// Stray is appended at the top level of the scene, beside Isle and not among its children, so it
// shows that a spawner outside the island touches neither the event nor the counters.
TEST_F(Islands, AnIslandOwnsItsSpawnersAndTheCountersFollowThem) {
    Load(R"(
- name: Isle
  prefab: prefabs/world/Island
  with: {id: Fire1, groves: 0}
  children:
    - {name: Boars, prefab: prefabs/spawners/Spawner, position: [0, 0, 7], with: {count: 2}}
    - {name: Tree, prefab: prefabs/spawners/Obstacle, position: [4, 0, 4]}
    - {name: Idol, prefab: prefabs/spawners/Obstacle, position: [-4, 0, 4], EnemySpawner: {isSideBoss: true}}
)" + SpawnerAt("Stray", -7));
    const Ref<Island> island = Get<Island>("Isle");
    // The scene gives the tree no island id, so it must have come from the island that holds it.
    EXPECT_EQ(Spawner("Tree").islandID, "Fire1");
    // Two boars, one tree and one idol make four. Obstacles and side bosses count among the
    // enemies of the island.
    EXPECT_EQ(island->Enemies().size(), 4u);
    int kills = 0;
    island->EnemyKilled.Subscribe(island, [&] { ++kills; });
    Object("ZoneCounters")->SetActive(true);
    Get<ZoneCountersPanel>("ZoneCounters")->OnZoneChanged("Fire1");

    // One unit falls at each spawner. The boar and the tree raise the island's event, which makes
    // 2, and Stray adds nothing. Left are the idol as a boss, no obstacle and one of the two
    // boars.
    for (const char* spawner : {"Boars", "Tree", "Stray"})
        Kill(spawner);
    EXPECT_EQ(kills, 2);
    // The first entry spells out std::pair because the list takes its element type from it, and
    // the plain braces after it are converted to that type.
    for (const auto& [kind, count] : {std::pair("Bosses", "1"), {"Obstacles", "0"}, {"Enemies", "1"}})
        EXPECT_EQ(Get<Label>(fmt::format("ZoneCounters/{}/Amount", kind))->Text(), count) << kind;
}

// An element's coin drop opens with its first emblem boss. From then on the enemies of its islands drop as many of
// its coins as its bosses beaten, no more than three times in a period of six minutes.
TEST_F(Islands, AnElementsEnemiesDropItsCoinsOnceItsEmblemBossHasFallen) {
    // The key holds the position of the chain, so it has to match the position in the scene below
    // to the last digit. The 2 stands for two bosses beaten, which makes each successful drop
    // worth two coins.
    Preferences::SetInt("emblembossesindex_(0.00, 0.00, -40.00)", 2);
    Load(R"(
- {name: Chain, prefab: prefabs/bosses/EmblemChain, position: [0, 0, -40]}
- name: Isle
  prefab: prefabs/world/Island
  with: {id: Fire1, groves: 0}
  children:
    - {name: Boars, prefab: prefabs/spawners/Spawner, position: [0, 0, 7], with: {count: 4, delay: 20}}
)");
    // A fixed roll of zero takes chance out of the drops, so the totals below are exact.
    Random::Inject([] { return 0.0; });
    // Returns the coins held in total, not those gained by this call. The six seconds after the
    // kills leave time for the coins to reach the inventory.
    const auto slay = [&](int kills) {
        for (int kill = 0; kill < kills; ++kill)
            Kill("Boars");
        Run(6);
        return Inventory::Instance()->GetCurrency(KorvCurrencies::FireCoin);
    };
    EXPECT_EQ(slay(1), 0) << "before the drop opens";
    DropManager::Instance()->OpenDrop(DropType::ElementalCoin, ElementType::Fire);
    // Three kills at two coins each give 6, which also uses up the three drops of the period.
    EXPECT_EQ(slay(3), 6);
    Pass(2 * Clock::minute);
    EXPECT_EQ(slay(1), 6) << "the period's three are spent";
    // No coin may be left lying about, or the unchanged 6 would only mean that it had not been
    // picked up yet.
    EXPECT_FALSE(Scenes::FindFirst<CurrencyLoot>());
    // Two and five minutes make seven since the drops, past the six of the period, so the next
    // kill pays two again and the total is 8.
    Pass(5 * Clock::minute);
    EXPECT_EQ(slay(1), 8);
}

TEST_F(Islands, RoutesGiveNeighboursAndDistances) {
    // Fire1 stands twice in the first route, and Base1 is in both, so the data covers repeated
    // islands and islands that join two routes.
    AddAsset("data/Routes", R"(
type: IslandsConfig
islandsData: {Base1: {}, Fire1: {elementType: Fire}, Fire2: {elementType: Fire}, Fire3: {elementType: Fire}}
islandsRoutesData: [[Base1, Fire1, Fire2, Fire1], [Fire3, Base1]]
propsData: {Fire: [prefabs/scenery/Pine, prefabs/scenery/Rock]}
)");
    const Asset<IslandsConfig> config("data/Routes");
    // Base1 to Fire1 is 3, counted from place 0 to the last place of Fire1 and not to its first.
    // The direction matters: Fire1 to Base1 gives -1. Fire2 and Fire3 share no route and give -1
    // as well.
    const std::tuple<IslandID, IslandID, int> distances[] = {{"Fire2", "Fire2", 0},
                                                             {"Base1", "Fire1", 3},
                                                             {"Fire1", "Base1", -1},
                                                             {"Base1", "Fire3", 1},
                                                             {"Fire2", "Fire3", -1}};
    for (const auto& [left, right, distance] : distances)
        EXPECT_EQ(config->GetIslandsDistance(left, right), distance) << left.value << " to " << right.value;
    EXPECT_THROW(config->GetIslandsDistance("Base1", "Ice1"), std::out_of_range);
    // The island itself is part of its neighbours, and an island met twice is listed once. Fire1
    // has Base1 before it and Fire2 on both sides of its second step, which leaves three names.
    EXPECT_THAT(config->GetIslandNeighborsData("Base1"), ElementsAre("Base1", "Fire1", "Fire3"));
    EXPECT_THAT(config->GetIslandNeighborsData("Fire1"), ElementsAre("Base1", "Fire1", "Fire2"));
    // Medium takes the second prop of the element's list. With only two listed there is none for
    // Small, which throws instead of falling back to another size.
    EXPECT_EQ(config->GetRandomProp(ElementType::Fire, IslandPropSize::Medium).Path(), "prefabs/scenery/Rock");
    EXPECT_THROW(config->GetRandomProp(ElementType::Fire, IslandPropSize::Small), std::out_of_range);
}

TEST_F(Islands, TheBannerClosesByItselfAndKeepsItsTick) {
    Load("");
    Get<TimelessZoneScreen>("ZoneBanner")->ShowFullPanel();
    Tap("DontShow");
    // The audit has to come before the run, since the banner has closed by itself three seconds
    // later.
    EXPECT_THAT(AuditInterface(), IsEmpty());
    Run(3);
    EXPECT_FALSE(IsVisible("ZoneBanner/Full"));

    Relaunch();
    Get<TimelessZoneScreen>("ZoneBanner")->ShowFullPanel();
    EXPECT_TRUE(Object("DontShow/Tick")->IsActive());
    // The tick was restored from the save, so this tap takes it off again, and the full panel is
    // saved as wanted.
    Play("tap DontShow\nexpect-saved timelesszonescreen_showfull True");
}

// Both helpers judge by effect: whether the hero could stand at the gate and which camera is live,
// not by a flag of the gate itself.
class Gates : public EnemyTest {
protected:
    // The search radius of 0.2 is small on purpose: a wider one could find walkable ground beside
    // a closed gate and report it as open.
    static bool IsBlocked(std::string_view name) { return !Navigation::NearestPoint(Object(name)->Position(), 0.2f); }
    static bool IsGateShown() { return Scenes::FindFirst<CameraRig>()->Live() == Get<VirtualCamera>("GateCamera"); }
};

TEST_F(Gates, AGateOpensAtItsLevelAndIsShownOnce) {
    Load("- {name: Gate, prefab: prefabs/world/Gate, position: [24, 0, 0], rotation: [0, 90, 0], with: {level: 3}}");
    const Ref<LevelManager> level = Get<LevelManager>("Level");
    level->SetCurrentLevel(2);
    EXPECT_TRUE(IsBlocked("Gate"));

    level->SetCurrentLevel(3);
    // Long enough for the gate to have opened, yet short enough that its camera is still the live
    // one.
    Run(3.3);
    EXPECT_FALSE(IsBlocked("Gate"));
    EXPECT_TRUE(IsGateShown());
    level->SetCurrentLevel(4);
    Run(0.4);
    EXPECT_FALSE(IsGateShown());

    // After a restart the gate stands open from the start and the camera does not turn to it a
    // second time.
    Relaunch();
    EXPECT_FALSE(IsBlocked("Gate"));
    EXPECT_FALSE(IsGateShown());
}

TEST_F(Gates, ATollTakesItsGoldOnlyWhenThereIsEnough) {
    Load("- {name: Toll, prefab: prefabs/world/Toll, position: [0, 0, 4], with: {cost: 50}}");
    const Ref<Inventory> wallet = Inventory::Instance();
    // One coin short of the cost of 50, the nearest case that must be refused. The label shows
    // this with full red.
    wallet->SetCurrency(KorvCurrencies::Gold, 49);
    Play("wait 0.6\ntap Toll/Pay");
    EXPECT_TRUE(IsBlocked("Toll"));
    EXPECT_EQ(Get<Label>("Toll/Cost")->GetColor().r, 1);

    wallet->AddCurrency(KorvCurrencies::Gold, 1);
    Play("wait 0.6\ntap Toll/Pay");
    EXPECT_LT(Get<Label>("Toll/Cost")->GetColor().r, 0.5f);
    EXPECT_FALSE(IsBlocked("Toll"));
    // The toll takes exactly its cost, so 49 and 1 end at 0.
    EXPECT_EQ(wallet->GetCurrency(KorvCurrencies::Gold), 0);
}

// Each age's islands must read as that age at a glance, so no two of the age mode's looks have nearly the same ground:
// the Iron Age's and the Industrial Age's once differed by a shade.
using IslandLooks = EngineTest;

TEST_F(IslandLooks, NoTwoAgesShareAGround) {
    // Each name needs a colour called after it with "Grass" at the end. A new look is only
    // compared once it is added here; the eleven now listed make 55 pairs.
    const std::vector<std::string> looks = {"Base",  "Frost",  "Bronze",  "Iron",   "Keep", "Castle",
                                            "Guild", "Voyage", "Foundry", "Trench", "Front"};
    // Measured as a straight line through red, green and blue. Grounds that differ by 0.1 in one
    // channel alone are too close, while 0.1 in all three gives about 0.17 and passes.
    constexpr float leastDistance = 0.15f;
    for (std::size_t one = 0; one < looks.size(); ++one)
        for (std::size_t other = one + 1; other < looks.size(); ++other) {
            const Color a = Palette::Get(looks[one] + "Grass"), b = Palette::Get(looks[other] + "Grass");
            EXPECT_GE(glm::distance(Vec3(a.r, a.g, a.b), Vec3(b.r, b.g, b.b)), leastDistance)
                << looks[one] << " and " << looks[other];
        }
}

} // namespace
