/*
 * These tests follow the mines, farms and their windows from the pad in the world to the bag that
 * pays for them. The fixture walks the hero onto a pad, which opens a window, and the tests then
 * tap its buttons and compare the bag, the building and the shown texts. Many of them relaunch
 * with the clock moved, to check what fills up meanwhile, where it stops and what a save holds
 * after a kill. The samples at the top put three windows into a fixed state with sample data.
 */
#include "engine/base/Time.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/Graphics.h"
#include "game/balance/age/LiveMines.h"
#include "game/core/DataManager.h"
#include "game/core/tools/Formatting.h"
#include "game/economy/bag/Bag.h"
#include "game/economy/bag/CurrencyTrackView.h"
#include "game/economy/rewards/FlyingRewards.h"
#include "game/hero/controllers/APlayerController.h"
#include "game/hero/controllers/PCM.h"
#include "game/ui/windows/WindowsController.h"
#include "game/world/farms/DealsWindow.h"
#include "game/world/mines/AgeMapBuildings.h"
#include "game/world/mines/BuildWindow.h"
#include "game/world/mines/MineBuilding.h"
#include "game/world/mines/MineWindow.h"
#include "game/world/mines/StarGateGemWindow.h"
#include "game/world/placement/TimerWindow.h"
#include "support/GameTest.h"
#include "support/Interface.h"
#include "support/LogWatch.h"
#include "support/WindowSample.h"

namespace {

using enum Currency;

WINDOW_SAMPLE(MineWindow, Fishing) {
    window.Open(Food);
}

WINDOW_SAMPLE(BuildWindow, FishingHut) {
    // Needs the fishing hut in the scene, since the window is opened for a building. The price is
    // the 150 Food that the hut costs in the tests below.
    window.Open(Scenes::FindObject("Homestead1/Fishing")->Require<FishingBuilding>(), Price(Food, 150));
}

WINDOW_SAMPLE(TimerWindow, Deal) {
    window.SetData(125, 180, {});
}

class MinesTest : public GameTest {
protected:
    // Looked up on each call and not kept, so the tests can go on using it after a relaunch has
    // replaced the window.
    static MineWindow& Mine() { return *MineWindow::Instance(); }
    static double Held(Currency currency) { return Bag::Instance()->GetCurrency(currency); }
    // Brings the hero onto a pad on foot. He is placed three units to the side first, so that he
    // enters the pad anew even if he stood on it before.
    void StepOn(std::string_view spot) {
        const Vec3 pad = Object(fmt::format("{}/Pad", spot))->Position();
        // From the side, clear of the building.
        PCM::Instance()->Current()->PlaceAt(pad + Vec3(3, 0, -0.5f));
        Run(0.5);
        SteerTo(pad, 0.4f);
        // The window opens only after the hero has stayed on the pad for a moment.
        Run(0.6);
    }
    /// The fishing hut, built, with one rank of income.
    void BuildFishing() {
        Get<FishingBuilding>("Homestead1/Fishing")->ForceBuild();
        Mine().Open(Food);
        // The first rank costs nothing, so the bag needs no Food for it.
        Tap("MineWindow/Growing/Income/Buy");
        Mine().Close();
        Run(0.5);
    }
};

// What the mine holds reads the same from its saved state, unopened, as its window shows on opening.
TEST_F(MinesTest, AMineFillsWhileAwayUpToItsCapacityAndAClockSetBackTakesNothing) {
    const auto open = [&] {
        // Read before the window opens, since opening could bring the stored value up to date and
        // both figures would then agree in any case.
        const double unopened = Balance::GDStuff::GetSavedMineStorage(Food);
        Mine().Open(Food);
        EXPECT_NEAR(unopened, Mine().Storage(), 0.5);
    };
    BuildFishing();
    open();
    EXPECT_NEAR(Mine().Storage(), 0, 0.5) << "a first opening has made nothing yet";
    EXPECT_EQ(Mine().Income(), 10);
    Mine().Close();

    // An income of 10 and one minute away give 10, so the income is per minute.
    Relaunch(Clock::minute);
    open();
    EXPECT_NEAR(Mine().Storage(), 10, 0.5);
    Mine().Close();

    // The clock now stands two days before the last visit. The 10 already made must neither grow
    // nor shrink.
    Relaunch(-2 * Clock::day);
    open();
    EXPECT_NEAR(Mine().Storage(), 10, 0.5) << "time that runs backwards makes nothing and takes nothing";
    Mine().Close();

    // Two hours at 10 a minute would bring about 1200, and the store stops at its capacity
    // instead.
    Relaunch(2 * Clock::hour);
    open();
    EXPECT_EQ(Mine().Storage(), Mine().Capacity());
    // The collected amount is exactly the capacity, so nothing made beyond it reaches the bag.
    const double before = Held(Food);
    Tap("MineWindow/Store/Collect");
    EXPECT_EQ(Held(Food), before + Mine().Capacity());
    EXPECT_NEAR(Mine().Storage(), 0, 0.5);
}

TEST_F(MinesTest, TheGoldPotOpensTheMineWindowOfGold) {
    LoadScene(R"(
- {name: Pot, prefab: prefabs/world/Spot, position: [-6, 0, -2], with: {class: MineBuilding}}
)");
    Run(0.5);
    // The pot counts as built without a ForceBuild, so stepping on it leads straight to the mine
    // and not to the build window.
    ASSERT_TRUE(Get<MineBuilding>("Pot")->IsBuilt());
    StepOn("Pot");
    ASSERT_TRUE(Mine().IsVisible());
    EXPECT_EQ(Mine().MainCurrency(), Gold);
    EXPECT_TRUE(Preferences::HasKey("Goldminestoragevalue"));
}

/// In an age whose strip has no Scroll counter, the library's scrolls fly to the one its window shows, where the
/// amount changes, not to a stand-in for the coins list below it.
TEST_F(MinesTest, CollectedScrollsFlyToTheCounterOfTheMinesWindow) {
    DataManager::Instance()->SetAge(Age::IndustrialAge);
    // Pays for the two upgrades below. In this age the library has to be given an income and a
    // store before an hour away can fill it.
    Bag::Instance()->AddCurrency(Iron, 1'000);
    Mine().Open(Scroll);
    Tap("MineWindow/Growing/Income/Buy");
    Tap("MineWindow/Growing/Capacity/Buy");
    Mine().Close();
    Relaunch(Clock::hour);
    Mine().Open(Scroll);
    Run(0.5);
    ASSERT_GT(Mine().Storage(), 0);
    Tap("MineWindow/Store/Collect");
    Run(0.6);
    Tap("RewardWindow/Collect");
    EXPECT_FALSE(Get<Image>("ScrollCounterOverlay")->IsEnabled()) << "a stand-in";
    SceneObject& layer = FlyingRewards::Instance()->Object();
    Vec3 landing{0};
    // Follows the last child of the layer until it is switched off, for at most 100 frames. What
    // remains in landing is its last position while it was visible, that is, where it arrived.
    for (int frame = 0; frame < 100 && layer.Child(layer.ChildCount() - 1).IsActive(); ++frame, Step())
        landing = layer.Child(layer.ChildCount() - 1).Position();
    const auto counters = Object("MineWindow/Wallet")->GetAllInChildren<CurrencyTrackView>();
    // Looks through the counters in the window's wallet for the one that shows scrolls, by the
    // currency that each reports.
    const auto scrolls = std::ranges::find(counters, Scroll, &CurrencyTrackView::GetCurrency);
    ASSERT_NE(scrolls, counters.end());
    EXPECT_LT(glm::distance(landing, (*scrolls)->Icon()->Object().Position()), 40);
    EXPECT_THAT(VisibleTexts("MineWindow/Wallet"), testing::Contains(Tools::FormatNumber(Held(Scroll))));
}

TEST_F(MinesTest, TheBuildWindowAsksTheBagAndBuildsOnlyWhatItTakes) {
    // The hut must be unlocked for its pad to offer the build window.
    Get<FishingBuilding>("Homestead1/Fishing")->Unlock();
    Bag::Instance()->AddCurrency(Food, 100);
    StepOn("Homestead1/Fishing");
    ASSERT_TRUE(BuildWindow::Instance()->IsVisible());
    EXPECT_THAT(VisibleTexts("BuildWindow/Wallet"), testing::Contains("100")) << "the bag's Food beside its price";
    // With 100 Food against a price of 150 the tap must change neither the building nor the bag.
    Tap("BuildWindow/Buy");
    EXPECT_FALSE(Get<FishingBuilding>("Homestead1/Fishing")->IsBuilt());
    EXPECT_EQ(Held(Food), 100);

    Bag::Instance()->AddCurrency(Food, 60);
    // The windows are closed so that the second step onto the pad has to open the build window
    // again.
    WindowsController::Instance()->HideAllWindows();
    StepOn("Homestead1/Fishing");
    Tap("BuildWindow/Buy");
    EXPECT_TRUE(Get<FishingBuilding>("Homestead1/Fishing")->IsBuilt());
    // 100 and 60 make 160, and the price of 150 leaves 10.
    EXPECT_EQ(Held(Food), 10);
    Run(0.7);
    EXPECT_TRUE(Mine().IsVisible()) << "it opens by itself while the hero stays";
    EXPECT_EQ(Mine().MainCurrency(), Food);
}

TEST_F(MinesTest, AKillAfterAnyCommitOfABuildLeavesThePriceAndTheBuildingTogether) {
    Get<FishingBuilding>("Homestead1/Fishing")->Unlock();
    Bag::Instance()->AddCurrency(Food, 200);
    StepOn("Homestead1/Fishing");
    ASSERT_TRUE(BuildWindow::Instance()->IsVisible());
    // Writes out what came before, so the copies kept from here on hold only commits made by the
    // purchase.
    Preferences::Flush();
    KeepRemainsOfEachCommit();
    Tap("BuildWindow/Buy");
    Step();
    ASSERT_GE(remains.size(), 1u);

    // Declared outside the callback, which runs for each kept copy, so that it ends with the
    // result of the last one.
    bool isBuilt = false;
    RelaunchFromRemains([&] {
        isBuilt = Get<FishingBuilding>("Homestead1/Fishing")->IsBuilt();
        // Only two states are allowed: 200 Food and no hut, or 50 Food and a hut. A copy with the
        // price paid and no hut, or the reverse, would mean that the two were committed apart.
        EXPECT_EQ(Held(Food), isBuilt ? 50 : 200) << "built: " << isBuilt;
    });
    EXPECT_TRUE(isBuilt) << "the last copy holds the build";
}

TEST_F(MinesTest, AGemMineRaisedBeforeItsOwnTaskOpensTheGeneratorAtItsPad) {
    const Ref<GemMineBuilding> mine = Get<GemMineBuilding>("Homestead1/GemMine");
    // Makes sure that the task which unlocks the mine has not done so already, as ForceBuild must
    // work without it.
    ASSERT_FALSE(mine->IsUnlocked());
    mine->ForceBuild();
    StepOn("Homestead1/GemMine");
    EXPECT_TRUE(StarGateGemWindow::Instance()->IsVisible());
    Relaunch();
    StepOn("Homestead1/GemMine");
    EXPECT_TRUE(StarGateGemWindow::Instance()->IsVisible()) << "and after a restart";
}

TEST_F(MinesTest, TheGemGeneratorMakesACrystalAnHourUpToItsStore) {
    // This reference serves only until the first relaunch. After that the window is fetched again
    // through Instance.
    StarGateGemWindow& gems = *StarGateGemWindow::Instance();
    gems.Open();
    EXPECT_EQ(gems.CrystalCount(), 1);
    // A second may tick away between opening and reading, so both texts are accepted, here and
    // below.
    EXPECT_THAT(gems.TimerText(), testing::AnyOf("60:00", "59:59"));
    Tap("StarGateGemWindow/Collect");
    // The second tap finds an empty store and must add nothing, so one crystal is held.
    Tap("StarGateGemWindow/Collect");
    EXPECT_EQ(Held(Gem), 1);

    Relaunch(5 * Clock::hour + 30 * Clock::minute);
    StarGateGemWindow::Instance()->Open();
    // Five and a half hours give five whole crystals, and the half hour already spent on the sixth
    // leaves 30 minutes on the timer.
    EXPECT_EQ(StarGateGemWindow::Instance()->CrystalCount(), 5);
    EXPECT_THAT(StarGateGemWindow::Instance()->TimerText(), testing::AnyOf("30:00", "29:59"));

    Relaunch(3 * Clock::day);
    StarGateGemWindow::Instance()->Open();
    // Three days would make 72, but the store holds 24 and the timer stops at MAX.
    EXPECT_EQ(StarGateGemWindow::Instance()->CrystalCount(), 24);
    EXPECT_EQ(StarGateGemWindow::Instance()->TimerText(), "MAX");
    Tap("StarGateGemWindow/Collect");
    // The one taken at the start and the 24 from the store. The five seen before were never
    // collected, so they are part of the 24.
    EXPECT_EQ(Held(Gem), 25);
    EXPECT_THAT(StarGateGemWindow::Instance()->TimerText(), testing::AnyOf("60:00", "59:59"))
        << "a full store restarts the hour";
}

TEST_F(MinesTest, WhatCostsNothingReadsFree) {
    Get<FishingBuilding>("Homestead1/Fishing")->ForceBuild();
    Mine().Open(Food);
    Run(0.5);
    EXPECT_THAT(VisibleTexts("MineWindow/Growing/Income/Buy"), testing::ElementsAre("Free")) << "the first rank";
    Tap("MineWindow/Growing/Income/Buy");
    EXPECT_THAT(VisibleTexts("MineWindow/Growing/Income/Buy"), testing::Not(testing::Contains("Free")));
    Mine().Close();

    // The same figures as in the sample above: the skip is free with 125 of 180 seconds left.
    TimerWindow::Instance()->SetData(125, 180, {});
    Run(0.5);
    EXPECT_THAT(VisibleTexts("TimerWindow"), testing::Contains("Free")) << "the skip";
}

TEST_F(MinesTest, TimersAndDealsReadAsTheyShould) {
    // Fractions of a second are cut off and not rounded: 125.5 reads as 2:05 and 59.7 stays at 59.
    EXPECT_EQ(TimerWindow::Format(125.5f), "00:02:05");
    EXPECT_EQ(TimerWindow::Format(59.7f), "00:00:59");
    // 10861 seconds are three hours, one minute and one second, so all three fields are filled and
    // padded to two digits.
    EXPECT_EQ(TimerWindow::Format(3 * 3600 + 61), "03:01:01");
    // The colour in the name depends on the length of the deal. 900 is the last value with the
    // first colour and 901 already takes the next, so the bound itself belongs to the shorter
    // deals.
    EXPECT_THAT(FarmDealPanel::NameOf(900), testing::HasSubstr("#80FF72"));
    EXPECT_THAT(FarmDealPanel::NameOf(901), testing::HasSubstr("#FFA500"));
    EXPECT_THAT(FarmDealPanel::NameOf(7200), testing::HasSubstr("#C27DFF"));
}

} // namespace

TEST_F(MinesTest, AStorageFilledPastTheCapacityOfItsFirstOpeningIsSoundAtTheNextStart) {
    BuildFishing();
    Mine().Open(Food);
    // Kept from before the upgrade, to make sure that the later storage really lies above what the
    // mine could first hold.
    const double first = Mine().Capacity();
    Bag::Instance()->AddCurrency(Food, 1e6);
    Tap("MineWindow/Growing/Capacity/Buy");
    const double larger = Mine().Capacity();
    ASSERT_GT(larger, first);
    Mine().Close();
    // Long enough to fill even the enlarged store, so the saved value equals the new capacity.
    Clock::Shift(5 * Clock::hour);
    Mine().Open(Food);
    ASSERT_EQ(Mine().Storage(), larger);
    Mine().Close();
    Run(0.5);
    // Empties the log of earlier warnings, so that the count below covers only the start that
    // follows.
    LogWatch::TakeWarnings();

    Relaunch();
    Run(1);
    EXPECT_EQ(LogWatch::TakeWarnings("'Foodminestoragevalue'"), 0) << "a sound value was warned of as damage";
    Mine().Open(Food);
    // The value must also come through whole, not cut back to the first capacity without a word.
    EXPECT_EQ(Mine().Storage(), larger);
}
