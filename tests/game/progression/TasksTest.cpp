#include "engine/data/Fields.h"
#include "engine/platform/Preferences.h"
#include "game/core/DataManager.h"
#include "game/core/analytics/Analytics.h"
#include "game/economy/inventory/ElementieItem.h"
#include "game/economy/rewards/RewardWindow.h"
#include "game/progression/ages/AgeTaskPanel.h"
#include "game/progression/ages/AgeWindow.h"
#include "game/progression/elemental/ElementalUpgrade.h"
#include "game/progression/elemental/ElementalUpgradesConfig.h"
#include "game/progression/tasks/AFinishAction.h"
#include "game/progression/tasks/ATaskObjective.h"
#include "game/ui/dialogue/DialogueWindow.h"
#include "game/ui/windows/WindowsController.h"
#include "support/AnalyticsLog.h"
#include "support/GameTest.h"
#include "support/LogWatch.h"
#include "support/TaskTest.h"

#include <functional>

/// Finishes as soon as its delay is over.
class CountedFinishAction : public AFinishAction {
public:
    static inline Global<int> runs;
    static void Describe(Fields<CountedFinishAction>& fields);

private:
    void InvokeLocal() override {
        ++*runs;
        Finish();
    }
};

REGISTER_TYPE(CountedFinishAction) {
    fields.Base<AFinishAction>();
}

/// Notes its first frame, or fails in it.
class StartingTaskObjective : public ATaskObjective {
public:
    static inline Global<int> starts;
    static void Describe(Fields<StartingTaskObjective>& fields);

    void PostInitialize() override {
        if (isFaulty)
            throw std::runtime_error("broken");
        ATaskObjective::PostInitialize();
        ++*starts;
    }

private:
    bool isFaulty = false;
};

REGISTER_TYPE(StartingTaskObjective) {
    fields.Base<ATaskObjective>();
    fields.Optional("isFaulty", &StartingTaskObjective::isFaulty);
}

namespace {

using testing::AllOf;
using testing::Contains;
using testing::HasSubstr;

Age CurrentAge() {
    return DataManager::Instance()->Age();
}

using TasksTest = TaskTest;

TEST_F(TasksTest, AFaultyTaskIsLoggedByItsIdAndTheOthersStillStart) {
    LoadChain({"type: StartingTaskObjective, isFaulty: true", "type: StartingTaskObjective", "destination: 2"});
    Step();
    EXPECT_EQ(*StartingTaskObjective::starts, 1);
    EXPECT_EQ(LogWatch::TakeErrors("task 01"), 1);
    Spin();
    EXPECT_EQ(TaskOf("03").Progress(), 1);
}

TEST_F(TasksTest, EveryTaskCountsFromTheStartAndPaysOnce) {
    LoadChain({"destination: 2", "destination: 3, isAutoCollect: true", "destination: 9"});
    const auto analytics = AnalyticsLog::Install();
    int finishes = 0;
    TaskOf("01").Finished.Subscribe(Lifetime::OfRun(), [&] { ++finishes; });
    for (int i = 0; i < 4; ++i)
        Spin();
    EXPECT_EQ(finishes, 1);
    EXPECT_TRUE(TaskOf("02").IsCollected()) << "out of turn, and without a window";
    EXPECT_FALSE(RewardWindow::Instance()->IsVisible());
    EXPECT_EQ(Gems(), 10);
    EXPECT_THAT(analytics->events, Contains(AllOf(HasSubstr(R"(AppMetrica Tasks {"02":{"Playtime":"0"})"),
                                                  HasSubstr(R"("MD Current Task":"01")"))));

    Relaunch();
    EXPECT_EQ(TaskOf("01").Progress(), 4);
    EXPECT_TRUE(TaskOf("01").IsFinished());
    TaskOf("01").CollectReward();
    TaskOf("01").CollectReward();
    EXPECT_EQ(Gems(), 20);
    EXPECT_EQ(TasksManager::Instance()->GetCurrentTask()->ID(), "03");
    EXPECT_EQ(TasksManager::Instance()->GetPreviousTask()->ID(), "02");
}

// The two actions end 1 s and 2 s after the tap. The second task counts the first one's announcement.
class InterruptedTaskTest : public TaskTest, public testing::WithParamInterface<std::tuple<const char*, double>> {};

TEST_P(InterruptedTaskTest, AQuitAtAnyMomentOfCollectingLosesNothingAndPaysNothingTwice) {
    const auto [autoFinish, secondsBeforeQuit] = GetParam();
    const std::string_view flags = autoFinish;
    LoadChain(
        {fmt::format("isQuintaraTask: true, finishActions: [{{type: CountedFinishAction, delay: 1, isAutoFinish: {}}},"
                     "{{type: CountedFinishAction, delay: 2, isAutoFinish: {}}}]",
                     flags[0] == 'y', flags[1] == 'y'),
         "type: CompleteTasksTaskObjective, isQuintaraTask: true"});
    Spin();
    Tap("TaskPanel");
    Run(secondsBeforeQuit);
    for (int launch = 0; launch < 2; ++launch) {
        Relaunch();
        Run(3);
        if (AgeWindow::Instance()->IsVisible()) {
            Tap("AgeWindow/Continue");
            TakeReward();
        }
        EXPECT_EQ(Gems(), 10);
        EXPECT_EQ(CurrentAge(), Age::PrimalAge);
        EXPECT_EQ(TaskOf("02").Progress(), 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Tasks, InterruptedTaskTest,
                         testing::Combine(testing::Values("nn", "ny", "yy"), testing::Values(0.2, 1.5, 3.0)));

TEST_F(TasksTest, TheRewardWaitsForTheTasksOwnDialogueWhichARestartBeginsAgain) {
    for (const char* name : {"Thanks", "Other"})
        AddAsset(fmt::format("data/{}", name), "{type: DialogueInstance, replicas: [{actingCharacter: "
                                               "data/dialogues/Backpack, emotion: Smile, text: Hi}]}");
    LoadChain(
        {"finishActions: [CountedFinishAction, {type: StartDialogueFinishAction, dialogueInstance: data/Thanks}]"});
    Spin();
    Tap("TaskPanel");
    Run(1);
    DialogueWindow::Instance()->DialogueFinished.Raise(Asset<DialogueInstance>("data/Other"));
    EXPECT_EQ(Gems(), 0);
    Play("expect-saved 010 True\nexpect-saved 011 False");

    Relaunch();
    Run(2);
    EXPECT_EQ(*CountedFinishAction::runs, 0);
    Tap("DialogueWindow/Screen");
    TakeReward();
    EXPECT_EQ(Gems(), 10);
}

TEST_F(TasksTest, ARandomRewardIsTheOneThatTheWindowShows) {
    LoadChain(std::vector<std::string>(4, "reward: ElementieReward"));
    Spin();
    for (int i = 0; i < 4; ++i) {
        Inventory::Instance()->ClearElementies();
        Tap("TaskPanel");
        const ElementieItem& granted = *Inventory::Instance()->ElementieItemList().begin()->second;
        Play(fmt::format("wait 0.5\nexpect-text [{}] RewardWindow\nexpect-text [{}] RewardWindow",
                         EnumName(granted.elementType), EnumName(granted.gender)));
        TakeReward();
    }
}

TEST_F(TasksTest, AChoiceCutShortByAKillIsOfferedAgainAndGivesItsLevelAndGiftOnce) {
    LoadChain({"isQuintaraTask: true, reward: {type: ElementalUpgradeReward, upgradeForChoose: [water_shield, "
               "fire_mantle]}"});
    const auto mantle = [] { return ElementalUpgrades::Instance()->Find("fire_mantle")->Level(); };
    const auto elementies = [] { return Inventory::Instance()->ElementieItemList().size(); };
    const auto choose = [this] {
        Tap("ElementalUpgradeRewardCard#2");
        Tap("ElementalUpgradeRewardWindow/Confirm");
        Run(0.5);
    };
    Spin();
    const Age before = CurrentAge();
    Preferences::Flush();
    KeepRemainsOfEachCommit();
    Tap("TaskPanel");
    Run(0.5);
    EXPECT_FALSE(IsVisible("RewardWindow")) << "nothing is shown before the choice";
    choose();
    Tap("AgeWindow/Continue");
    Run(0.5);
    // The mantle's elementie first, then the task's own card: the choice.
    Tap("RewardWindow/Collect");
    Run(0.5);
    EXPECT_THAT(VisibleTexts(), Contains(ElementalUpgradesConfig::DataOf("fire_mantle").name.Localized()));
    EXPECT_EQ(mantle(), 1);
    EXPECT_EQ(elementies(), 1u);
    ASSERT_GE(remains.size(), 2u);

    int owed = 0;
    RelaunchFromRemains([&] {
        Run(0.5);
        if (!TaskOf("01").IsCollected()) {
            EXPECT_EQ(CurrentAge(), before);
            EXPECT_EQ(mantle() + elementies(), 0u);
            return;
        }
        EXPECT_EQ(static_cast<int>(CurrentAge()), static_cast<int>(before) + 1);
        if (mantle() == 0) {
            ++owed;
            EXPECT_EQ(elementies(), 0u);
            choose();
        }
        EXPECT_EQ(mantle(), 1);
        EXPECT_EQ(elementies(), 1u);
    });
    EXPECT_GE(owed, 1) << "no kill fell between the collect and the choice";
}

// As the second floor's market hands over its glove, and its chains' islands their elementies: whatever commit a kill
// follows, the item is there exactly when the task is paid, and only once.
struct ClaimedItem {
    const char* name;
    const char* reward;
    std::function<std::ptrdiff_t()> owned;
};

class ClaimedItemTest : public TaskTest, public testing::WithParamInterface<ClaimedItem> {};

TEST_P(ClaimedItemTest, AKillAfterAnyCommitOfAClaimGivesItsItemOnceAndOnlyWithThePaidTask) {
    const ClaimedItem& item = GetParam();
    LoadChain({item.reward});
    Spin();
    Preferences::Flush();
    KeepRemainsOfEachCommit();
    Claim();
    EXPECT_EQ(item.owned(), 1);
    ASSERT_GE(remains.size(), 1u);

    RelaunchFromRemains([&] {
        Run(0.5);
        EXPECT_EQ(item.owned(), TaskOf("01").IsCollected() ? 1 : 0);
        if (!TaskOf("01").IsCollected()) {
            Claim();
            EXPECT_EQ(item.owned(), 1);
        }
    });
}

INSTANTIATE_TEST_SUITE_P(
    Tasks, ClaimedItemTest,
    testing::Values(
        ClaimedItem{"Glove", "reward: {type: KorvathItemReward, korvathItemType: Glove, element: Wood, rarity: Rare}",
                    [] {
                        return std::ranges::count_if(Inventory::Instance()->EquipmentItemList(), [](const auto& entry) {
                            return entry.second->elementType == ElementType::Wood
                                   && entry.second->rarity == ItemRarity::Rare;
                        });
                    }},
        ClaimedItem{"Elementie",
                    "reward: {type: ElementieReward, isSpecificElement: true, element: Wood, isSpecificTier: true, "
                    "tier: A, isSpecificGender: true, gender: Male}",
                    [] {
                        return std::ranges::count_if(Inventory::Instance()->ElementieItemList(), [](const auto& entry) {
                            return entry.second->elementType == ElementType::Wood;
                        });
                    }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TasksTest, FinishingMayCloseTheWindowsWhileTheGameStandsStill) {
    LoadChain({"isHideWindowsOnFinish: true"});
    Tap("TasksButton");
    Time::SetScale(0);
    Spin();
    Run(0.3);
    EXPECT_TRUE(WindowsController::Instance()->IsAnyWindowOpened());
    Run(0.4);
    EXPECT_FALSE(WindowsController::Instance()->IsAnyWindowOpened());
}

TEST_F(TasksTest, AnAgeBehindTheTasksIsRepairedWithAnErrorAndOneAheadIsKept) {
    // The first task is left out of the count and the current one, the fourth, is in it.
    LoadChain({"isQuintaraTask: true", "isQuintaraTask: true", "isQuintaraTask: true", "isQuintaraTask: true",
               "isQuintaraTask: false"});
    for (const char* id : {"01", "02", "03"})
        TaskOf(id).Finish();
    DataManager::Instance()->SetAge(Age::PrimalAge);
    Relaunch();
    EXPECT_EQ(CurrentAge(), Age::IceAge);
    EXPECT_TRUE(AgeWindow::Instance()->IsVisible());
    EXPECT_EQ(LogWatch::TakeErrors("Broken Quintara Heal. Cur:0,Est:2|Arg:start"), 1);

    DataManager::Instance()->SetAge(Age::PrimalAge);
    Step(500);
    EXPECT_EQ(LogWatch::TakeErrors("Broken Quintara Heal. Cur:0,Est:2|Arg:update"), 1);
    DataManager::Instance()->SetAge(static_cast<Age>(5));
    Relaunch();
    EXPECT_EQ(CurrentAge(), static_cast<Age>(5));
}

// A task goes in before the chain, and each older one takes the next id, naming its former one.
TEST_F(TasksTest, ASaveFromBeforeTheIdsChangedKeepsEachTaskUnderItsNewIdAndTheFreedIdsBeginAfresh) {
    LoadChain({"", "destination: 2"});
    Spin();
    Spin();
    Claim();
    ASSERT_EQ(Gems(), 10);
    Preferences::Flush();

    EngineTest::Relaunch();
    KeepRemainsOfEachCommit();
    LoadChain({"destination: 3", "formerId: '01'", "destination: 2, formerId: '02'"});
    Run(0.5);
    ASSERT_GE(remains.size(), 1u);
    const auto expectMoved = [&] {
        EXPECT_TRUE(TaskOf("02").IsCollected());
        EXPECT_EQ(Gems(), 10) << "paid once, under its old id";
        EXPECT_EQ(TaskOf("03").Progress(), 2);
        EXPECT_FALSE(TaskOf("03").IsCollected());
        EXPECT_EQ(TaskOf("01").Progress(), 0) << "the new task does not take the progress of the id's former task";
        EXPECT_FALSE(TaskOf("01").IsCollected());
        EXPECT_EQ(TasksManager::Instance()->GetCurrentTask()->ID(), "01");
    };
    expectMoved();
    // Whatever commit a kill follows, and at every start after, the save is moved once.
    RelaunchFromRemains(expectMoved);
    Relaunch();
    expectMoved();
    TaskOf("03").CollectReward();
    TakeReward();
    EXPECT_EQ(Gems(), 20);
}

// A location that takes in an earlier age's lessons, as the third took the Bronze Age's, is met by its saves from later
// ages: those tasks count done at their start and pay nothing, and a hero of their own age meets them as ever.
TEST_F(TasksTest, TasksOfAnAgeThatTheHeroHasLeftCountDoneAndPayNothing) {
    const std::vector<std::string> chain = {"doneFromAge: IronAge", "destination: 2, doneFromAge: IronAge", ""};
    LoadChain(chain);
    Run(0.5);
    EXPECT_FALSE(TaskOf("01").IsCollected());
    EXPECT_EQ(TasksManager::Instance()->GetCurrentTask()->ID(), "01");

    DataManager::Instance()->SetAge(Age::IronAge);
    Preferences::Flush();
    EngineTest::Relaunch();
    LoadChain(chain);
    Run(0.5);
    for (const char* id : {"01", "02"})
        EXPECT_TRUE(TaskOf(id).IsCollected() && TaskOf(id).IsFinished()) << id;
    EXPECT_EQ(TasksManager::Instance()->GetCurrentTask()->ID(), "03");
    EXPECT_EQ(Gems(), 0);
    EXPECT_FALSE(RewardWindow::Instance()->IsVisible());
    Spin();
    Claim();
    EXPECT_EQ(Gems(), 10);
}

// A task finished before its age was left behind keeps its claim: a quit between the finish and the claim loses
// nothing.
TEST_F(TasksTest, ATaskFinishedBeforeTheHeroLeftItsAgeKeepsItsClaim) {
    const std::vector<std::string> chain = {"doneFromAge: IronAge", "destination: 2, doneFromAge: IronAge", ""};
    LoadChain(chain);
    Run(0.5);
    Spin();
    ASSERT_TRUE(TaskOf("01").IsFinished());
    ASSERT_FALSE(TaskOf("01").IsCollected());

    DataManager::Instance()->SetAge(Age::IronAge);
    Preferences::Flush();
    EngineTest::Relaunch();
    LoadChain(chain);
    Run(0.5);
    EXPECT_FALSE(TaskOf("01").IsCollected());
    EXPECT_TRUE(TaskOf("02").IsCollected()) << "the next, short of its end, counts done";
    Claim();
    EXPECT_TRUE(TaskOf("01").IsCollected());
    EXPECT_EQ(Gems(), 10);
    EXPECT_EQ(TasksManager::Instance()->GetCurrentTask()->ID(), "03");
}

// A save made while every age bought counted for every price holds progress in the price of an age that the hero has
// not bought: the start takes it back, so that the task sends him to buy it. A price he has claimed stays claimed.
TEST_F(TasksTest, APriceCountedForAnAgeNotBoughtGoesBackAtTheStart) {
    const std::vector<std::string> chain = {"type: PayAgeTaskObjective, age: EarlyMedievalAge",
                                            "type: PayAgeTaskObjective, age: IronAge",
                                            "type: PayAgeTaskObjective, age: MedievalAge", ""};
    Preferences::SetInt("Age", static_cast<int>(Age::IronAge));
    for (const char* id : {"01", "02", "03"})
        Preferences::SetString(ATaskObjective::ProgressSaveKey + std::string(id), "1");
    Preferences::SetInt(ATaskObjective::CollectedSaveKey + std::string("03"), 1);
    Preferences::Flush();
    for (int launch = 0; launch < 2; ++launch) {
        EngineTest::Relaunch();
        LoadChain(chain);
        Run(0.5);
        EXPECT_EQ(TaskOf("01").Progress(), 0);
        EXPECT_FALSE(TaskOf("01").IsFinished());
        EXPECT_TRUE(TaskOf("02").IsFinished()) << "its age is held";
        EXPECT_TRUE(TaskOf("03").IsCollected());
        EXPECT_FALSE(IsVisible("TaskPanel/Claim"));
        Tap("TaskPanel");
        Run(0.5);
        EXPECT_FALSE(TaskOf("01").IsCollected());
        EXPECT_EQ(Gems(), 0);
    }

    DataManager::Instance()->SetAge(Age::EarlyMedievalAge);
    AgeTaskPanel::AgePaid->Raise(Age::EarlyMedievalAge);
    Preferences::Flush();
    EngineTest::Relaunch();
    LoadChain(chain);
    Run(0.5);
    EXPECT_EQ(TaskOf("01").Progress(), 1);
    Claim();
    Claim();
    EXPECT_EQ(Gems(), 20);
    EXPECT_EQ(TasksManager::Instance()->GetCurrentTask()->ID(), "04");
}

// A later change of ids moves only the tasks that it renames: the tasks of an earlier change, already under their
// new ids, keep their state, and so does the task that took up a freed id since.
TEST_F(TasksTest, ALaterChangeOfIdsLeavesTheTasksOfAnEarlierOneAsTheyStand) {
    LoadChain({"destination: 1", "destination: 2"});
    Spin();
    Claim();
    Preferences::Flush();
    EngineTest::Relaunch();
    LoadChain({"destination: 3", "destination: 1, formerId: '01'", "destination: 2, formerId: '02'"});
    Run(0.5);
    Spin();
    ASSERT_EQ(TaskOf("01").Progress(), 1);
    ASSERT_TRUE(TaskOf("02").IsCollected());
    ASSERT_EQ(TaskOf("03").Progress(), 2);
    Preferences::Flush();

    // The third task goes one on; the second keeps the former id of the first change.
    EngineTest::Relaunch();
    LoadChain({"destination: 3", "destination: 1, formerId: '01'", "destination: 4", "destination: 2, formerId: '03'"});
    Run(0.5);
    EXPECT_EQ(TaskOf("01").Progress(), 1) << "the task that took up a freed id keeps its progress";
    EXPECT_TRUE(TaskOf("02").IsCollected()) << "moved once, at the first change";
    EXPECT_EQ(TaskOf("03").Progress(), 0);
    EXPECT_EQ(TaskOf("04").Progress(), 2);
    EXPECT_EQ(TasksManager::Instance()->GetCurrentTask()->ID(), "01");
}

// A save that skipped a change of ids, made before the first one and started after the second: the task that moved
// twice comes from the id before its former one, and the ids it frees shift along as at one change.
TEST_F(TasksTest, ASaveThatSkippedAChangeOfIdsIsMovedFromTheIdBeforeTheFormerOne) {
    LoadChain({"destination: 1", "destination: 2"});
    Spin();
    Spin();
    Claim();
    ASSERT_TRUE(TaskOf("01").IsCollected());
    Preferences::Flush();
    EngineTest::Relaunch();
    LoadChain({"destination: 3", "destination: 1, formerId: '01'", "destination: 4",
               "destination: 2, formerId: '03', olderId: '02'"});
    Run(0.5);
    const auto expectMoved = [&] {
        EXPECT_EQ(TaskOf("04").Progress(), 2) << "from the id before its former one";
        EXPECT_TRUE(TaskOf("02").IsCollected()) << "shifted along, from the id that the first change freed";
        EXPECT_EQ(TaskOf("01").Progress(), 0);
        EXPECT_EQ(TaskOf("03").Progress(), 0);
        EXPECT_EQ(TasksManager::Instance()->GetCurrentTask()->ID(), "01");
    };
    expectMoved();
    Relaunch();
    expectMoved();
}

using TaskSavesTest = GameTest;

namespace {

/// Writes each task of the loaded chain as an old save held it: collected, or never begun.
void SaveTasksAs(const std::function<bool(const std::string&)>& isCollected) {
    for (const Ref<ATaskObjective>& task : TasksManager::Instance()->Tasks()) {
        const std::string collected = std::string(ATaskObjective::CollectedSaveKey) + task->ID(),
                          pending = std::string(ATaskObjective::PendingSaveKey) + task->ID();
        if (isCollected(task->ID())) {
            Preferences::SetInt(collected, 1);
            Preferences::SetInt(pending, 0);
        } else {
            Preferences::DeleteKey(collected);
            Preferences::DeleteKey(pending);
        }
    }
}

} // namespace

// The second location's chain as a save had it before the tasks of Gale Downs came: past the ogre, its fire upgrade,
// golem and slimes done under "30" to "32", which the new tasks now have. Its glove bench (14, which came later
// still) is built, so that the downs' first task is the one that stands.
TEST_F(TaskSavesTest, ASecondLocationSavedBeforeTheDownsTasksKeepsItsFireUpgradeGolemAndSlimesDone) {
    Preferences::SetInt("Prestige", 2);
    for (const char* id : {"01", "02", "03", "04", "05", "06", "08", "09", "10", "11", "12", "13", "14", "20",
                           "21", "22", "23", "24", "25", "26", "27", "28", "29", "30", "31", "32", "33"}) {
        Preferences::SetInt(std::string(ATaskObjective::CollectedSaveKey) + id, 1);
        Preferences::SetInt(std::string(ATaskObjective::PendingSaveKey) + id, 0);
    }
    const std::string golem = R"({"x":8,"y":0,"z":0})";
    Preferences::SetString("31TaskChosenEnemySpawner", golem);
    for (int launch = 0; launch < 2; ++launch) {
        Relaunch();
        const TasksManager& chain = *TasksManager::Instance();
        for (const char* id : {"2K", "2L", "2M", "33"})
            EXPECT_TRUE(chain.FindTask(id)->IsCollected()) << id;
        for (const char* id : {"30", "31", "32"}) {
            EXPECT_FALSE(chain.FindTask(id)->IsCollected()) << id;
            EXPECT_EQ(chain.FindTask(id)->Progress(), 0) << id;
        }
        EXPECT_EQ(chain.GetCurrentTask()->ID(), "2N") << "the first of the downs' tasks, not the fire upgrade again";
        EXPECT_EQ(Preferences::GetString("2LTaskChosenEnemySpawner"), golem);
        EXPECT_FALSE(Preferences::HasKey("31TaskChosenEnemySpawner"));
    }
}

// The same chain saved before the quarry's tasks came between the eighth and the ninth water bosses: the ninth and its
// shield done under "68" and "69", which moved on to make room.
TEST_F(TaskSavesTest, ASecondLocationSavedBeforeTheQuarrysTasksKeepsItsNinthWaterBossAndShieldDone) {
    Preferences::SetInt("Prestige", 2);
    Relaunch();
    // Collected to "67"; of the tasks after it, such a save knew only the two that moved.
    SaveTasksAs([](const std::string& id) { return id <= "67"; });
    for (const char* id : {"68", "69"}) {
        Preferences::SetInt(std::string(ATaskObjective::CollectedSaveKey) + id, 1);
        Preferences::SetInt(std::string(ATaskObjective::PendingSaveKey) + id, 0);
    }
    const std::string boss = R"({"x":1,"y":0,"z":-86})";
    Preferences::SetString("68TaskChosenEnemySpawner", boss);
    for (int launch = 0; launch < 2; ++launch) {
        Relaunch();
        const TasksManager& chain = *TasksManager::Instance();
        for (const char* id : {"67", "6K", "6L"})
            EXPECT_TRUE(chain.FindTask(id)->IsCollected()) << id;
        const std::string current = chain.GetCurrentTask()->ID();
        EXPECT_TRUE(current != "6K" && current != "6L") << current << ": the ninth water boss or its shield again";
        EXPECT_EQ(Preferences::GetString("6KTaskChosenEnemySpawner"), boss);
        EXPECT_FALSE(Preferences::HasKey("68TaskChosenEnemySpawner"));
        EXPECT_FALSE(Preferences::HasKey(std::string(ATaskObjective::CollectedSaveKey) + "68"));
    }
}

// A save from before the third wind boss moved from "43" to "3U", past the quarry's ninth boss: the tasks of the
// earlier moves ("30" to "2K" and the others, "68" to "6K" and "69" to "6L") stand as they are, and so do the tasks
// that have "30" to "32" now; the task that has "43" now is still to do.
TEST_F(TaskSavesTest, ASecondLocationSavedBeforeTheThirdWindBossMovedKeepsEveryTaskDone) {
    Preferences::SetInt("Prestige", 2);
    Relaunch();
    SaveTasksAs([](const std::string& id) { return id <= "6Q" && id != "3U"; });
    Preferences::SetInt(std::string(ATaskObjective::CollectedSaveKey) + "43", 1);
    Preferences::SetInt(std::string(ATaskObjective::PendingSaveKey) + "43", 0);
    for (int launch = 0; launch < 2; ++launch) {
        Relaunch();
        const TasksManager& chain = *TasksManager::Instance();
        for (const char* id : {"2K", "2L", "2M", "30", "31", "32", "3U", "6K", "6L", "6Q"})
            EXPECT_TRUE(chain.FindTask(id)->IsCollected()) << id;
        // "43" is a task of its own since, the canyon's mine, which such a save never did: it comes up first.
        EXPECT_FALSE(chain.FindTask("43")->IsCollected());
        EXPECT_EQ(chain.GetCurrentTask()->ID(), "43");
    }
}

// A third location saved past its iron mine, before the storekeeper came after the Medieval lord and the tasks from
// the squire's on moved up an id: each keeps its state under its new id, although the ids it moved to were marked
// collected for the task before it.
TEST_F(TaskSavesTest, AThirdLocationSavedBeforeTheStorekeeperKeepsItsSquireQuarryAndIronMineDone) {
    Preferences::SetInt("Prestige", 3);
    Preferences::SetInt("Age", static_cast<int>(Age::MedievalAge));
    Relaunch();
    ASSERT_TRUE(TasksManager::Instance()->FindTask("1C"));
    // Such a save knew no "1C"; its "20" to "22" were the squire, the quarry and the iron mine.
    SaveTasksAs([](const std::string& id) { return id <= "22" && id != "1C"; });
    for (int launch = 0; launch < 2; ++launch) {
        Relaunch();
        const TasksManager& chain = *TasksManager::Instance();
        for (const char* id : {"1B", "1C", "20", "21"})
            EXPECT_TRUE(chain.FindTask(id)->IsCollected()) << id;
        for (const char* id : {"22", "26", "27"})
            EXPECT_FALSE(chain.FindTask(id)->IsCollected()) << id;
        EXPECT_EQ(chain.GetCurrentTask()->ID(), "22") << "the Medieval Age's research, which such a save had to do";
    }
}

using TaskAssetsTest = EngineTest;

TEST_F(TaskAssetsTest, TheCheckFindsUnequalIdsAndLocksOnUnknownTasks) {
    AddAsset("scenes/Faulty", R"(
- name: Locked
  prefab: prefabs/spawners/Spawner
  EnemySpawner:
    isLocked: true
    unlockConditions: [{type: TaskUnlockCondition, taskId: "01"}, {type: TaskUnlockCondition, taskId: "44"}]
- name: Tasks
  TasksManager:
    tasks:
      "01": {type: EarnGoldTaskObjective, reward: {type: CoinsReward, amount: 1}}
      "2": {type: KillSpawnTaskObjective, enemySpawners: [], reward: {type: CoinsReward, amount: 1}}
      "03": {type: VisitIslandTaskObjective, islandID: Nowhere3, reward: {type: CoinsReward, amount: 1}}
      "04": {type: EarnGoldTaskObjective, formerId: "01", reward: {type: CoinsReward, amount: 1}}
      "05": {type: EarnGoldTaskObjective, formerId: "01", reward: {type: CoinsReward, amount: 1}}
      "06": {type: EarnGoldTaskObjective, formerId: "6", reward: {type: CoinsReward, amount: 1}}
      "07": {type: EarnGoldTaskObjective, olderId: "02", reward: {type: CoinsReward, amount: 1}}
)");
    Checker::CheckAll();
    for (const char* fault :
         {"'01' and '2' differ in width", "names the task '44'", "at least one spawner", "'Nowhere3' is missing",
          "two tasks name '01'", "'6' as its former id", "'02' as its older id, but no other former id"})
        EXPECT_EQ(LogWatch::TakeErrors(fault), 1) << fault;
}

} // namespace
