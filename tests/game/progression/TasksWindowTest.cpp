/*
 * Drives the tasks list by tapping scene paths, then checks the window's open flag, the task ids
 * behind its panels, the texts on screen and the bag's Food. Each test loads its scene first,
 * because the loaded chain decides which tasks a spin can finish and what they pay. Spin, Claim
 * and TakeReward then move that chain on, and the list is expected to follow, whether the reward
 * was taken from it, from the head-up display or from the quests.
 */
#include "game/progression/ages/TasksWindow.h"

#include "engine/ui/controls/Button.h"
#include "game/core/DataManager.h"
#include "game/core/localization/LocalizationDataTable.h"
#include "game/economy/bag/Bag.h"
#include "game/progression/ages/AgeWindow.h"
#include "game/progression/ages/QuestWindow.h"
#include "support/TaskTest.h"

namespace {

using enum Currency;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;

/// The tasks list below the head-up display's task panel, over a chain of tasks that pay the bag.
class TasksWindowTest : public TaskTest {
protected:
    /// Tasks that pay 100, 200... Food; those in `spun` count spins, the others what never happens here.
    void LoadTasks(int count, const std::vector<int>& spun) {
        // Leaving the type out is what makes a task count spins, so only tasks absent from `spun`
        // get one. LoadTasks(5, {2}) lets a spin finish task 2, worth 200 Food, and leaves the
        // other four unfinished.
        std::vector<std::string> tasks;
        for (int i = 1; i <= count; ++i)
            tasks.push_back(fmt::format(
                "{}reward: {{type: CurrencyReward, price: {{Food: {}}}}}",
                std::ranges::find(spun, i) != spun.end() ? "" : "type: CollectDealTaskObjective, ", i * 100));
        LoadChain(tasks);
    }
    static TasksWindow& Window() { return *TasksWindow::Instance(); }
    // Keeps the panels' order, so ElementsAre checks the order of the list as well as its
    // contents.
    static std::vector<std::string> Listed() {
        std::vector<std::string> ids;
        for (const Ref<TaskPanel>& panel : Window().Panels())
            ids.push_back(panel->Task()->ID());
        return ids;
    }
    void OpenList() {
        Tap("NextTasks");
        Run(0.2);
    }
};

TEST_F(TasksWindowTest, TheListShowsTheNextTasksAndCollectsAFinishedOneInPlace) {
    LoadTasks(5, {2});
    OpenList();
    ASSERT_TRUE(Window().IsOpen());
    EXPECT_THAT(Listed(), ElementsAre("01", "02", "03"));
    EXPECT_THAT(VisibleTexts("TasksWindow"), Contains(HasSubstr("Reward: 200[Food]")));
    // Looks the button up again on each call, so it reads the state both before and after the
    // spin. Index 1 is the second panel, tapped below as NextTask#2.
    const auto isClaimable = [] {
        return Window().Panels().at(1)->Object().Find("NotYet/Claim")->Require<Button>()->IsInteractable();
    };
    EXPECT_FALSE(isClaimable()) << "not finished yet";

    Spin();
    EXPECT_TRUE(isClaimable());
    const double food = Bag::Instance()->GetCurrency(Food);
    Tap("TasksWindow/NextTask#2/Claim");
    TakeReward();
    EXPECT_EQ(Bag::Instance()->GetCurrency(Food), food + 200);
    EXPECT_TRUE(Window().IsOpen());
    EXPECT_THAT(Listed(), ElementsAre("01", "03", "04"));

    LocalizationDataTable::SetCurrentLanguage(SystemLanguage::Russian);
    EXPECT_THAT(VisibleTexts("TasksWindow"), Contains(HasSubstr("Награда: 300[Food]")));
    Tap("TasksWindow/Top/Close");
    EXPECT_FALSE(Window().IsOpen());
}

TEST_F(TasksWindowTest, OnceOpenedItComesBackAfterACollectionButNotInsideAnotherList) {
    LoadTasks(4, {1, 2, 3, 4});
    Spin();
    Claim();
    EXPECT_FALSE(Window().IsOpen()) << "a list never opened stays away";

    OpenList();
    Tap("TasksWindow/Top/Close");
    Spin();
    Claim();
    EXPECT_TRUE(Window().IsOpen()) << "a collection from the head-up display shows what comes next";
    EXPECT_THAT(Listed(), ElementsAre("03", "04"));

    Tap("TasksWindow/Top/Close");
    // Finishes 03 while the list is closed; its reward is then taken from the quest card instead
    // of through Claim.
    Spin();
    QuestWindow::Instance()->Open();
    Run(0.5);
    Tap("QuestWindow/Quests/ClaimQuestCard/Claim");
    TakeReward();
    QuestWindow::Instance()->Close();
    Run(0.5);
    EXPECT_FALSE(Window().IsOpen()) << "the quests already show the next ones";
}

TEST_F(TasksWindowTest, PayingForTheAgeFromTheListRaisesItAndTheListFollows) {
    LoadTasks(1, {1});
    Spin();
    Claim();
    DataManager::Instance()->SetAge(Age::IceAge);
    Bag::Instance()->AddCurrency(Food, 600);
    // Read once the task's 100 and the added 600 are both in the bag, so the later difference is
    // the age's price alone.
    const double food = Bag::Instance()->GetCurrency(Food);
    OpenList();
    EXPECT_TRUE(Window().Panels().empty()) << "every task is collected";
    Tap("TasksWindow/Age/Priced/Give");
    EXPECT_EQ(DataManager::Instance()->Age(), Age::BronzeAge);
    EXPECT_EQ(Bag::Instance()->GetCurrency(Food), food - 600);
    AgeWindow::Instance()->Close();
    Run(0.5);
    EXPECT_TRUE(Window().IsOpen());
    EXPECT_TRUE(IsVisible("TasksWindow/Age/Priced/Give")) << "the bronze age's price, which the bag lacks";
    // The button stays visible without enough Food, so this tap checks that an unaffordable price
    // leaves the age as it was.
    Tap("TasksWindow/Age/Priced/Give");
    EXPECT_EQ(DataManager::Instance()->Age(), Age::BronzeAge);
}

TEST_F(TasksWindowTest, WithoutAChainThereIsNoListToOpen) {
    LoadLocation("");
    EXPECT_FALSE(IsVisible("NextTasks"));
    EXPECT_FALSE(IsVisible("TaskPanel"));
}

} // namespace
