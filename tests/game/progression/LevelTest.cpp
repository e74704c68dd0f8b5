#include "game/progression/level/LevelManager.h"
#include "support/HeroTest.h"

namespace {

using LevelTest = HeroTest;

TEST(LevelCurveTest, HasFourDesignedStepsAndSaturates) {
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
    level->SetCurrentExp(5);
    EXPECT_EQ(events, "eLeLe");
    for (int launch = 0; launch < 2; ++launch) {
        Play("expect-text 1/1000 LevelBar\nexpect-text 3 LevelBar/Star");
        Relaunch();
    }
}

} // namespace
