/*
 * Takes control panels through their stages: tasks done in order, a repair that is paid for,
 * waited out or skipped, and a finish that pays a reward and adds a part to the fusion machine.
 * Tests either walk the hero onto the pad and tap the window, or call the panel directly where the
 * window is not the point. The stages are saved, so a restart in the middle shows what had been
 * stored by then. Unless a test sets another price, a repair costs 100, and it lasts 7200 s. The
 * samples at the end fill the windows with ready data.
 */
#include "engine/platform/Preferences.h"
#include "engine/ui/Graphics.h"
#include "engine/ui/Rect.h"
#include "engine/ui/controls/Button.h"
#include "game/core/localization/LocalizationDataTable.h"
#include "game/core/saves/SavesManager.h"
#include "game/creatures/pets/PetsWindow.h"
#include "game/economy/coins/ConvertCoinsWindow.h"
#include "game/economy/inventory/Inventory.h"
#include "game/economy/rewards/RewardWindow.h"
#include "game/hero/camera/CameraStateController.h"
#include "game/progression/elemental/ElementalUpgradesConfig.h"
#include "game/ui/widgets/WasteButton.h"
#include "game/ui/windows/WindowsController.h"
#include "game/world/bridges/Bridge.h"
#include "game/world/controlpanels/ControlPanelBuilding.h"
#include "game/world/controlpanels/ControlPanelRewardWindow.h"
#include "game/world/controlpanels/ControlPanelTask.h"
#include "game/world/controlpanels/ControlPanelWindow.h"
#include "game/world/controlpanels/PetsFusionMachineBuilding.h"
#include "support/AnalyticsLog.h"
#include "support/EnemyTest.h"
#include "support/Interface.h"
#include "support/WindowSample.h"

namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using enum KorvCurrencies;

// The spawner names must match the objects in guards, so the two texts are loaded together.
constexpr const char* twoTasks = "tasks: [{spawner: Guard0, reward: {type: CoinsReward, amount: 30}}, "
                                 "{spawner: Guard1, reward: {type: CoinsReward, amount: 80}}]";
constexpr const char* guards = R"(
- {name: Guard0, prefab: prefabs/world/PanelGuard, position: [-5, 0, 10]}
- {name: Guard1, prefab: prefabs/world/PanelGuard, position: [5, 0, 10]}
)";
constexpr const char* gemReward = "reward: {type: KorvCurrenciesReward, currency: Gem, amount: 7}";

/// A line of scene text. Its spot is free, so it starts built.
std::string PanelAt(std::string_view key, float x, std::string_view with = "") {
    // The key serves as the object's name too, which lets Get and Object find a panel by its key.
    return fmt::format(
        "- {{name: {0}, prefab: prefabs/world/ControlPanel, position: [{1}, 0, 5], with: {{key: {0}, {2}}}}}\n", key, x,
        with);
}

/// Two panels, their machine, and a bridge that waits for the first.
std::string Site(std::string_view with) {
    // The second panel has no lines to show, so its finish goes straight to the reward card. This
    // text is not formatted, so its braces are single.
    return PanelAt("first", 0, with) + PanelAt("second", 8, "lines: []") + R"(
- {name: Machine, prefab: prefabs/world/FusionMachine, position: [-12, 0, 5], with: {panels: [first, second], parts: [./Reactor, ./Upper]}}
- {name: Way, prefab: prefabs/world/Bridge, position: [0, 0, -28], with: {to: Fire1, length: 2}, Bridge: {isLockedByControlPanel: true, controlPanel: first}}
)";
}

class ControlPanelTest : public EnemyTest {
protected:
    static ControlPanelBuilding& Panel(std::string_view key = "first") { return *Get<ControlPanelBuilding>(key); }
    static PetsFusionMachineBuilding& Machine() { return *PetsFusionMachineBuilding::Instance(); }
    static double Held(KorvCurrencies currency) { return Inventory::Instance()->GetCurrency(currency); }
    static void Give(KorvCurrencies currency, double amount) { Inventory::Instance()->SetCurrency(currency, amount); }

    // Joins the names of all active markers, so two shown at once fail a comparison with one name,
    // and none gives an empty string.
    static std::string Marker() {
        std::string shown;
        for (const Ref<SceneObject>& marker : Object("first/Markers")->Children())
            shown += marker->IsActive() ? marker->Name() : "";
        return shown;
    }
    /// Steps onto the pad afresh.
    void Visit(const std::string& key = "first") {
        // A camera still showing something would get in the way of the visit. A failed ASSERT in a
        // helper leaves the helper alone, and the test goes on.
        ASSERT_TRUE(RunUntil([] { return !CameraStateController::Instance()->IsFocused(); }));
        if (ControlPanelWindow::Instance()->IsVisible())
            Tap("ControlPanelWindow/Close");
        Run(0.6);
        // The window opens when the hero enters the pad, so he has to step off it first.
        SteerTo(Vec3(0, 0, -1));
        SteerTo(Object(key + "/Pad")->Position(), 1.1f);
        Run(0.4);
    }
    void CollectCard() {
        // The card needs a moment to appear before it can be tapped.
        Run(0.6);
        Tap("RewardWindow/Collect");
    }
    // Calling the panel directly costs nothing and needs no tasks done. The true marks the repair
    // as skipped, so it ends at once.
    void RepairAndVisit(const std::string& key = "first") {
        Panel(key).StartRepairing();
        Panel(key).Repair(true);
        Visit(key);
    }
};

TEST_F(ControlPanelTest, TasksAreDoneInOrderAndSurviveQuits) {
    Load(guards + PanelAt("first", 0, twoTasks));
    Give(Gold, 1000);
    EXPECT_EQ(Marker(), "CanBegin");
    EXPECT_EQ(Alive("Guard0"), 0);
    Visit();
    EXPECT_THAT(VisibleTexts(), Contains("Complete all tasks to start"));
    EXPECT_FALSE(Get<WasteButton>("ControlPanelWindow/Repair")->IsInteractable());
    // The second card offers no button to tap until the first task is done.
    EXPECT_ANY_THROW(Tap("ControlPanelTaskCard#2/Act"));

    Tap("ControlPanelTaskCard/Act");
    EXPECT_TRUE(CameraStateController::Instance()->IsFocused());
    EXPECT_FALSE(ControlPanelWindow::Instance()->IsVisible());
    Visit();
    Tap("ControlPanelTaskCard/Act");
    // The first tap called the guard and the second only showed it again, so there must not be
    // two.
    EXPECT_EQ(Alive("Guard0"), 1) << "showing it again calls another";

    Relaunch();
    EXPECT_EQ(Marker(), "Waiting");
    // A task that was begun is saved, so its guard is back after the restart.
    ASSERT_EQ(Alive("Guard0"), 1);
    Kill("Guard0");
    EXPECT_EQ(Marker(), "CanCollect");

    Relaunch();
    EXPECT_EQ(Marker(), "CanCollect");
    // The kill was saved too: the guard stays away and the reward still waits.
    EXPECT_EQ(Alive("Guard0"), 0);
    Tap("ControlPanelTaskCard/Collect");
    EXPECT_TRUE(RewardWindow::Instance()->IsVisible());

    // The quit comes while the reward card is open.
    Relaunch();
    // The 30 gold were paid with the tap on Collect and not with the card, so the quit loses
    // nothing.
    EXPECT_EQ(Held(Gold), 1030);
    EXPECT_EQ(Marker(), "CanBegin");
    EXPECT_EQ(Preferences::GetString("controlpanel_task_first0"), "True");
    EXPECT_FALSE(IsVisible("ControlPanelTaskCard/Collect"));
    Tap("ControlPanelTaskCard#2/Act");
    Run(1);
    Kill("Guard1");
    Visit();
    Tap("ControlPanelTaskCard#2/Collect");
    CollectCard();
    Run(0.5);
    Tap("ControlPanelWindow/Repair");
    // 1030 and the second reward of 80 make 1110, and the repair takes 100.
    EXPECT_EQ(Held(Gold), 1010);
    EXPECT_EQ(Marker(), "Waiting");
}

TEST_F(ControlPanelTest, UniversalEssenceTopsUpTheRepairPrice) {
    Load(PanelAt("first", 0, "currency: FireEssence"));
    Give(FireEssence, 60);
    // 60 and 39 make 99, one short of the price, so the button is shown as unaffordable and its
    // tap opens no window.
    Give(UniversalEssence, 39);
    Visit();
    EXPECT_THAT(VisibleTexts(), Contains("[FireEssence]60/100"));
    EXPECT_FALSE(Get<WasteButton>("ControlPanelWindow/Repair")->State());
    Tap("ControlPanelWindow/Repair");
    EXPECT_FALSE(IsVisible("ConvertCoinsWindow") || IsVisible("ShopNotEnoughWindow"));

    Give(UniversalEssence, 1450);
    Step();
    // Both essences count together: 60 + 1450 = 1510, shown as 1.5K.
    EXPECT_THAT(VisibleTexts(), Contains("[UniversalEssence][FireEssence]1.5K/100"));
    Tap("ControlPanelWindow/Repair");
    Tap("ConvertCoinsWindow/Close");
    // Closing the offer must neither convert anything nor start the repair.
    EXPECT_FALSE(Panel().IsRepairing());
    Tap("ControlPanelWindow/Repair");
    Tap("ConvertCoinsWindow/Use [UniversalEssence]40");
    EXPECT_TRUE(Panel().IsRepairing());
    EXPECT_EQ(Held(FireEssence), 0);
    // The panel's own essence goes first, all 60 of it, and the universal one covers the missing
    // 40: 1450 - 40 = 1410.
    EXPECT_EQ(Held(UniversalEssence), 1410);
}

TEST_F(ControlPanelTest, MissingGoldAndGemsLeadToTheShop) {
    Load(PanelAt("first", 0, "repair: 600"));
    Bag::Instance()->AddCurrency(Currency::Gem, 1000);
    Visit();
    Tap("ControlPanelWindow/Repair");
    Tap("ShopNotEnoughWindow/Buy");
    Tap("ShopConfirmationWindow/Confirm");
    CollectCard();
    // The purchase brings the gold but does not start the repair, which takes a tap of its own.
    Tap("ControlPanelWindow/Repair");
    EXPECT_TRUE(Panel().IsRepairing());

    Tap("ControlPanelWindow/Skip");
    Run(0.3);
    EXPECT_TRUE(IsVisible("ShopBuyGemsWindow"));
    // Without enough gems the skip leads to the gem shop and leaves the repair running.
    EXPECT_FALSE(Panel().IsRepaired());
}

TEST_F(ControlPanelTest, TheSkipCostsAGemForEachWholeMinuteLeft) {
    Load(PanelAt("first", 0));
    Give(Gem, 118);
    Visit();
    Panel().StartRepairing();
    // Shifts add up over the calls. Setting the data again redraws the window for the new time
    // without running the game, so the repair cannot complete in between.
    const auto show = [](Ticks passed) {
        Clock::Shift(passed);
        ControlPanelWindow::Instance()->SetData(&Panel());
        return VisibleTexts();
    };
    // One second in, 7199 s are left, which hold 119 whole minutes. The 118 gems are one too few.
    EXPECT_THAT(show(Clock::second), testing::IsSupersetOf({"01:59:59", "SKIP [Gem]119"}));
    EXPECT_FALSE(Get<WasteButton>("ControlPanelWindow/Skip")->State());
    // 7141 s have passed and 59 are left. That is no whole minute, but the price never falls below
    // one gem.
    EXPECT_THAT(show(7140 * Clock::second), testing::IsSupersetOf({"00:00:59", "SKIP [Gem]1"}));
    // The time is now 2 s past the end. The clock stops at zero instead of turning negative.
    EXPECT_THAT(show(61 * Clock::second), testing::IsSupersetOf({"00:00:00", "SKIP [Gem]1"}));

    // Going back 330 s leaves 7200 - 6872 = 328 s, or five whole minutes, so 118 - 5 gives 113
    // gems.
    show(-330 * Clock::second);
    Tap("ControlPanelWindow/Skip");
    EXPECT_EQ(Held(Gem), 113);
    EXPECT_TRUE(IsVisible("ControlPanelWindow/Finish"));
    EXPECT_FALSE(IsVisible("ControlPanelWindow/Skip"));
}

TEST_F(ControlPanelTest, ItsWindowSpeaksThePlayersLanguage) {
    Load(guards + PanelAt("first", 0, twoTasks));
    LocalizationDataTable::SetCurrentLanguage(SystemLanguage::German);
    Visit();
    EXPECT_THAT(
        VisibleTexts("ControlPanelWindow"),
        testing::IsSupersetOf({"Erfülle alle Aufgaben, um den ersten Teil der Haustier-Fusionsmaschine zu erhalten",
                               "BELOHNUNG: Ein Maschinenteil", "Zeigen"}));
    Panel().StartRepairing();
    ControlPanelWindow::Instance()->SetData(&Panel());
    // No time has passed, so the price is the full 120 minutes.
    EXPECT_THAT(VisibleTexts("ControlPanelWindow"), Contains("ÜBERSPRINGEN [Gem]120"));
    // The longest word of the skip in any language keeps to one line, where it shrank to two small ones.
    Run(0.1);
    EXPECT_EQ(Object("ControlPanelWindow/Skip/Text")->Require<Label>()->Typeset().LineCount(), 1);
}

/// The list is as tall as the panel's one task: kept as tall as four, it left most of the window an empty tray.
TEST_F(ControlPanelTest, ItsListIsAsTallAsItsTasks) {
    Load(guards + PanelAt("first", 0, "tasks: [{spawner: Guard0, reward: {type: CoinsReward, amount: 30}}]"));
    Visit();
    // The heights are compared once the window's frame has come to rest.
    Play("wait-settled ControlPanelWindow/Frame\naudit");
    const float card = Rect::Of(*Object("ControlPanelWindow/Tasks/Items/ControlPanelTaskCard")).Height();
    EXPECT_NEAR(Rect::Of(*Object("ControlPanelWindow/Tasks")).Height(), card, 1);
}

TEST_F(ControlPanelTest, TheRepairRunsWhileTheGameIsClosedAndOutlastsAClockSetBack) {
    Load(PanelAt("first", 0));
    Panel().StartRepairing();
    // The clock goes back a year after the start was saved. Measured by dates alone, the repair
    // would now take a year longer.
    Pass(-365 * Clock::day);
    Relaunch(Clock::hour);
    Run(2);
    // One hour of the two has passed, so the robot is still at work.
    EXPECT_EQ(Marker(), "Waiting");
    EXPECT_TRUE(Object("first/Robot/Sign")->IsActive());

    Relaunch(Clock::hour);
    // The second hour completes the 7200 s. The short wait lets the panel notice it after loading.
    ASSERT_TRUE(RunUntil([] { return Panel().IsRepaired(); }, 2.1));
    Run(0.6);
    EXPECT_EQ(Marker(), "CanCollect");
    EXPECT_TRUE(Object("first/Repaired")->IsActive());
    EXPECT_FALSE(Object("first/Robot")->IsActive());
}

TEST_F(ControlPanelTest, EachFinishedPanelAddsOnePartAndTheLastBuildsTheMachine) {
    Load(Site(gemReward));
    std::vector<int> counts;
    // The count is the machine's total of completed panels, so two panels must give 1 and then 2.
    PetsFusionMachineBuilding::PanelCompleted->Subscribe(&Machine(), [&](int count) { counts.push_back(count); });
    RepairAndVisit();
    // The preview shows the same window with a button that merely closes it, and the panel can
    // still be finished afterwards.
    Tap("ControlPanelWindow/Preview");
    Tap("ControlPanelRewardWindow/Understand");
    Tap("ControlPanelWindow/Finish");

    // Neither a stray tap nor a camera visit may break the finish off, and two clicks in one frame count as one.
    Run(0.4);
    Play("tap-at 0 -900");
    WindowsController::Instance()->HideAllWindows();
    ASSERT_TRUE(IsVisible("ControlPanelRewardWindow/Apply"));
    for (int click = 0; click < 2; ++click)
        Get<Button>("ControlPanelRewardWindow/Confirm")->Clicked.Raise();
    // The bridge opens with the confirmation, before the cards are collected.
    EXPECT_TRUE(Get<Bridge>("Way")->IsUnlocked());
    // Two cards follow, as this panel has a gem reward besides its part. The second panel has none
    // and shows one.
    CollectCard();
    CollectCard();
    EXPECT_FALSE(RewardWindow::Instance()->IsVisible());
    // The second panel stays hidden until the part has been delivered, which the run below waits
    // for.
    EXPECT_FALSE(Object("second")->IsActive());
    Run(1.4);
    EXPECT_TRUE(Object("second")->IsActive() && Object("Machine/Reactor")->IsActive());
    EXPECT_FALSE(Machine().IsBuilt() || Object("Machine/Upper")->IsActive());
    EXPECT_EQ(Marker(), "");

    RepairAndVisit("second");
    Tap("ControlPanelWindow/Finish");
    CollectCard();
    Run(1.4);
    EXPECT_THAT(counts, ElementsAre(1, 2));
    EXPECT_TRUE(Machine().IsBuilt());
    EXPECT_FALSE(Object("Machine/Fencing")->IsActive());
}

/// The parameter is the number of taps that the finish sequence gets before the quit.
class ControlPanelQuitTest : public ControlPanelTest, public testing::WithParamInterface<int> {};

TEST_P(ControlPanelQuitTest, TheFinishPaysOnceAndItsPartStillArrives) {
    Load(Site(gemReward));
    RepairAndVisit();
    Tap("ControlPanelWindow/Finish");
    // One tap is Finish alone, two add Apply, and three or four also collect one or both cards.
    if (GetParam() > 1)
        Tap("ControlPanelRewardWindow/Apply");
    for (int taps = 2; taps < GetParam(); ++taps)
        CollectCard();

    // The first restart delivers what the quit cut short. The second shows that neither the gems
    // nor the part are counted twice.
    for (int launch = 0; launch < 2; ++launch) {
        Relaunch();
        EXPECT_EQ(Held(Gem), 7);
        EXPECT_EQ(Machine().CompletedPanels(), 1);
        EXPECT_TRUE(Object("second")->IsActive());
        EXPECT_TRUE(Get<Bridge>("Way")->IsUnlocked());
        // The rest of the sequence is not played again: its effects are there without a window.
        EXPECT_FALSE(WindowsController::Instance()->IsAnyWindowOpened());
    }

    // This time the quit follows the finish at once, before the part could arrive, and the restart
    // still builds the machine.
    Panel("second").Finish();
    Relaunch();
    EXPECT_TRUE(Machine().IsBuilt());
    EXPECT_TRUE(Object("Machine/Pad")->IsActive());
}

// Range leaves its end out, so the values are 1 to 4.
INSTANTIATE_TEST_SUITE_P(Taps, ControlPanelQuitTest, testing::Range(1, 5));

TEST_F(ControlPanelTest, APrestigeKeepsEveryStage) {
    Load(guards + Site(twoTasks));
    Panel().Tasks()[0]->Begin();
    Run(0.4);
    Kill("Guard0");
    Panel().Tasks()[0]->CollectReward();
    Panel().StartRepairing();
    Panel().Repair(true);
    Panel().Finish();
    // The restart brings in the second panel without waiting for the first one's part to be
    // delivered.
    Relaunch();
    Panel("second").StartRepairing();

    SavesManager::Instance()->DeleteAllUnpersistent(Scenes::Active());
    Relaunch(Clock::hour);
    const ControlPanelTask& task = *Panel().Tasks()[0];
    EXPECT_TRUE(task.IsStarted() && task.IsCompleted() && task.IsCollected());
    EXPECT_TRUE(Panel().IsRepaired() && Panel().IsFinished());
    EXPECT_TRUE(Panel("second").IsRepairing());
    // Of the 7200 s an hour has passed since the start, which the wipe must not reset, so 3600 are
    // left, give or take the time spent loading.
    EXPECT_NEAR(Panel("second").RepairingTimeRemaining(), 3600, 2);
}

// The game has one machine, which a location may have under the same keys as the one before: there the first
// location's only panel, here that panel and another.
TEST_F(ControlPanelTest, TheNextLocationsMachineHasThePartWonInTheLastAndGetsTheRest) {
    Load(PanelAt("first", 0, "lines: []")
         + "- {name: Machine, prefab: prefabs/world/FusionMachine, position: [-12, 0, 5], with: {panels: [first], "
           "parts: [./Parts]}}\n");
    RepairAndVisit();
    Tap("ControlPanelWindow/Finish");
    CollectCard();
    ASSERT_TRUE(RunUntil([] { return Machine().IsBuilt(); }, 2));

    SavesManager::Instance()->DeleteAllUnpersistent(Scenes::Active());
    // Relaunch would bring the same location back. Quitting and launching apart lets another one
    // be loaded over the same saves.
    Quit();
    Launch();
    Load(Site("lines: []"));
    EXPECT_TRUE(Panel().IsFinished());
    EXPECT_EQ(Machine().CompletedPanels(), 1);
    // One panel of two would not build a new machine, so this state must come from the save and
    // not from the count.
    EXPECT_TRUE(Machine().IsBuilt()) << "the fusion that it opened stays open";
    EXPECT_TRUE(Object("second")->IsActive() && Object("Machine/Reactor")->IsActive());
    EXPECT_FALSE(Object("Machine/Upper")->IsActive());

    RepairAndVisit("second");
    Tap("ControlPanelWindow/Finish");
    CollectCard();
    // The machine counts as built from the start here, so the wait has to look at the number of
    // panels.
    ASSERT_TRUE(RunUntil([] { return Machine().CompletedPanels() == 2; }, 2));
    EXPECT_TRUE(Object("Machine/Upper")->IsActive());
}

TEST_F(ControlPanelTest, TheBuiltMachineOpensThePetsOnTheirFusionPageAtEachVisit) {
    Load(Site(gemReward));
    // Each call counts as one panel, and two complete the machine without a visit to either.
    Machine().CompletePanel();
    Machine().CompletePanel();
    ASSERT_TRUE(RunUntil([] { return !CameraStateController::Instance()->IsFocused(); }));
    for (int visit = 0; visit < 2; ++visit) {
        SteerTo(Object("Machine/Pad")->Position(), 0.4f);
        Run(0.6);
        EXPECT_TRUE(IsVisible("PetsWindow/Fusion/Fuse")) << visit;
        EXPECT_FALSE(IsVisible("PetsWindow/Pets/Head")) << visit;
        Tap("PetsWindow/Close");
        Run(0.5);
        // The hero leaves the pad, so that the next round enters it anew.
        SteerTo(Vec3(0, 0, -1));
    }
    // The machine's choice lasts one opening: elsewhere the window opens on the pets.
    PetsWindow::Instance()->Open();
    Run(0.5);
    EXPECT_TRUE(IsVisible("PetsWindow/Pets/Head"));
}

TEST_F(ControlPanelTest, TheRewardWindowShowsTheElementieThatWasGranted) {
    Load(PanelAt("first", 0, "reward: ElementieReward, lines: []"));
    // Which elementie is granted may differ from roll to roll, so a few are tried.
    for (int roll = 0; roll < 4; ++roll) {
        // With the list emptied, the one found after the finish is the one just granted.
        Inventory::Instance()->ClearElementies();
        Panel().Finish();
        Run(0.6);
        for (const auto& [id, elementie] : Inventory::Instance()->ElementieItemList())
            EXPECT_THAT(VisibleTexts(), Contains(HasSubstr(EnumName(elementie->elementType))));
        // On an empty list the loop above would check nothing, so the size is checked as well.
        EXPECT_EQ(Inventory::Instance()->ElementieItemList().size(), 1u);
        CollectCard();
        CollectCard();
    }
}

TEST_F(ControlPanelTest, AChoiceLeftOpenByAQuitIsOfferedAgainAndThenShown) {
    Load(PanelAt("first", 0,
                 "reward: {type: ElementalUpgradeReward, upgradeForChoose: [water_shield, wind_surge]}, lines: []"));
    RepairAndVisit();
    Tap("ControlPanelWindow/Finish");
    // The quit comes while the choice is open. Nothing was chosen, so the panel is not finished
    // and offers its finish again.
    Relaunch();
    Tap("ControlPanelWindow/Finish");
    // The second card belongs to wind_surge, the second upgrade in the list.
    Tap("ElementalUpgradeRewardCard#2");
    Tap("ElementalUpgradeRewardWindow/Confirm");
    Run(0.6);
    EXPECT_TRUE(Panel().IsFinished());
    EXPECT_THAT(VisibleTexts(), Contains(ElementalUpgradesConfig::DataOf("wind_surge").name.Localized()));
}

TEST_F(ControlPanelTest, ItsStagesAreReported) {
    const auto log = AnalyticsLog::Install();
    Load(guards + PanelAt("first", 0, twoTasks));
    // Loading may report events of its own. They are dropped, as the list below has to match
    // exactly.
    log->events.clear();
    // The panel lets its second task be collected directly, whatever the state of the first. It is
    // reported as "first1", the key and an index counted from zero.
    Panel().Tasks()[1]->CollectReward();
    Panel().StartRepairing();
    // The true is what puts "Skip" into the report.
    Panel().Repair(true);
    EXPECT_THAT(log->events, ElementsAre(HasSubstr(R"(Control_Panels {"Task Collected":{"first1":""}})"),
                                         HasSubstr(R"({"Started Repairing":{"first":""}})"),
                                         HasSubstr(R"({"Finished Repairing":{"first":{"Skip":""}}})")));
}

} // namespace

WINDOW_SAMPLE(ControlPanelWindow, Tasks) {
    // The guards are loaded as well because the tasks name them as their spawners.
    const auto panel = LoadSample<ControlPanelBuilding>(PanelAt("third", 200, twoTasks) + guards);
    window.SetData(panel);
}
WINDOW_SAMPLE(ControlPanelWindow, Repairing) {
    const auto panel = LoadSample<ControlPanelBuilding>(PanelAt("second", 210, twoTasks) + guards);
    // The repair starts before the data is set, so the window opens in its repairing state.
    panel->StartRepairing();
    window.SetData(panel);
}
WINDOW_SAMPLE(ControlPanelRewardWindow, Lines) {
    // The window takes its lines and the button's text as plain data, so this sample needs no
    // panel.
    window.SetData({"Adds a part to the pet fusion machine", "Opens the bridge to the windy islands of the far north"},
                   "Apply", {});
}
WINDOW_SAMPLE(ConvertCoinsWindow, Essence) {
    window.SetData(1200, 35000, UniversalEssence, FireEssence, {});
}
