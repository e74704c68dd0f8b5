/*
 * Plays teleports from end to end: paying for one or doing its task, choosing a goal in
 * TeleportWindow, the journey, and what a relaunch keeps. PipeAt and BridgeTo write the scene
 * text, and a pipe to island X becomes the object ToX, the name by which Pipe, StepOn and
 * DistanceToExit find it. A journey has a fixed order: StepOn brings up the window, a tap on Go
 * sends the hero off, and AwaitArrival waits until the goal is no longer an end point. The window
 * samples at the end build their data from the same scene text.
 */
#include "engine/platform/Preferences.h"
#include "engine/ui/Graphics.h"
#include "engine/ui/Rect.h"
#include "engine/ui/controls/Button.h"
#include "game/core/DataManager.h"
#include "game/core/saves/SavesManager.h"
#include "game/economy/inventory/Inventory.h"
#include "game/hero/controllers/MountPlayer.h"
#include "game/progression/research/Research.h"
#include "game/progression/research/ResearchesConfig.h"
#include "game/progression/tasks/TasksManager.h"
#include "game/ui/widgets/WasteButton.h"
#include "game/world/bridges/Bridge.h"
#include "game/world/buildings/ABuilding.h"
#include "game/world/teleports/TeleportBuilding.h"
#include "game/world/teleports/TeleportTasks.h"
#include "game/world/teleports/TeleportUnlockWindow.h"
#include "game/world/teleports/TeleportWindow.h"
#include "support/EnemyTest.h"
#include "support/Interface.h"
#include "support/WindowSample.h"

namespace {

using testing::Contains;
using testing::ElementsAre;

constexpr const char* goldTask = "task: {type: PayGoldTeleportTask, requiredGold: 500}";
constexpr const char* soulsTask = "task: {type: PaySoulsTeleportTask, requiredSouls: 2}";
// The slots differ in what they fix: slot1 names an element, slot2 an element and a tier, slot3
// turns the element off and asks for a tier without naming one.
constexpr const char* slotsTask = "task: {type: InventoryTeleportTask, slot1: {element: Water}, slot2: {element: Fire, "
                                  "isSpecificTier: true, tier: B}, slot3: {isSpecificElement: false, isSpecificTier: "
                                  "true}}";

/// A line of scene text: a teleport named after its island. Without a price or a task it starts built.
std::string PipeAt(std::string_view island, float x, std::string_view with = "", std::string_view fields = "") {
    // The text in `with` joins the island among the prefab's parameters, while `fields` goes to
    // the TeleportBuilding component itself. An empty `with` leaves a comma before the closing
    // brace, which the scene parser has to accept. PipeAt("Fire1", 22) gives ToFire1 at x = 22, z
    // = 6.
    return fmt::format("- {{name: To{0}, prefab: prefabs/world/Teleport, position: [{1}, 0, 6], with: {{island: {0}, "
                       "{2}}}, TeleportBuilding: {{{3}}}}}\n",
                       island, x, with, fields);
}

std::string BridgeTo(std::string_view island, float x, std::string_view fields = "") {
    // The BridgeTo prefix keeps the name apart from the pipe's, so one scene can hold both
    // ToWater2 and BridgeToWater2.
    return fmt::format("- {{name: BridgeTo{0}, prefab: prefabs/world/Bridge, position: [{1}, 0, -28], with: {{to: {0}, "
                       "length: 2}}, Bridge: {{{2}}}}}\n",
                       island, x, fields);
}

class TeleportTest : public EnemyTest {
protected:
    // Dereferences what Get returns, so the scene must already hold a pipe made by PipeAt for this
    // island.
    static TeleportBuilding& Pipe(const std::string& island) { return *Get<TeleportBuilding>("To" + island); }
    static double Gold() { return Inventory::Instance()->GetCurrency(KorvCurrencies::Gold); }
    static void SetGold(double amount) { Inventory::Instance()->SetCurrency(KorvCurrencies::Gold, amount); }
    static bool IsOn(const std::string& path) { return Object(path)->IsActive(); }

    /// A window that opens covers the joystick, so the walk ends at the pad's edge.
    void StepOn(const std::string& island) {
        SteerTo(Object("To" + island + "/Pad")->Position(), 1.1f);
        Run(0.4);
    }
    // Walks to z = -1, away from the row of pipes at z = 6, so that the next StepOn enters its pad
    // afresh.
    void StepOff() {
        SteerTo(Vec3(0, 0, -1));
        Run(0.2);
    }
    static float DistanceToExit(const std::string& island) {
        return glm::distance(Hero().Object().Position(), Object("To" + island + "/Exit")->Position());
    }
    // Call it while the journey is still under way: the first check wants the goal to be an end
    // point already, which shows that Go chose it. The flag then has 4 seconds to drop, and the
    // hero 0.3 more to settle. A failed ASSERT leaves only this helper, so the calling test runs
    // on.
    void AwaitArrival(const std::string& island) {
        ASSERT_TRUE(Pipe(island).IsEndPoint());
        ASSERT_TRUE(RunUntil([&] { return !Pipe(island).IsEndPoint(); }, 4));
        Run(0.3);
    }
};

TEST_F(TeleportTest, APaidPipeCarriesTheHeroThereAndBack) {
    Load(PipeAt("Base1", 0, "price: 40") + PipeAt("Fire1", 22));
    std::vector<std::string> used;
    // The event hands over the pipe the hero leaves from, not his goal, so the way there and back
    // logs tp_Base1_0 and then tp_Fire1_0.
    TeleportBuilding::OnUse->Subscribe(&Hero(), [&](Ref<TeleportBuilding> from) { used.push_back(from->SaveKey()); });
    SetGold(40);
    StepOn("Base1");
    ASSERT_TRUE(RunUntil([] { return Pipe("Base1").IsBuilt(); }));
    // At the moment the pipe is built the window is still hidden; it has to be up 0.6 seconds
    // later, when Go is tapped.
    EXPECT_FALSE(TeleportWindow::Instance()->IsVisible());
    Run(0.6);

    Tap("TeleportWindow/Go");
    // S is held for 0.8 seconds just after the start, and the hero must still be within 0.5 of the
    // sucking point: input may not pull him out of the journey.
    Perform(Hand::PressKey(Key::S, 0.8));
    EXPECT_LT(glm::distance(Hero().Object().Position(), Pipe("Base1").SuckingPoint()), 0.5f) << "it can be steered";
    AwaitArrival("Fire1");
    EXPECT_LT(DistanceToExit("Fire1"), 0.2f);
    EXPECT_EQ(Hero().Object().LocalScale(), Vec3(1));
    EXPECT_FALSE(TeleportWindow::Instance()->IsVisible());

    StepOn("Fire1");
    Tap("TeleportWindow/Go");
    AwaitArrival("Base1");
    EXPECT_LT(DistanceToExit("Base1"), 0.2f);
    EXPECT_THAT(used, ElementsAre("tp_Base1_0", "tp_Fire1_0"));
}

TEST_F(TeleportTest, ARiderTravelsOnFootAndGetsTheHorseBack) {
    Load(PipeAt("Base1", 0) + PipeAt("Fire1", 22));
    // Level 1 of this research brings the mount, though not at once, hence the wait for it to
    // become active.
    DataManager::Instance()->researchesConfig->researches.At("horse")->SetLevel(1);
    ASSERT_TRUE(RunUntil([] { return MountPlayer::Instance()->IsActive(); }));
    StepOn("Base1");
    Tap("TeleportWindow/Go");
    AwaitArrival("Fire1");
    EXPECT_TRUE(Hero().IsActive());
    EXPECT_LT(DistanceToExit("Fire1"), 0.2f);

    // The horse has to turn up where the hero has walked to, near x = 25, and not by the pipe at x
    // = 0 where the journey began.
    SteerTo(Vec3(25, 0, -3));
    ASSERT_TRUE(RunUntil([] { return MountPlayer::Instance()->IsActive(); }));
    EXPECT_NEAR(MountPlayer::Instance()->Object().Position().x, 25, 1);
}

/// The parameter says whether the hero rides.
class TeleportQuitTest : public TeleportTest, public testing::WithParamInterface<bool> {};

TEST_P(TeleportQuitTest, AQuitAtAnyMomentOfTheJourneyEndsAtItsGoal) {
    Load(PipeAt("Base1", 0) + PipeAt("Fire1", 22));
    DataManager::Instance()->researchesConfig->researches.At("horse")->SetLevel(GetParam() ? 1 : 0);
    std::string from = "Base1", to = "Fire1";
    // Seconds between the tap on Go and the quit, from none at all to the 4 that AwaitArrival
    // allows a journey. The pipes swap after each round, since the hero then stands at the old
    // goal.
    for (const double seconds : {0.0, 0.6, 1.5, 2.1, 4.0}) {
        SCOPED_TRACE(seconds);
        ASSERT_TRUE(RunUntil([] { return MountPlayer::Instance()->IsActive() == GetParam(); }));
        StepOn(from);
        Tap("TeleportWindow/Go");
        Run(seconds);
        Relaunch();
        // Nothing is run between the relaunch and this check, so the start itself has to put the
        // hero at the goal.
        ASSERT_LT(DistanceToExit(to), 0.2f);
        std::swap(from, to);
    }
    // Whoever rode away rides on from the goal.
    ASSERT_TRUE(RunUntil([] { return MountPlayer::Instance()->IsActive() == GetParam(); }));
    // The last swap has already made `to` the next goal, so the hero stands at the other pipe.
    // Five rounds from Base1 end at Fire1, with `to` holding Base1.
    EXPECT_LT(DistanceToExit(to == "Fire1" ? "Base1" : "Fire1"), 1.5f);
}

INSTANTIATE_TEST_SUITE_P(Teleports, TeleportQuitTest, testing::Bool(),
                         [](const auto& info) { return info.param ? "Riding" : "OnFoot"; });

TEST_F(TeleportTest, TheListPutsOpenIslandsFirstAndBasesAndHighNumbersAhead) {
    // Seven pipes give five rows: Wind1, where the hero stands, and Earth1, still to be paid for,
    // are left out.
    Load(PipeAt("Wind1", 0) + PipeAt("Fire2", 6) + PipeAt("Water1", 12) + PipeAt("Fire1", 18) + PipeAt("Water2", 24)
         + PipeAt("Base1", -6) + PipeAt("Earth1", -12, "price: 5") + BridgeTo("Fire2", 0, "unlockedByDefault: true")
         + BridgeTo("Water2", 8));
    StepOn("Wind1");
    // Marks a row whose Go cannot be pressed with "(shut)", so that one comparison checks both
    // order and access.
    const auto order = [] {
        std::vector<std::string> rows;
        for (const auto& panel : TeleportWindow::Instance()->Object().GetAllInChildren<TeleportPanel>())
            rows.push_back(panel->Object().Find("Name")->Require<Label>()->Text()
                           + (panel->Object().Find("Go")->Require<Button>()->IsInteractable() ? "" : " (shut)"));
        return rows;
    };
    EXPECT_THAT(order(),
                ElementsAre("Home Meadow", "Coral Cay", "Ember Isle", "Cinder Reach (shut)", "Tide Pools (shut)"));

    // The window is closed and the pad left so that StepOn opens the list again. Once its bridge
    // is open, Water2's row moves from last to second: behind the base, but ahead of the open
    // islands numbered 1.
    Tap("TeleportWindow/Close");
    StepOff();
    Get<Bridge>("BridgeToWater2")->ForceUnlock();
    StepOn("Wind1");
    EXPECT_THAT(order(), ElementsAre("Home Meadow", "Tide Pools", "Coral Cay", "Ember Isle", "Cinder Reach (shut)"));
}

TEST_F(TeleportTest, TheIslandOfTheCurrentTaskIsStarred) {
    Load(PipeAt("Base1", 0) + PipeAt("Fire1", 12) + PipeAt("Water2", 20) + R"(
- {name: Fire1, prefab: prefabs/world/Island, position: [0, 0, 90], with: {id: Fire1}}
- name: Tasks
  prefab: prefabs/tasks/Chain
  TasksManager: {tasks: {"01": {type: VisitIslandTaskObjective, islandID: Fire1, reward: {type: CoinsReward, amount: 1}}}}
)");
    StepOn("Base1");
    // Base1 has no row, as the hero stands there, and Water2 comes first by its higher number.
    // Fire1, the task's island, is therefore the second row.
    EXPECT_FALSE(IsVisible("TeleportPanel#1/Star"));
    EXPECT_TRUE(IsVisible("TeleportPanel#2/Star"));
}

TEST_F(TeleportTest, AFloorWearsABadgeUntilItsTabHasBeenSeen) {
    // Floors count from zero in the scene and from one in the tabs, so floor 1 is the tab Floor2.
    // Floor 0 holds only the pipe under the hero, which leaves its list empty.
    Load(PipeAt("Base1", 0) + PipeAt("Fire1", 12, "floor: 1") + PipeAt("Water1", 20, "floor: 1, price: 5"));
    StepOn("Base1");
    EXPECT_TRUE(IsVisible("TeleportWindow/Empty"));
    EXPECT_TRUE(IsVisible("Floor2/Badge"));
    Tap("Floor2");
    EXPECT_THAT(VisibleTexts(), Contains("Ember Isle"));
    // Water1 counts as well, although its price of 5 has not been paid.
    EXPECT_EQ(Preferences::GetInt("TeleportsAvailableAmount1"), 2);

    Relaunch();
    EXPECT_TRUE(IsVisible("Floor2"));
    EXPECT_FALSE(IsVisible("Floor2/Badge"));
}

TEST_F(TeleportTest, AGoldTaskTakesItsBossPriceOnceAndBuildsForGood) {
    // The boss reference overrides the task's own 500: the spawner's health of 70 becomes the
    // price, so 70 gold is enough and 69 is not.
    Load(SpawnerAt("Boss", -20, "health: 70") + PipeAt("Fire1", 0, goldTask, "bossSpawnerToPriceReference: Boss"));
    EXPECT_TRUE(IsOn("ToFire1/GoldSign"));
    for (const double gold : {70, 69}) {
        SetGold(gold);
        EXPECT_EQ(IsOn("ToFire1/Ready"), gold == 70);
    }
    StepOn("Fire1");
    // Standing on the pad takes no gold for a task; only the tap on Complete below does.
    Run(1);
    EXPECT_EQ(Gold(), 69);
    EXPECT_FALSE(Get<WasteButton>("TeleportUnlockWindow/Gold/Complete")->State());

    SetGold(100);
    EXPECT_TRUE(Get<WasteButton>("TeleportUnlockWindow/Gold/Complete")->State());
    Tap("TeleportUnlockWindow/Complete");
    Run(0.7);
    EXPECT_TRUE(TeleportWindow::Instance()->IsVisible());
    EXPECT_FALSE(TeleportUnlockWindow::Instance()->IsVisible());
    EXPECT_FALSE(IsOn("ToFire1/GoldSign") || IsOn("ToFire1/Ready"));
    Relaunch();
    // 100 - 70 = 30, read after a relaunch: the price is taken once and the payment is saved.
    EXPECT_EQ(Gold(), 30);

    // Clears the scene's unpersistent saves. The pipe must still be built afterwards, so its state
    // has to be kept outside them.
    SavesManager::Instance()->DeleteAllUnpersistent(Scenes::Active());
    Relaunch();
    EXPECT_TRUE(Pipe("Fire1").IsBuilt());
    EXPECT_FALSE(IsOn("ToFire1/GoldSign") || IsOn("ToFire1/Ready"));
}

TEST_F(TeleportTest, MissingGoldIsBoughtIntoTheHerosWallet) {
    Load(PipeAt("Fire1", 0, "task: {type: PayGoldTeleportTask, requiredGold: 900}"));
    SetGold(400);
    Bag::Instance()->AddCurrency(Currency::Gem, 1000);
    StepOn("Fire1");
    // With 400 of 900 the tap leads to the shop windows instead of building. The bought gold
    // arrives through RewardWindow, which is collected before the second tap, the one that builds.
    Tap("TeleportUnlockWindow/Complete");
    EXPECT_FALSE(Pipe("Fire1").IsBuilt());
    Tap("ShopNotEnoughWindow/Buy");
    Tap("ShopConfirmationWindow/Confirm");
    EXPECT_GE(Gold(), 900);
    Run(0.6);
    Tap("RewardWindow/Collect");
    Tap("TeleportUnlockWindow/Complete");
    EXPECT_TRUE(Pipe("Fire1").IsBuilt());
}

TEST_F(TeleportTest, SoulsComeFromItsOwnIslandOnceItIsUnlocked) {
    Load(R"(
- name: Fire1
  prefab: prefabs/world/Island
  with: {id: Fire1, groves: 0}
  children: [{name: Near, prefab: prefabs/spawners/Spawner, position: [-5, 0, 9], with: {count: 4, zone: 1}}]
)" + SpawnerAt("Elsewhere", -7, "zone: 0")
         + PipeAt("Fire1", 0,
                  std::string(soulsTask) + ", unlock: [{type: PrestigeUnlockCondition, requiredPrestige: 9}]",
                  "isSilentUnlock: true, activateWindowAfterBuild: false"));
    // Reads the saved count directly; its key is the pipe's save key followed by "buildtasksouls".
    const auto souls = [] { return Preferences::GetInt("tp_Fire1_0buildtasksouls"); };
    // This kill comes before the unlock, and the one after the unlock is of a spawner that is not
    // the island's child. Neither may count, so the total is still 0.
    Kill("Near");
    Pipe("Fire1").Unlock();
    Kill("Elsewhere");
    EXPECT_EQ(souls(), 0);

    // One soul of the two required, so Complete cannot be pressed yet.
    Kill("Near");
    StepOn("Fire1");
    EXPECT_FALSE(Get<WasteButton>("TeleportUnlockWindow/Souls/Complete")->IsInteractable());
    Tap("TeleportUnlockWindow/Close");
    StepOff();

    Relaunch();
    Kill("Near");
    Kill("Near");
    EXPECT_EQ(souls(), 2);
    EXPECT_TRUE(IsOn("ToFire1/Ready"));
    StepOn("Fire1");
    Tap("TeleportUnlockWindow/Complete");
    Run(1);
    EXPECT_TRUE(Pipe("Fire1").IsBuilt());
    // Because activateWindowAfterBuild is false, no travel window follows the build, unlike after
    // the gold task.
    EXPECT_FALSE(TeleportWindow::Instance()->IsVisible());
}

TEST_F(TeleportTest, AnInventoryTaskShowsItsSlotsAndIsAlwaysReady) {
    Load(PipeAt("Fire1", 0, slotsTask));
    StepOn("Fire1");
    EXPECT_THAT(VisibleTexts(), testing::IsSupersetOf({"[Water]", "[Fire]", "B", "A"}));
    // No item was given to the hero, and the tap still builds.
    Tap("TeleportUnlockWindow/Complete");
    EXPECT_TRUE(Pipe("Fire1").IsBuilt());
}

TEST_F(TeleportTest, TheListReadsFarIslandsFromTheMapAndTheSave) {
    // Of the mapped islands only the hub is loaded here, as when the others lie beyond the hero's reach.
    AddAsset("data/maps/Far", R"(type: LocationMap
islands:
  Base1: {middle: [0, 0], radii: [9, 9], bridges: {Fire1: Shut, Water1: Shut}, pipe: /ToBase1}
  Fire1: {middle: [0, 90], radii: [9, 9], pipe: /Fire1/FirePipe}
  Water1: {middle: [90, 0], radii: [9, 9], pipe: /Water1/WaterPipe}
  Earth1: {middle: [-90, 0], radii: [9, 9], pipe: /Earth1/EarthPipe}
)");
    // Saved as built before the scene loads, because the scene has no pipe object for these two
    // islands. Earth1 gets no such entry and so no row.
    for (const char* pipe : {"tp_Fire1_0", "tp_Water1_0"})
        Preferences::SetString(std::string(ABuilding::BuildingSaveKey) + pipe, "True");
    // The map lists both bridges as Shut. The save opens Fire1's alone, so Water1 is listed with
    // its Go out of use.
    Preferences::SetString(std::string(Bridge::BridgeStateSaveKey) + "Fire1", "True");
    Load("- {name: IslandsMap, IslandsMap: {map: data/maps/Far}}\n" + PipeAt("Base1", 0));

    StepOn("Base1");
    std::vector<std::string> rows;
    for (const auto& panel : TeleportWindow::Instance()->Object().GetAllInChildren<TeleportPanel>())
        rows.push_back(panel->Object().Find("Name")->Require<Label>()->Text()
                       + (panel->Object().Find("Go")->Require<Button>()->IsInteractable() ? "" : " (shut)"));
    EXPECT_THAT(rows, ElementsAre("Ember Isle", "Coral Cay (shut)")) << "Dusty Mesa's pipe is not built";
}

TEST_F(TeleportTest, OneFloorShowsNoTabsAndTheListFitsItsRows) {
    Load(PipeAt("Base1", 0) + PipeAt("Fire1", 12));
    StepOn("Base1");
    EXPECT_FALSE(IsVisible("Floor2")) << "a second tab would be a bare lock";
    // Only Fire1 is listed, so the list has to be as tall as a single panel, within 1.
    EXPECT_NEAR(Rect::Of(*Object("TeleportWindow/List")).Height(), Rect::Of(*Object("TeleportPanel")).Height(), 1)
        << "one row in a large blank panel";
}

TEST_F(TeleportTest, TheOnlyFloorWithPadsIsShownThoughItIsNotTheFirst) {
    // Floor 0 has no pipe at all, so the window has to open on floor 1 by itself. The hero stands
    // on Wood1, which leaves Wood3 as the row to find.
    Load(PipeAt("Wood1", 0, "floor: 1") + PipeAt("Wood3", 12, "floor: 1"));
    StepOn("Wood1");
    EXPECT_FALSE(IsVisible("Floor2"));
    EXPECT_FALSE(IsVisible("TeleportWindow/Empty"));
    EXPECT_THAT(VisibleTexts(), Contains("Elderbough Hollow"));
}

TEST_F(TeleportTest, AFloorIsForgottenWithItsLastTeleport) {
    Load(PipeAt("Base1", 0) + PipeAt("Fire1", 12, "floor: 1"));
    Object("ToFire1")->Destroy();
    // Gives the destroyed pipe a frame to go before the floors are asked; Base1 keeps floor 0 in
    // existence.
    Step();
    EXPECT_TRUE(TeleportBuilding::InstancesExist(0));
    EXPECT_FALSE(TeleportBuilding::InstancesExist(1));
}

/// The showcase's own chain, played as a player would: what it teaches has to work.
class WorldKitTest : public EngineTest {};

TEST_F(WorldKitTest, TheShowcaseLeadsOverAGuardedBridgeAndHomeThroughAMendedPipe) {
    Scenes::SetActive(Scenes::Load("scenes/showcase/World"));
    // The order matters: the first reward is collected before the walk to the pipe, and the pipe's
    // task is completed before Go can be tapped. The waits leave time for the fight, the windows
    // and the journey.
    Play(R"(
steer Guard 2
wait 6
tap TaskPanel
tap RewardWindow/Collect
wait 3
steer Fire1/FirePipe/Pad 1.2
wait 1
tap TeleportUnlockWindow/Complete
wait 1.5
tap TeleportWindow/Go
wait 4
tap TaskPanel
tap RewardWindow/Collect
wait 1
)");
    EXPECT_TRUE(Get<Bridge>("ToFire")->IsUnlocked());
    EXPECT_TRUE(Get<TeleportBuilding>("FirePipe")->IsBuilt());
    // No current task means that the chain has been played to its end.
    EXPECT_FALSE(TasksManager::Instance()->GetCurrentTask());
    EXPECT_LT(glm::distance(Object("Hero")->Position(), Object("HomePipe/Exit")->Position()), 1);
}

// Takes the task from a real pipe loaded for the sample, so the unlock window shows what the scene
// text defines.
Ref<ATeleportTask> SampleTask(const char* island, const char* task) {
    return LoadSample<TeleportBuilding>(PipeAt(island, 200, task))->BuildTask().get();
}

} // namespace

WINDOW_SAMPLE(TeleportWindow, Destinations) {
    // No teleport is passed in; the pipes loaded next are what there is to list. Water2's bridge
    // stays locked, which shuts its row.
    window.SetData(nullptr);
    LoadSample<TeleportBuilding>(PipeAt("Base2", 200) + PipeAt("Fire2", 210) + PipeAt("Water2", 220)
                                 + BridgeTo("Water2", 200));
}
WINDOW_SAMPLE(TeleportUnlockWindow, Gold) {
    window.SetData(SampleTask("Wind1", goldTask));
}
WINDOW_SAMPLE(TeleportUnlockWindow, Souls) {
    window.SetData(SampleTask("Earth1", soulsTask));
}
WINDOW_SAMPLE(TeleportUnlockWindow, Slots) {
    window.SetData(SampleTask("Lightning1", slotsTask));
}
