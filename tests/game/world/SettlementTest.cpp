/*
 * Plays the homestead through its real interface, from the builder's pad and the catalogue to the
 * tap that places a house or farm, and on to the farm's deals. Prices, locked workers, timers and
 * saved records are checked at each stage. Choose leaves a ghost waiting, Place puts it down, and
 * TapFarm then opens or collects whatever the farm has ready, so they are called in that order.
 * The bag, the placement manager and the preferences are shared singletons, and most checks
 * compare the bag with an earlier reading of it. Restarts, changed clocks, kills between commits
 * and damaged records then test that nothing is lost, paid twice or made from nothing.
 */
#include "app/script/Hand.h"
#include "engine/base/Time.h"
#include "engine/data/JsonRecord.h"
#include "engine/platform/Input.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/Canvas.h"
#include "game/balance/age/BuildingBalance.h"
#include "game/balance/age/FarmDeals.h"
#include "game/core/locations/LocationsHandler.h"
#include "game/core/saves/SavedVar.h"
#include "game/economy/bag/Bag.h"
#include "game/hero/controllers/APlayerController.h"
#include "game/hero/controllers/PCM.h"
#include "game/progression/tasks/TasksManager.h"
#include "game/world/farms/DealsWindow.h"
#include "game/world/farms/Farm.h"
#include "game/world/placement/Building.h"
#include "game/world/placement/PlacementManager.h"
#include "game/world/placement/TimerWindow.h"
#include "support/GameTest.h"
#include "support/Interface.h"

#include <regex>

namespace {

using RTSBuildingSystem::Building;
using RTSBuildingSystem::PlacementManager;
using enum Currency;

/// The homestead of the first location, reached without its bridge.
class SettlementTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        completed = 0;
        // The subscription lasts for one run of the game, so Relaunch has to make it again.
        Building::BuildingCompleted->Subscribe(Lifetime::OfRun(), [this](BuildingType) { ++completed; });
    }
    // The count starts over with each run. That is how a test can tell a building restored as
    // built, which leaves it at 0, from one completed anew.
    void Relaunch(Ticks away = 0) override {
        completed = 0;
        GameTest::Relaunch(away);
        Building::BuildingCompleted->Subscribe(Lifetime::OfRun(), [this](BuildingType) { ++completed; });
    }

    static PlacementManager& Plot() { return *PlacementManager::Instance(); }
    static double Held(Currency currency) { return Bag::Instance()->GetCurrency(currency); }
    // Adds to what the bag already holds and does not set it, so a test that needs a difference
    // takes a reading first.
    static void Give(const Price& price) {
        for (const auto& [currency, amount] : price)
            Bag::Instance()->AddCurrency(currency, amount);
    }
    // Gives the first placed building of the type, or null when there is none. The kill test
    // relies on the null to learn whether the placement was saved.
    static Ref<Building> Placed(BuildingType type) {
        for (const Ref<Building>& building : Plot().PlacedBuildings())
            if (building->Type() == type)
                return building;
        return nullptr;
    }
    static Ref<Farm> TheFarm() { return Placed(BuildingType::FoodFarm01)->BehaviourAs<Farm>(); }
    // The tap goes through the point's place on the screen, so the camera must be showing that
    // point.
    static void TapWorld(Vec3 point) { Perform(Hand::TapAt(Screen::FromWorld(point).value())); }

    void StepOnBuilder() {
        const Vec3 pad = Object("Homestead1/Builder")->Position();
        // Starting three units off the pad makes the hero step onto it each time, even when an
        // earlier visit left him standing there.
        PCM::Instance()->Current()->PlaceAt(pad + Vec3(0, 0, 3));
        Run(0.5);
        SteerTo(pad, 0.4f);
        Run(0.5);
    }
    /// Through the catalogue, onto the plot at `offset` from its middle.
    void Choose(BuildingType type) {
        StepOnBuilder();
        // The name of the type picks the tab and the card: PeopleHouse01 is tapped as
        // "PeopleHouse01Card/Build" under Houses, and any other type is looked for under Farms.
        const bool isHouse = std::string_view(EnumName(type)).starts_with("PeopleHouse");
        Tap(isHouse ? "BuildingWindow/Houses" : "BuildingWindow/Farms");
        Tap(fmt::format("{}Card/Build", EnumName(type)));
        Run(1.5);
    }
    /// What the bag held just before the tap.
    Price Place(BuildingType type, Vec3 offset) {
        Choose(type);
        Price before;
        // Read after the walk and the catalogue, so whatever the bag gained on the way is already
        // counted and only the placement lies between this reading and the next.
        for (const Currency currency : {Food, Wood, Gold, People})
            before.Set(currency, Held(currency));
        TapWorld(Plot().Object().Position() + offset);
        Run(0.2);
        return before;
    }
    /// Walks to the farm and taps it.
    void TapFarm() {
        const Vec3 field = Placed(BuildingType::FoodFarm01)->Object().Position();
        PCM::Instance()->Current()->PlaceAt(field + Vec3(0, 0, 6));
        Run(1.5);
        TapWorld(field + Vec3(0, 0.5f, 0));
        Run(0.5);
    }

    // Completions heard since the current run began.
    int completed = 0;
};

TEST_F(SettlementTest, AHouseTakesItsPriceAndAWorkerAndGivesBackTheWorkerWithItsCapacity) {
    // Kept from before the placement, because the price of the next house is different once this
    // one stands.
    const Price price = Plot().PlacePrice(BuildingType::PeopleHouse01);
    ASSERT_EQ(price[People], 1);
    Give(price);
    const Price before = Place(BuildingType::PeopleHouse01, {-4, 0, 0});
    const Ref<Building> house = Placed(BuildingType::PeopleHouse01);
    ASSERT_TRUE(house);
    EXPECT_FALSE(PlacementManager::IsPlacing());
    EXPECT_EQ(Held(Food), before[Food] - price[Food]);
    EXPECT_EQ(Held(Wood), before[Wood] - price[Wood]);
    EXPECT_EQ(Held(People), 0) << "the worker is locked while it builds";
    EXPECT_EQ(house->Object().Position().x, Plot().Object().Position().x - 4) << "on the grid";
    // Lifted once as a ghost and once more as it is placed.
    const Vec3 saved =
        FromJsonText<RTSBuildingSystem::BuildingSaveData>(Preferences::GetString("placedbuilding0")).position;
    EXPECT_NEAR(saved.y, 0.2f, 1e-5f);

    Run(1.5);
    EXPECT_TRUE(house->IsBuilt());
    EXPECT_EQ(Held(People), 2) << "its worker and the one its capacity adds";
    EXPECT_EQ(completed, 1);
    EXPECT_NE(Plot().PlacePrice(BuildingType::PeopleHouse01), price) << "the second house costs more";

    Relaunch();
    ASSERT_TRUE(Placed(BuildingType::PeopleHouse01));
    // Exact equality also covers the height: a load that lifted the house once more, as placing
    // does, would no longer match the saved 0.2.
    EXPECT_EQ(Placed(BuildingType::PeopleHouse01)->Object().Position(), saved);
    EXPECT_TRUE(Placed(BuildingType::PeopleHouse01)->IsBuilt());
    Run(1);
    EXPECT_EQ(completed, 0) << "a restored building is not completed again";
    EXPECT_EQ(Held(People), 2);
}

TEST_F(SettlementTest, EveryCardOfTheCatalogueListsItsPriceInTheSameOrder) {
    StepOnBuilder();
    int both = 0;
    for (const char* tab : {"BuildingWindow/Farms", "BuildingWindow/Houses"}) {
        Tap(tab);
        Run(0.3);
        for (const std::string& cost : VisibleTexts("BuildingWindow/Build/Text")) {
            const std::size_t food = cost.find("[Food]"), wood = cost.find("[Wood]");
            // A cost that lacks food or wood has no order to check. The count after the loops
            // makes sure that at least two costs did.
            if (food == std::string::npos || wood == std::string::npos)
                continue;
            ++both;
            EXPECT_LT(food, wood) << cost;
        }
    }
    EXPECT_GE(both, 2);
}

TEST_F(SettlementTest, PlacementIsRefusedWithoutChargeWhenTheBagWasSpentMeanwhile) {
    Give(Plot().PlacePrice(BuildingType::PeopleHouse01));
    Choose(BuildingType::PeopleHouse01);
    ASSERT_TRUE(PlacementManager::IsPlacing());
    // The price was in the bag when the card was tapped, and one food is left when the plot is
    // tapped. The placement therefore has to check the bag again at that moment.
    Bag::Instance()->SubCurrency(Food, Held(Food) - 1);

    TapWorld(Plot().Object().Position());
    Run(0.2);
    EXPECT_TRUE(Plot().PlacedBuildings().empty());
    EXPECT_FALSE(PlacementManager::IsPlacing());
    EXPECT_EQ(Held(Food), 1) << "nothing is taken, and the bag never goes below nothing";
    EXPECT_EQ(Held(People), 1);
    EXPECT_FALSE(Preferences::HasKey("placedbuilding0"));
}

TEST_F(SettlementTest, TheCancelButtonAndTheRightButtonTakeTheGhostAwayAndTheCameraBack) {
    Give(Plot().PlacePrice(BuildingType::PeopleHouse01));
    const double food = Held(Food);
    Choose(BuildingType::PeopleHouse01);
    Tap("PlacementView/Cancel");
    EXPECT_FALSE(PlacementManager::IsPlacing());
    Run(1);
    EXPECT_FALSE(IsVisible("PlacementView/Cancel"));

    Choose(BuildingType::PeopleHouse01);
    // The second way out of placing must end the same way as the button: no ghost, no building and
    // no charge.
    Input::SendSecondaryPress();
    Run(0.2);
    EXPECT_FALSE(PlacementManager::IsPlacing());
    EXPECT_TRUE(Plot().PlacedBuildings().empty());
    // A lower bound is enough, since only a loss would mean that the ghost had been paid for.
    EXPECT_GE(Held(Food), food);
}

TEST_F(SettlementTest, AConstructionGoesOnWhileTheGameIsClosedButNotBackwards) {
    Give({{Food, 120}, {People, 1}});
    const Price before = Place(BuildingType::FoodFarm01, {4, 0, 0});
    ASSERT_TRUE(Placed(BuildingType::FoodFarm01));
    EXPECT_EQ(Held(Food), before[Food] - 120);
    EXPECT_EQ(Held(People), 1) << "the first farm takes no worker";
    Run(20);

    // The farm takes 60 seconds and 20 have run, so 40 are left. The negative absence sets the
    // clock back a day and must count as no time. The 30 seconds after it leave 10, and the last
    // 50 are more than enough to finish.
    Relaunch(-Clock::day);
    EXPECT_NEAR(Placed(BuildingType::FoodFarm01)->RemainingTime(), 40, 1) << "a clock set back takes nothing away";
    Relaunch(30 * Clock::second);
    EXPECT_NEAR(Placed(BuildingType::FoodFarm01)->RemainingTime(), 10, 1);
    Relaunch(50 * Clock::second);
    // One frame lets the completion be raised and reach the task.
    Step();
    EXPECT_TRUE(Placed(BuildingType::FoodFarm01)->IsBuilt());
    EXPECT_EQ(TasksManager::Instance()->FindTask("30")->Progress(), 1) << "its completion was heard";
}

// The homestead sleeps while the hero is on an island far away, and its frames stop; its works go on by the clock.
TEST_F(SettlementTest, AConstructionAndADealGoOnWhileTheHeroIsFarAway) {
    Give({{Food, 240}, {Gold, 10}, {People, 2}});
    Place(BuildingType::FoodFarm01, {4, 0, 0});
    const Ref<Building> field = Placed(BuildingType::FoodFarm01);
    // A failed ASSERT inside a lambda leaves the lambda only, and the test goes on after it.
    const auto walkAway = [&](double seconds) {
        PCM::Instance()->Current()->PlaceAt({0, 0, 33});
        Run(seconds);
        ASSERT_FALSE(field->Object().IsActive()) << "the homestead sleeps";
    };
    const auto comeBack = [&] {
        PCM::Instance()->Current()->PlaceAt(field->Object().Position() + Vec3(0, 0, 6));
        Run(1.5);
    };
    walkAway(30);
    comeBack();
    // From 60 seconds, 0.2 pass in placing, 30 on the island and 1.5 on the way back, which leaves
    // about 28.3, inside the allowed 27 to 30.
    EXPECT_NEAR(field->RemainingTime(), 28.5, 1.5);
    Run(30);
    ASSERT_TRUE(field->IsBuilt());

    TapFarm();
    Tap("Deal1/Start");
    ASSERT_TRUE(TheFarm()->IsMakingDeal());
    // The deal lasts 180 seconds, so 200 on the island must complete it although the farm ran no
    // frames there.
    walkAway(200);
    comeBack();
    EXPECT_TRUE(TheFarm()->IsDealCompleted()) << "a deal of three minutes";
}

TEST_F(SettlementTest, ADealLocksAWorkerAndSomeGoldAndPaysWhenCollectedAfterARestart) {
    Give({{Food, 120}, {Gold, 10}, {People, 2}});
    Place(BuildingType::FoodFarm01, {4, 0, 0});
    // Finishes the farm at once, without waiting out its minute.
    Placed(BuildingType::FoodFarm01)->Build();
    const double food = Held(Food);
    TapFarm();
    ASSERT_TRUE(DealsWindow::Instance()->IsVisible());
    ASSERT_EQ(DealsWindow::Instance()->DealPanels().size(), 2u);
    EXPECT_TRUE(IsVisible("Deal2/Locked"));
    // Tap throws when something else would take the tap, which is how the lock over the button is
    // proved.
    EXPECT_ANY_THROW(Tap("Deal2/Start")) << "the lock of the next level takes the taps";

    Tap("Deal1/Start");
    EXPECT_FALSE(DealsWindow::Instance()->IsVisible());
    EXPECT_EQ(Held(Gold), 7) << "three minutes of a worker";
    EXPECT_EQ(Held(People), 1);
    EXPECT_TRUE(TheFarm()->IsMakingDeal());
    // The 100 seconds played and the 200 spent closed add up to more than the deal's 180. Neither
    // the start nor the return is enough to collect it: the pay waits for the tap.
    Run(100);

    Relaunch(200 * Clock::second);
    Step();
    EXPECT_TRUE(TheFarm()->IsDealCompleted());
    TapFarm();
    EXPECT_GE(Held(Food), food + 180);
    const double paid = Held(Food);
    EXPECT_EQ(Held(People), 2);
    EXPECT_FALSE(TheFarm()->IsDealCompleted());
    EXPECT_EQ(Preferences::GetString("farm0currentDealSave"), "");

    Relaunch();
    // A second payment would add at least 180. The bound below that leaves room for other food
    // gained meanwhile.
    EXPECT_LT(Held(Food), paid + 180) << "nothing is paid twice";
    EXPECT_FALSE(TheFarm()->IsDealCompleted());
}

// Time after the work is done is no damage: the timers stay within what a sound save holds, so the starts after a long
// absence find nothing to mend, and keep their copies.
TEST_F(SettlementTest, TimeAfterTheWorkIsDoneLeavesItsTimersSound) {
    Give({{Food, 120}, {Gold, 10}, {People, 2}});
    Place(BuildingType::FoodFarm01, {4, 0, 0});
    // One second more than the farm needs, and later 200 for a deal of 180, so both timers run
    // past their end before the restarts.
    Run(61);
    ASSERT_TRUE(Placed(BuildingType::FoodFarm01)->IsBuilt());
    TapFarm();
    Tap("Deal1/Start");
    Run(200);
    TapFarm();
    ASSERT_FALSE(TheFarm()->IsDealCompleted());
    // The second start reads what the first one saved after a month away, so an overrun timer
    // written by the first would be reported by the second.
    for (const Ticks away : {30 * Clock::day, Ticks{0}}) {
        Relaunch(away);
        EXPECT_EQ(LogWatch::TakeWarnings("timer'"), 0);
    }
}

// A work locks one worker at most: a saved count past it is damage, not people from nothing when the work ends.
TEST_F(SettlementTest, MoreWorkersThanAWorkLocksAreDamageAndNoneComeFromNothing) {
    Give({{Food, 120}, {Gold, 10}, {People, 2}});
    Place(BuildingType::FoodFarm01, {4, 0, 0});
    Run(1);
    // The count is changed while the farm is still being built, so the next start has to fit it
    // before the completion hands the workers back.
    Preferences::SetString("building0lockedPeople", "1e18");
    Relaunch();
    EXPECT_EQ(LogWatch::TakeWarnings("'building0lockedPeople'"), 1);
    Run(61);
    ASSERT_TRUE(Placed(BuildingType::FoodFarm01)->IsBuilt());
    // Two workers were given and a work returns one at most, so three is the most that can be
    // held.
    EXPECT_LE(Held(People), 3);
    TapFarm();
    Tap("Deal1/Start");
    Run(1);
    // Read while the deal holds one worker. After the repair exactly that one may come back,
    // however large the saved count was.
    const double people = Held(People);
    Preferences::SetString("farm0lockedPeople", "1e18");
    Relaunch(200 * Clock::second);
    EXPECT_EQ(LogWatch::TakeWarnings("'farm0lockedPeople'"), 1);
    Step();
    TapFarm();
    EXPECT_EQ(Held(People), people + 1);
    // Every price of a work asks no more workers than that.
    const auto workers = [](const Price& price) { return price.Contains(People) ? price[People] : 0.0; };
    // The limit used to mend saves must cover what the game itself can ask. If some price took
    // more workers than that, a sound save would be cut down as damage, so prices are tried for
    // each type, with up to two built and for levels 0 to 3.
    for (const BuildingType type : EnumValues<BuildingType>()) {
        for (const int built : {0, 1, 2})
            EXPECT_LE(workers(Balance::Buildings::PlacePrice(type, {built, built})),
                      Balance::Buildings::mostWorkersOfAWork);
        for (int level = 0; level < 4; ++level) {
            EXPECT_LE(workers(Balance::Buildings::FarmUpgradePrice(type, level)),
                      Balance::Buildings::mostWorkersOfAWork);
            for (const FarmDeal& deal : Balance::Buildings::FarmDealsByLevel(type, level))
                EXPECT_LE(workers(deal.price), Balance::Buildings::mostWorkersOfAWork);
        }
    }
}

TEST_F(SettlementTest, AKillAfterAnyCommitOfAPlacementKeepsThePriceAndTheBuildingTogether) {
    const Price price = Plot().PlacePrice(BuildingType::PeopleHouse01);
    Give(price);
    Choose(BuildingType::PeopleHouse01);
    // The price is in the bag and the ghost is up when this is written, so the remains that follow
    // cover the placement and not its preparation.
    Preferences::Flush();
    KeepRemainsOfEachCommit();
    TapWorld(Plot().Object().Position() + Vec3(-4, 0, 0));
    Run(2);
    ASSERT_TRUE(Placed(BuildingType::PeopleHouse01));
    ASSERT_GE(remains.size(), 1u);

    RelaunchFromRemains([&] {
        const Ref<Building> house = Placed(BuildingType::PeopleHouse01);
        // The bag got exactly one price, so food is either all gone with the house present, or all
        // there without it. Anything between would be a placement saved in halves.
        EXPECT_EQ(Held(Food), house ? 0 : price[Food]);
        EXPECT_EQ(Held(Wood), house ? 0 : price[Wood]);
        Run(2);
        // With the house, its worker returns and its capacity adds one, making 2. Without it, the
        // worker that was given is still there, making 1.
        EXPECT_EQ(Held(People), house ? 2 : 1) << "the worker comes back with the house it built, or was never taken";
        EXPECT_EQ(Plot().PlacedBuildings().size(), house ? 1u : 0u);
    });
}

TEST_F(SettlementTest, AKillAfterAnyCommitOfADealKeepsItsStakeAndItsPayOnce) {
    Give({{Food, 120}, {Gold, 10}, {People, 2}});
    Place(BuildingType::FoodFarm01, {4, 0, 0});
    Placed(BuildingType::FoodFarm01)->Build();
    Run(0.5);
    const double food = Held(Food);
    TapFarm();
    ASSERT_TRUE(DealsWindow::Instance()->IsVisible());
    Preferences::Flush();
    KeepRemainsOfEachCommit();
    Tap("Deal1/Start");
    Run(0.5);
    // Remains up to this count come from starting the deal and the later ones from collecting it.
    // The two groups are judged by different rules below.
    const std::size_t started = remains.size();
    // Recording stops during the relaunch and the wait, so their commits do not become cases of
    // their own. It starts again just before the collecting tap.
    Preferences::WatchCommits({});
    Relaunch(200 * Clock::second);
    Step();
    ASSERT_TRUE(TheFarm()->IsDealCompleted());
    KeepRemainsOfEachCommit();
    TapFarm();
    Run(0.5);
    const double paid = Held(Food) - food;
    ASSERT_GE(paid, 180);
    ASSERT_GE(started, 1u);
    ASSERT_GT(remains.size(), started);

    std::size_t relaunched = 0;
    RelaunchFromRemains([&] {
        SCOPED_TRACE(relaunched);
        Step();
        const bool isMaking = TheFarm()->IsMakingDeal() || TheFarm()->IsDealCompleted();
        // With two remains from the start, relaunches 0 and 1 are judged here and relaunch 2 is
        // the first judged as a collection.
        if (relaunched++ < started) {
            EXPECT_TRUE(isMaking || Held(Gold) == 10) << Held(Gold);
            // Either the deal runs with 3 gold and a worker staked, leaving 7 and 1, or nothing
            // happened and 10 and 2 remain.
            EXPECT_EQ(Held(Gold), isMaking ? 7 : 10);
            EXPECT_EQ(Held(People), isMaking ? 1 : 2);
            return;
        }
        // Collected or not, the food comes once and the worker comes back once.
        const bool isCollected = Held(Food) >= food + paid;
        EXPECT_TRUE(isCollected || Held(Food) == food) << Held(Food);
        EXPECT_EQ(Held(People), isCollected ? 2 : 1);
        EXPECT_EQ(TheFarm()->IsDealCompleted(), !isCollected);
        // A kill before the pay was saved must leave the deal ready to collect, and collecting it
        // must then bring the same amount as the uninterrupted run.
        if (!isCollected) {
            TapFarm();
            EXPECT_EQ(Held(Food), food + paid);
        }
        EXPECT_EQ(Held(People), 2);
    });
}

TEST_F(SettlementTest, ADealRecordOutOfItsRangesKeepsTheDealWithTheNearestSoundNumbers) {
    Give({{Food, 120}, {Gold, 10}, {People, 2}});
    Place(BuildingType::FoodFarm01, {4, 0, 0});
    Placed(BuildingType::FoodFarm01)->Build();
    TapFarm();
    Tap("Deal1/Start");
    Run(0.5);
    const std::string key = "farm0currentDealSave";
    const std::string sound = Preferences::GetString(key);
    // The price, Gold and a worker, and the reward of Food, as parallel lists.
    ASSERT_THAT(sound, testing::HasSubstr(R"("valueData":[3,1])"));
    ASSERT_THAT(sound, testing::HasSubstr(R"("valueData":[180])"));
    // The pattern takes everything up to the next comma or brace, so it replaces the number
    // whatever its digits are.
    std::string bad = std::regex_replace(sound, std::regex(R"("time":[^,}]+)"), R"("time":1e12)");
    bad = std::regex_replace(bad, std::regex(R"("valueData":\[3,1\])"), R"("valueData":[-3,1])");
    bad = std::regex_replace(bad, std::regex(R"("valueData":\[180\])"), R"("valueData":[1e300])");
    Preferences::SetString(key, bad);
    // The first start fits the record and warns once. The second finds the fitted values in place
    // and has nothing to report, so the repair must have been written back.
    for (const int start : {1, 2}) {
        Relaunch();
        EXPECT_EQ(LogWatch::TakeWarnings("'" + key + "'"), start == 1 ? 1 : 0) << "start " << start;
        const std::string fitted = Preferences::GetString(key);
        EXPECT_THAT(fitted, testing::HasSubstr(R"("time":86400)"));
        // Each number moves to the nearest end of its range and its neighbour is left alone: the
        // price [-3,1] becomes [0,1], with the worker kept.
        EXPECT_THAT(fitted, testing::HasSubstr(R"("valueData":[0,1])"));
        EXPECT_THAT(fitted, testing::HasSubstr(R"("valueData":[1e+36])"));
        // A record that can be fitted is mended under its own key, so no damaged copy is put
        // beside it.
        EXPECT_FALSE(Preferences::HasKey(key + ".damaged-1"));
        EXPECT_TRUE(TheFarm()->IsMakingDeal()) << "the deal is kept";
    }
}

TEST_F(SettlementTest, TappingABuildingUnderConstructionOpensItsTimerWhoseSkipFinishesIt) {
    Give({{Food, 120}});
    Place(BuildingType::FoodFarm01, {4, 0, 0});
    TapFarm();
    ASSERT_TRUE(TimerWindow::Instance()->IsVisible());
    // Placing takes 0.2 seconds and TapFarm 2, so about 57.8 of the farm's 60 are left.
    EXPECT_NEAR(TimerWindow::Instance()->Remaining(), 58, 1.5);
    Tap("TimerWindow/Skip");
    EXPECT_TRUE(Placed(BuildingType::FoodFarm01)->IsBuilt());
    EXPECT_EQ(completed, 1);
}

TEST_F(SettlementTest, TheTaskOfABuildingCountsOneThatWasFinishedUnseen) {
    // A house finished in a run that ended before its task could hear of it.
    Preferences::SetString("placedbuilding0", R"({"type":0,"position":{"x":-2.4,"y":0.1,"z":-29}})");
    Preferences::SetString("building0isPlaced", "True");
    Preferences::SetString("building0isBuilt", "True");
    Relaunch();
    EXPECT_EQ(Placed(BuildingType::PeopleHouse01)->Object().Position(), Vec3(-2.4f, 0.1f, -29)) << "as it was saved";
    const Ref<ATaskObjective> task = TasksManager::Instance()->FindTask("29");
    ASSERT_TRUE(RunUntil([&] { return task->Progress() > 0; }, 2));
    // The extra second gives a second count the time to appear, if the task heard of the house
    // twice.
    Run(1);
    EXPECT_EQ(task->Progress(), 1) << "once";
}

TEST_F(SettlementTest, APlacedBuildingOfNoKindIsSetAsideAndOneOutsideTheWorldComesBackToItsEdge) {
    // A type that does not exist leaves nothing to restore, so the whole record moves to the
    // ".damaged-1" key with its text unchanged and the original key is removed.
    Preferences::SetString("placedbuilding0", R"({"type":999,"position":{"x":1,"y":0,"z":1}})");
    // Only the position is out of range here, so the house is kept and x is cut from 1e9 to
    // 100000. The extra "note" has to survive the rewrite.
    Preferences::SetString("placedbuilding1", R"({"type":0,"position":{"x":1e9,"y":0.1,"z":-29},"note":1})");
    Relaunch();
    EXPECT_EQ(LogWatch::TakeWarnings("'placedbuilding0'"), 1);
    EXPECT_EQ(LogWatch::TakeWarnings("'placedbuilding1'"), 1);
    EXPECT_FALSE(Preferences::HasKey("placedbuilding0"));
    EXPECT_EQ(Preferences::GetString("placedbuilding0.damaged-1"), R"({"type":999,"position":{"x":1,"y":0,"z":1}})");
    EXPECT_EQ(Placed(BuildingType::PeopleHouse01)->Object().Position(), Vec3(farthestPoint, 0.1f, -29));
    EXPECT_EQ(Preferences::GetString("placedbuilding1"),
              R"({"type":0,"position":{"x":100000,"y":0.1,"z":-29},"note":1})");
    Relaunch();
    EXPECT_EQ(LogWatch::TakeWarnings("'placedbuilding"), 0);
}

TEST_F(SettlementTest, TheSavedKeysOfPlacedBuildingsStayFewAndGoWithAPrestige) {
    Give({{Food, 2000}, {Wood, 100}, {People, 3}});
    // Counts only keys with a digit right after the prefix, such as "building0isPlaced", so other
    // settings that begin with the same word are left out. The cast keeps isdigit within the
    // values it accepts.
    const auto keys = [] {
        std::size_t count = 0;
        for (const char* prefix : {"building", "farm", "placedbuilding"})
            for (const std::string& key : Preferences::KeysStartingWith(prefix))
                count += std::isdigit(static_cast<unsigned char>(key.at(std::string_view(prefix).size()))) ? 1 : 0;
        return count;
    };
    Place(BuildingType::PeopleHouse01, {-4, 0, 0});
    Place(BuildingType::FoodFarm01, {4, 0, 0});
    Run(1);
    const std::size_t placed = keys();
    // Seven keys for each of the two buildings and eight for the farm make 22.
    EXPECT_EQ(placed, 2 * 7 + 8u) << "six of each building, its record, and eight of the farm, which has no deal yet";
    Run(5);
    EXPECT_EQ(keys(), placed) << "writing every frame adds none";
    Choose(BuildingType::PeopleHouse01);
    Tap("PlacementView/Cancel");
    Run(0.5);
    EXPECT_EQ(keys(), placed) << "a ghost taken away leaves none";
    // Buildings restored under new numbers would leave their old keys behind and raise the count.
    Relaunch(Clock::hour);
    Run(1);
    EXPECT_EQ(keys(), placed) << "the buildings come back on their own keys";

    // Moving on to the next location is the prestige that ends the run, and no key of a building
    // or farm may outlive it.
    LocationsHandler::Instance()->LoadNext();
    AwaitLocation();
    EXPECT_EQ(keys(), 0u);
}

TEST_F(SettlementTest, TheGridSnapsToTheNearestCellWithHalvesToEven) {
    const Vec3 origin = Plot().Object().Position();
    // The samples fit cells of 4 units: 2 is half a cell and goes to 0, 6 is one and a half and
    // goes to 8, and -6.1 goes to -8. Rounding halves away from zero would send 2 to 4 instead.
    // The height of 0.3 must pass through unchanged.
    for (const auto [raw, snapped] : {std::pair(2.f, 0.f), {6.f, 8.f}, {-2.f, 0.f}, {1.9f, 0.f}, {-6.1f, -8.f}})
        EXPECT_EQ(Plot().GetNearestGridPoint(origin + Vec3(raw, 0.3f, raw)), origin + Vec3(snapped, 0.3f, snapped))
            << raw;
}

} // namespace
