/*
 * Tests the research window and the altar that opens it: how cards are grouped by age and locked,
 * where the list stands at each opening, what a tap buys, when the badge changes and how the
 * lesson about sailing counts. Sailing serves as the example in most tests, as it costs 2000
 * Copper and ends at level 1. Levels are read from the research rows or from the preferences, and
 * prices from the bag, so the window is checked against the data behind it.
 */
#include "engine/platform/Preferences.h"
#include "game/core/DataManager.h"
#include "game/economy/bag/Bag.h"
#include "game/hero/controllers/APlayerController.h"
#include "game/hero/controllers/PCM.h"
#include "game/progression/research/ResearchCenterWindow.h"
#include "game/progression/tasks/TasksManager.h"
#include "game/ui/widgets/WasteButton.h"
#include "game/world/mines/AgeMapBuildings.h"
#include "game/world/mines/BuildWindow.h"
#include "support/GameTest.h"
#include "support/Interface.h"
#include "support/WindowSample.h"

// 2300 Copper covers the 2000 that sailing costs, so at least one card of the sample can be
// bought.
WINDOW_SAMPLE(ResearchCenterWindow, BronzeAge) {
    DataManager::Instance()->SetAge(Age::BronzeAge);
    Bag::Instance()->AddCurrency(Currency::Copper, 2300);
    Bag::Instance()->AddCurrency(Currency::Scroll, 160);
}

// Before its age every card is under its lock.
WINDOW_SAMPLE(ResearchCenterWindow, IceAge) {
    DataManager::Instance()->SetAge(Age::IceAge);
}

namespace {

using enum Currency;

class ResearchCenterTest : public GameTest {
protected:
    static ResearchCenterWindow& Window() { return *ResearchCenterWindow::Instance(); }
    // The live row that the window also works on, so levels changed here show there.
    static Research& Row(const ResearchID& id) { return *DataManager::Instance()->researchesConfig->researches.At(id); }
    static double Held(Currency currency) { return Bag::Instance()->GetCurrency(currency); }
    static void Give(const Price& price) {
        for (const auto& [currency, amount] : price)
            Bag::Instance()->AddCurrency(currency, amount);
    }
    void OpenCenter() {
        Window().Open();
        Run(0.5);
    }
    // The hero starts three units to the side and walks in, so the altar sees him arrive. The
    // pause at the end gives its window time to open.
    void StepOnAltar() {
        const Vec3 pad = Object("Homestead1/Altar/Pad")->Position();
        PCM::Instance()->Current()->PlaceAt(pad + Vec3(-3, 0, 0.5f));
        Run(0.5);
        SteerTo(pad, 0.4f);
        Run(0.6);
    }
};

TEST_F(ResearchCenterTest, TheCardsAreBuiltOnceUnderTheirAgesAndLockedUntilTheAgeComes) {
    // The ice age comes before the first block, so every card starts out locked.
    DataManager::Instance()->SetAge(Age::IceAge);
    OpenCenter();
    std::vector<std::string> ages;
    for (const Ref<AgeBlock>& block : Window().AgeBlocks())
        ages.push_back(block->Object().Name());
    // Only ages with researches of their own get a block, so the early middle ages, for one, are
    // missing from this list.
    EXPECT_EQ(ages,
              (std::vector<std::string>{"BronzeAgeBlock", "IronAgeBlock", "MedievalAgeBlock", "RenaissanceAgeBlock",
                                        "DiscoveriesAgeBlock", "IndustrialAgeBlock", "WW1AgeBlock", "WW2AgeBlock"}));
    ASSERT_EQ(Window().Cards().size(), 36u);
    // Cards hang in the block's container and not directly under the block.
    EXPECT_EQ(Window().Cards()[0]->Object().Parent(), Window().AgeBlocks()[0]->Container());
    EXPECT_TRUE(IsVisible("sailingCard/Locked"));
    // The Copper for sailing is there, so nothing but the lock can stop the purchase.
    Give(Price(Copper, 2000));
    EXPECT_ANY_THROW(Tap("sailingCard/Buy")) << "the lock takes the taps";
    EXPECT_EQ(Row("sailing").Level(), 0);

    Window().Close();
    DataManager::Instance()->SetAge(Age::BronzeAge);
    OpenCenter();
    EXPECT_EQ(Window().Cards().size(), 36u) << "a second opening only refreshes";
    EXPECT_FALSE(IsVisible("sailingCard/Locked"));
    EXPECT_TRUE(IsVisible("horseCard/Buy"));
    // The iron block lies further down the list, so its lock is checked by its active flag and not
    // by being on screen.
    EXPECT_TRUE(Object("iron_%_attackCard/Locked")->IsActive());
}

TEST_F(ResearchCenterTest, EachOpeningShowsTheResearchesOfTheNewestAgeReached) {
    const struct {
        Age age;
        const char *shown, *scrolledAway;
    } cases[] = {
        {Age::IceAge, "Bronze Age", "Iron Age"},           // before the first block, at the top
        {Age::EarlyMedievalAge, "Iron Age", "Bronze Age"}, // an age without researches of its own
        {Age::WW2Age, "Second World War", "Bronze Age"},
        {Age::BronzeAge, "Bronze Age", "Second World War"},
    };
    // The order of the cases matters: the last one goes from the last age back to the bronze age,
    // so the list must be able to scroll up as well as down. An age without a block falls back to
    // the nearest earlier one, as the early middle ages do to the iron age.
    for (const auto& [age, shown, scrolledAway] : cases) {
        DataManager::Instance()->SetAge(age);
        OpenCenter();
        const std::vector<std::string> texts = VisibleTexts("ResearchCenterWindow");
        EXPECT_THAT(texts, testing::Contains(testing::HasSubstr(shown))) << EnumName(age);
        EXPECT_THAT(texts, testing::Not(testing::Contains(testing::HasSubstr(scrolledAway)))) << EnumName(age);
        Window().Close();
        Run(0.5);
    }
}

TEST_F(ResearchCenterTest, ATaskThatAsksForAResearchOfAnEarlierAgeOpensTheListAtIt) {
    // Marks each task before "42" as collected, so that the next start makes "42" the current one.
    // The loop relies on the tasks being listed in the order in which they are played.
    for (const Ref<ATaskObjective>& task : TasksManager::Instance()->Tasks()) {
        if (task->ID() == "42")
            break;
        Preferences::SetInt(ATaskObjective::CollectedSaveKey + task->ID(), 1);
    }
    // The age is stored rather than set, since the Relaunch below reads it together with the
    // tasks.
    Preferences::SetInt("Age", static_cast<int>(Age::IronAge));
    Relaunch();
    ASSERT_EQ(TasksManager::Instance()->GetCurrentTask()->ID(), "42") << "learn sailing";
    ASSERT_EQ(DataManager::Instance()->Age(), Age::IronAge);
    Give(Price(Copper, 2000));
    OpenCenter();
    // At the iron age the list would open at the iron block, so seeing sailing shows that the task
    // has moved it.
    EXPECT_THAT(VisibleTexts("ResearchCenterWindow"), testing::Contains("Sailing"));
    Tap("sailingCard/Buy");
    // The list picks its place when it opens, so the window is closed and opened again to see the
    // effect of the finished task.
    Window().Close();
    Run(0.5);
    OpenCenter();
    EXPECT_THAT(VisibleTexts("ResearchCenterWindow"), testing::Not(testing::Contains("Sailing")))
        << "with the task done, at the newest age";
}

TEST_F(ResearchCenterTest, ATapBuysTheNextLevelOnceAndAShortBagBuysNothing) {
    DataManager::Instance()->SetAge(Age::BronzeAge);
    // Enough Copper for the horse but too few scrolls. The refused purchase must not take the
    // Copper either.
    Give({{Copper, 2000}, {Scroll, 100}});
    const double copper = Held(Copper);
    OpenCenter();
    Tap("horseCard/Buy");
    EXPECT_EQ(Row("horse").Level(), 0) << "it asks for more scrolls";
    EXPECT_EQ(Held(Copper), copper);

    Tap("sailingCard/Buy");
    EXPECT_EQ(Row("sailing").Level(), 1);
    EXPECT_EQ(Held(Copper), copper - 2000);
    // One level is all that sailing has, so after one purchase the card says so in two places and
    // its button takes no more taps.
    EXPECT_THAT(VisibleTexts("sailingCard"), testing::Contains("Max Lvl").Times(2));
    EXPECT_FALSE(Get<WasteButton>("sailingCard/Buy")->IsInteractable());
    Relaunch();
    EXPECT_EQ(Preferences::GetInt("researchlevelsailing"), 1);
    EXPECT_EQ(Held(Copper), copper - 2000) << "paid once, also over a restart";
}

TEST_F(ResearchCenterTest, AKillAfterAnyCommitOfAPurchaseLeavesThePriceAndTheLevelTogether) {
    DataManager::Instance()->SetAge(Age::BronzeAge);
    // Exactly the price of sailing, so a copy may hold 2000 Copper at level 0 or none at level 1,
    // and nothing between.
    Give(Price(Copper, 2000));
    OpenCenter();
    // Puts the gift on record first; otherwise a copy could show level 0 without the Copper.
    Preferences::Flush();
    KeepRemainsOfEachCommit();
    Tap("sailingCard/Buy");
    Step();
    ASSERT_GE(remains.size(), 1u);

    int level = 0;
    // Called for each copy in turn, so after the loop `level` is that of the last one.
    RelaunchFromRemains([&] {
        level = Preferences::GetInt("researchlevelsailing");
        EXPECT_EQ(Held(Copper), level == 1 ? 0 : 2000) << "level " << level;
    });
    EXPECT_EQ(level, 1) << "the last copy holds the purchase";
}

// The first gift raises one cancel, as sailing is still locked. The new age raises nothing, one
// Wood makes the window look again and request, and spending the Copper brings the second cancel.
// Wood is no part of the price; any change of the bag will do.
TEST_F(ResearchCenterTest, TheBadgeFollowsTheBagButNotTheAgeAlone) {
    int requests = 0, cancels = 0;
    Window().NotificationRequested.Subscribe(Lifetime::OfRun(), [&] { ++requests; });
    Window().NotificationCanceled.Subscribe(Lifetime::OfRun(), [&] { ++cancels; });
    Give(Price(Copper, 2000));
    EXPECT_EQ(requests, 0) << "sailing waits for its age";
    DataManager::Instance()->SetAge(Age::BronzeAge);
    EXPECT_EQ(requests + cancels, 1) << "the age alone checks nothing";
    Give(Price(Wood, 1));
    EXPECT_EQ(requests, 1) << "the window need not be open";
    Bag::Instance()->WastePrice(Price(Copper, 2000));
    EXPECT_EQ(cancels, 2);
}

TEST_F(ResearchCenterTest, TheAltarIsBoughtThroughTheBuildWindowAndThenOpensTheCenter) {
    const Ref<ResearchAltarBuilding> altar = Get<ResearchAltarBuilding>("Homestead1/Altar");
    // Unlocked by hand, so the test does not depend on the age or the tasks that would open the
    // altar.
    altar->Unlock();
    Give(Price(Copper, 200));
    // Taken after the gift, so the later difference is the altar's price of 200 alone.
    const double copper = Held(Copper);
    StepOnAltar();
    ASSERT_TRUE(BuildWindow::Instance()->IsVisible());
    EXPECT_THAT(VisibleTexts("BuildWindow"), testing::Contains("Research altar"));
    EXPECT_THAT(VisibleTexts("BuildWindow"), testing::Contains(testing::HasSubstr("the art of sailing")));
    EXPECT_FALSE(altar->IsBuilt()) << "standing on the pad pays nothing";
    EXPECT_EQ(Held(Copper), copper);

    Tap("BuildWindow/Buy");
    EXPECT_TRUE(altar->IsBuilt());
    EXPECT_EQ(Held(Copper), copper - 200);
    // The hero has not moved since the purchase: the finished altar must notice him without a new
    // step onto the pad.
    Run(0.7);
    EXPECT_TRUE(Window().IsVisible()) << "it opens by itself while the hero stays";
    PCM::Instance()->Current()->PlaceAt(Object("Homestead1/Altar/Pad")->Position() + Vec3(-5, 0, 0));
    Run(0.5);
    EXPECT_FALSE(Window().IsVisible());
}

TEST_F(ResearchCenterTest, TheLessonCountsAPurchaseAndALevelLearnedBefore) {
    const Ref<ATaskObjective> lesson = TasksManager::Instance()->FindTask("42");
    DataManager::Instance()->SetAge(Age::BronzeAge);
    Give({{Copper, 200}, {Scroll, 10}});
    // A real purchase, for which the gift above pays, but of another research, so the lesson must
    // not move.
    Row("bronze_crit_chance").LevelUp();
    EXPECT_EQ(lesson->Progress(), 0) << "it asks for sailing";
    // Raises the level without taking a price, which is why the lesson ignores it while the game
    // runs.
    Row("sailing").LevelUpInstantly();
    EXPECT_EQ(lesson->Progress(), 0) << "a grant is no purchase";
    // At a start the lesson looks at the level itself, so the granted one now counts. The second
    // start finds the same level and must not add to it.
    Relaunch();
    EXPECT_EQ(TasksManager::Instance()->FindTask("42")->Progress(), 1) << "but a level from before counts, once";
    Relaunch();
    EXPECT_EQ(TasksManager::Instance()->FindTask("42")->Progress(), 1);
}

TEST_F(ResearchCenterTest, TheFirstFoodIncomeResearchBringsTheSquire) {
    EXPECT_FALSE(DataManager::Instance()->HasSquirePerk());
    // A granted level is enough here: the perk depends on the level and not on a payment.
    Row("bronze_food_income").LevelUpInstantly();
    EXPECT_TRUE(DataManager::Instance()->HasSquirePerk());
}

} // namespace
