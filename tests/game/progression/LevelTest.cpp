/*
 * Covers the experience curve, the level manager that spends experience on levels, and the task
 * experience that feeds it one point for each collected task. The tests read the outcome from the
 * level bar and relaunch to see that it was saved.
 */
#include "game/progression/level/LevelManager.h"
#include "game/progression/level/TaskExperience.h"
#include "support/HeroTest.h"
#include "support/TaskTest.h"

namespace {

using LevelTest = HeroTest;

TEST(LevelCurveTest, HasFourDesignedStepsAndSaturates) {
    // The need does not grow evenly: it leaps to 7000 at level 5 and falls to 17 at level 6. By
    // level 64 it is held at INT_MAX instead of overflowing.
    for (const auto& [level, need] :
         {std::pair{1, 11}, {2, 2}, {3, 80}, {4, 1000}, {5, 7000}, {6, 17}, {10, 38}, {20, 846}, {64, INT_MAX}})
        EXPECT_EQ(LevelManager::GetNeedExpByLevel(level), need) << level;
}

TEST_F(LevelTest, OneGrantPaysForSeveralLevelsAtTheOldPrice) {
    LoadLocation("- {name: Screen, Canvas: , children: [{prefab: windows/tasks/LevelBar}]}");
    std::string events;
    const Ref<LevelManager> level = Scenes::FindFirst<LevelManager>();
    level->ExpChanged.Subscribe(Lifetime::OfRun(), [&] { events += 'e'; });
    level->LevelChanged.Subscribe(Lifetime::OfRun(), [&] { events += 'L'; });
    // Going from level 1 to 2 costs 2, and the same grant keeps that price: 5 - 2 - 2 = 1, so it
    // ends at level 3 with 1 of 1000. At the new price of 80 it would have stopped at level 2.
    level->SetCurrentExp(5);
    EXPECT_EQ(events, "eLeLe");
    // The first pass checks the live bar, the second the one restored from the save.
    for (int launch = 0; launch < 2; ++launch) {
        Play("expect-text 1/1000 LevelBar\nexpect-text 3 LevelBar/Star");
        Relaunch();
    }
}

using TaskExperienceTest = TaskTest;

// The bar shows where tasks raise the level; a quit after a task's collect and before its reward's window pays the
// point at the next start, and only once.
TEST_F(TaskExperienceTest, EachCollectedTaskIsAPointOnTheBarAndAQuitMidCollectLosesNoneAndGivesNoneTwice) {
    LoadChain({"", "", ""}, "- {name: TaskExperience, TaskExperience: {levelManager: /Level, bar: /Hud/LevelBar}}");
    Spin();
    Play("expect-text 0/2 LevelBar\nexpect-text 1 LevelBar/Star");
    Claim();
    Play("expect-text 1/2 LevelBar");
    Claim();
    Play("expect-text 0/80 LevelBar\nexpect-text 2 LevelBar/Star");
    // Collects the third task but leaves its reward untaken, so the relaunch falls between the
    // two.
    Tap("TaskPanel");
    for (int launch = 0; launch < 2; ++launch) {
        Relaunch();
        Run(1);
        if (IsVisible("RewardWindow/Collect"))
            TakeReward();
        EXPECT_EQ(Scenes::FindFirst<LevelManager>()->CurrentLevel(), 2);
        Play("expect-text 1/80 LevelBar\nexpect-text 2 LevelBar/Star");
    }
}

TEST_F(TaskExperienceTest, WithoutItTheBarStaysHidden) {
    LoadChain({""});
    EXPECT_FALSE(IsVisible("LevelBar"));
}

} // namespace
