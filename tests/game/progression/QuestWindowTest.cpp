/*
 * Drives the quests window over short chains of tasks that each test writes for itself, and checks
 * the quest cards with their claims, the payment for the next age, the badge and the bar of ages.
 * A test loads its chain first, then sets age and bag, and opens the window only where it needs to
 * tap or see it. Results are read from the bag, the tasks and DataManager as well as from the
 * cards, so what is shown and what is booked are checked apart.
 */
#include "game/progression/ages/QuestWindow.h"

#include "engine/platform/Display.h"
#include "engine/ui/Graphics.h"
#include "game/core/DataManager.h"
#include "game/economy/bag/Bag.h"
#include "game/progression/ages/AgeTaskPanel.h"
#include "game/progression/ages/AgesProgressBar.h"
#include "support/TaskTest.h"
#include "support/WindowSample.h"

// 400 Food falls short of the 600 that leaving the ice age costs, so the sample shows a price that
// cannot be paid yet.
WINDOW_SAMPLE(QuestWindow, IceAge) {
    DataManager::Instance()->SetAge(Age::IceAge);
    Bag::Instance()->AddCurrency(Currency::Food, 400);
}

namespace {

using enum Currency;

/// The quests window of the location, over a chain of tasks that pay the bag.
class QuestWindowTest : public TaskTest {
protected:
    /// Tasks that pay 100, 200... Food; those in `spun` count spins, the others what never happens here.
    void LoadQuests(int count, const std::vector<int>& spun = {}, const std::string& sceneText = {}) {
        std::vector<std::string> tasks;
        // Counting starts at 1 to match the task ids: task "02" pays 2 * 100 = 200 Food. A task in
        // `spun` is written without a type and so takes the default one, which counts spins.
        for (int i = 1; i <= count; ++i)
            tasks.push_back(fmt::format(
                "{}reward: {{type: CurrencyReward, price: {{Food: {}, Wood: 1}}}}",
                std::ranges::find(spun, i) != spun.end() ? "" : "type: CollectDealTaskObjective, ", i * 100));
        LoadChain(tasks, sceneText);
    }
    static QuestWindow& Window() { return *QuestWindow::Instance(); }
    // One flag for each card, in the order of the list. The open parameter type lets quest cards
    // and claim cards share it.
    static std::vector<bool> Shown(const auto& cards) {
        std::vector<bool> shown;
        for (const auto& card : cards)
            shown.push_back(card->Object().IsActive());
        return shown;
    }
    static double Held(Currency currency) { return Bag::Instance()->GetCurrency(currency); }
    void OpenQuests() {
        Window().Open();
        Run(0.5);
    }
};

TEST_F(QuestWindowTest, AFinishedQuestGetsAClaimThatCollectsItAndBringsInTheNext) {
    // Only the second task counts spins, so a single spin finishes it and leaves its neighbours
    // open.
    LoadQuests(5, {2});
    Spin();
    OpenQuests();
    EXPECT_EQ(Shown(Window().QuestCards()), (std::vector{true, true, true}));
    EXPECT_EQ(Shown(Window().ClaimCards()), (std::vector{false, true, false}));
    EXPECT_THAT(VisibleTexts("QuestWindow"), testing::Contains("200"));

    const double food = Held(Food);
    Tap("QuestWindow/Quests/ClaimQuestCard/Claim");
    TakeReward();
    EXPECT_TRUE(TaskOf("02").IsCollected());
    EXPECT_EQ(Held(Food), food + 200);
    // With "02" gone the three cards hold "01", "03" and "04", so the newcomer is the last one, at
    // index 2.
    EXPECT_EQ(Window().QuestCards()[2]->Task()->ID(), "04");
    EXPECT_EQ(Shown(Window().ClaimCards()), (std::vector{false, false, false}));
}

// Three finished quests with their claims are taller than a landscape screen: the window keeps to the screen and its
// list scrolls to the last claim.
TEST_F(QuestWindowTest, ThreeClaimsKeepToALandscapeScreen) {
    // Three tasks count the same spin and finish together, which gives the tallest list: three
    // cards, each with its claim.
    LoadQuests(4, {1, 2, 3});
    Spin();
    // The screen is turned before the window opens, so that the window is laid out for it from the
    // start.
    Display::Resize({1280, 720});
    OpenQuests();
    EXPECT_EQ(Shown(Window().ClaimCards()), (std::vector{true, true, true}));
    EXPECT_THAT(AuditInterface(), testing::IsEmpty());
    // The claims share one name, and "#3" picks the third of them.
    Tap("QuestWindow/Quests/ClaimQuestCard#3/Claim");
    TakeReward();
    EXPECT_TRUE(TaskOf("03").IsCollected());
}

TEST_F(QuestWindowTest, WithEveryTaskCollectedNoCardShows) {
    LoadQuests(2, {1, 2});
    OpenQuests();
    for (const char* id : {"01", "02"}) {
        // Finished and collected past the window, so the cards know nothing of it until
        // InitializeTasks deals them again.
        TaskOf(id).Finish();
        TakeReward();
    }
    Window().InitializeTasks();
    // Two tasks give two cards, so the lists are shorter here than the three of the tests above.
    EXPECT_EQ(Shown(Window().QuestCards()), (std::vector{false, false}));
    EXPECT_EQ(Shown(Window().ClaimCards()), (std::vector{false, false}));
}

TEST_F(QuestWindowTest, PayingForTheAgeRaisesItOnceAndTakesThePriceOnceAlsoOverAQuit) {
    LoadQuests(1);
    DataManager::Instance()->SetAge(Age::IceAge);
    // 500 of the 600 asked: the tap must leave both the age and the bag as they were.
    Bag::Instance()->AddCurrency(Food, 500);
    OpenQuests();
    Tap("QuestWindow/Age/Priced/Give");
    EXPECT_EQ(DataManager::Instance()->Age(), Age::IceAge) << "the price is not yet there";
    EXPECT_EQ(Held(Food), 500);

    int paid = 0;
    // Subscribed only after the refused tap, so the count belongs to the paid one alone.
    AgeTaskPanel::AgePaid->Subscribe(Lifetime::OfRun(), [&](Age) { ++paid; });
    Bag::Instance()->AddCurrency(Food, 500);
    Tap("QuestWindow/Age/Priced/Give");
    EXPECT_EQ(paid, 1);
    // Age and bag are compared after a new start, so both must have been saved, and the price must
    // not be taken again: 1000 - 600 = 400.
    Relaunch();
    EXPECT_EQ(DataManager::Instance()->Age(), Age::BronzeAge);
    EXPECT_EQ(Held(Food), 1000 - 600);

    // The bronze age asks for copper, which the bag lacks.
    OpenQuests();
    Tap("QuestWindow/Age/Priced/Give");
    EXPECT_EQ(DataManager::Instance()->Age(), Age::BronzeAge);
}

// An age without a price is left by its quests, but the last, which none follows.
TEST_F(QuestWindowTest, AnAgeWithoutAPriceCannotBeLeftHere) {
    LoadQuests(1);
    // With a full bag a missing currency cannot be the reason for the refusal.
    Bag::Instance()->AddEverything();
    for (const auto& [age, said] : {std::pair{Age::StoneAge, "The quests lead to the next age"},
                                    std::pair{Age::WW2Age, "This is the last age"}}) {
        DataManager::Instance()->SetAge(age);
        OpenQuests();
        EXPECT_FALSE(IsVisible("QuestWindow/Age/Priced/Give")) << EnumName(age);
        // The sentence must be the only text in this part of the window, so no leftover price may
        // stand beside it.
        EXPECT_THAT(VisibleTexts("QuestWindow/Age"), testing::ElementsAre(said)) << EnumName(age);
        EXPECT_FALSE(Window().AgePanel().CanEvolve()) << EnumName(age);
        Window().Close();
    }
}

TEST_F(QuestWindowTest, TheBadgeFollowsWhatTheBagCanPay) {
    LoadQuests(1);
    DataManager::Instance()->SetAge(Age::IceAge);
    int requests = 0, cancels = 0;
    // Subscribed after SetAge, so only changes of the bag are counted: 500 Food cancels, 600
    // requests, 599 cancels again. Exactly the price is enough, and the window stays closed
    // throughout.
    Window().NotificationRequested.Subscribe(Lifetime::OfRun(), [&] { ++requests; });
    Window().NotificationCanceled.Subscribe(Lifetime::OfRun(), [&] { ++cancels; });
    Bag::Instance()->AddCurrency(Food, 500);
    EXPECT_EQ(cancels, 1);
    Bag::Instance()->AddCurrency(Food, 100);
    EXPECT_EQ(requests, 1);
    Bag::Instance()->SubCurrency(Food, 1);
    EXPECT_EQ(cancels, 2);
}

TEST_F(QuestWindowTest, TheBarChecksThePassedAgesAndFramesTheCurrentOne) {
    // Adds a second bar beside the window's own, with room for three ages only.
    LoadQuests(1, {}, R"(
- name: Short
  AgesProgressBar: {ageWidgets: [A, B, C], completedFrameSprite: AgeFrameDone, currentFrameSprite: AgeFrameNow}
  children:
    - {name: A, prefab: windows/ages/AgeWidget}
    - {name: B, prefab: windows/ages/AgeWidget}
    - {name: C, prefab: windows/ages/AgeWidget}
)");
    // Gives the name of each widget's frame, with a plus where its check is on. The check's own
    // flag is read, as the window is not open here.
    const auto frames = [](const std::string& bar) {
        std::vector<std::string> names;
        for (const Ref<SceneObject>& widget : Object(bar)->Children())
            names.push_back(widget->Require<Image>()->GetSprite().Name()
                            + (widget->Find("Check")->IsActiveSelf() ? "+" : ""));
        return names;
    };
    // The ice age is the third of twelve: two ages passed, one current, nine still to come.
    DataManager::Instance()->SetAge(Age::IceAge);
    EXPECT_THAT(frames("QuestWindow/Ages"),
                testing::ElementsAre("AgeFrameDone+", "AgeFrameDone+", "AgeFrameNow", "AgeFrame", "AgeFrame",
                                     "AgeFrame", "AgeFrame", "AgeFrame", "AgeFrame", "AgeFrame", "AgeFrame",
                                     "AgeFrame"));

    // A bar without the later ages marks what it holds, even past its end.
    DataManager::Instance()->SetAge(Age::WW2Age);
    EXPECT_THAT(frames("Short"), testing::ElementsAre("AgeFrameDone+", "AgeFrameDone+", "AgeFrameDone+"));
}

} // namespace
