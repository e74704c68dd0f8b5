#include "app/script/Hand.h"
#include "engine/base/Time.h"
#include "engine/render/Renderer.h"
#include "game/core/locations/LocationsHandler.h"
#include "game/hero/spawners/EnemySpawner.h"
#include "game/progression/tasks/TasksManager.h"
#include "support/Await.h"
#include "support/GameTest.h"
#include "support/Interface.h"
#include "support/RoadBot.h"

#include <fmt/ranges.h>

#include <random>

namespace {

/// Plays a fresh save as a newcomer would, with taps and the joystick alone. With KORVATH_SCREENSHOTS naming a folder,
/// it draws and saves a picture at each task it collects.
class RoadTest : public GameTest {
protected:
    void SetUp() override {
        if (const char* folder = std::getenv("KORVATH_SCREENSHOTS")) {
            screenshotFolder = folder;
            options.isHeadless = false;
            EngineTest::Relaunch();
            Renderer::SetSkippingFrames(true);
        }
        Boot();
    }

    std::string screenshotFolder;
};

TEST_F(RoadTest, ANewcomerReachesTheSecondLocationAndFightsThere) {
    RoadBot bot;
    bot.screenshotFolder = screenshotFolder;
    int killsThere = 0;
    EnemySpawner::SpawnUnitKilled->Subscribe(
        Lifetime::OfRun(), [&](Ref<EnemySpawner>) { killsThere += LocationsHandler::SavedPrestige() == 2; });
    const double start = Time::Now();
    try {
        Perform(bot.Play([&] { return killsThere > 0; }, 45));
    } catch (const std::exception& failure) {
        ADD_FAILURE() << failure.what() << "\n" << fmt::format("{}", fmt::join(bot.Journal(), "\n"));
        return;
    }
    const double minutes = (Time::Now() - start) / 60;
    EXPECT_GE(minutes, 20) << "The road is over too soon:\n" << fmt::format("{}", fmt::join(bot.Journal(), "\n"));
    EXPECT_LE(minutes, 45);
    std::printf("The road took %.1f minutes of play\n", minutes);
}

} // namespace

TEST_F(RoadTest, QuitsAtSeededMomentsStillLeadThere) {
    std::mt19937 dice(5);
    double minutes = 0;
    for (int stint = 0;; ++stint) {
        int killsThere = 0;
        EnemySpawner::SpawnUnitKilled->Subscribe(
            Lifetime::OfRun(), [&](Ref<EnemySpawner>) { killsThere += LocationsHandler::SavedPrestige() == 2; });
        const double length = std::uniform_real_distribution<double>(1, 6)(dice), start = Time::Now();
        RoadBot bot;
        try {
            Perform(bot.Play([&] { return killsThere > 0 || Time::Now() - start > length * 60; }, length + 1));
        } catch (const std::exception& failure) {
            FAIL() << failure.what() << "\n" << fmt::format("{}", fmt::join(bot.Journal(), "\n"));
        }
        minutes += (Time::Now() - start) / 60;
        if (killsThere > 0)
            break;
        ASSERT_LT(minutes, 90) << "Still not there after " << stint << " relaunches:\n"
                               << fmt::format("{}", fmt::join(bot.Journal(), "\n"));
        Relaunch(std::uniform_int_distribution<Ticks>(0, Clock::hour)(dice));
    }
    std::printf("With relaunches, the road took %.1f minutes of play\n", minutes);
}

TEST_F(RoadTest, RandomTapsDragsAndClockJumpsLeaveAGameThatGoesOn) {
    std::mt19937 dice(11);
    const auto anywhere = [&] {
        return Vec2(std::uniform_real_distribution<float>(-520, 520)(dice),
                    std::uniform_real_distribution<float>(-940, 940)(dice));
    };
    for (int step = 0; step < 300; ++step) {
        switch (dice() % 8) {
        case 0:
        case 1:
        case 2: Perform(Hand::TapAt(anywhere())); break;
        case 3: Perform(Hand::Drag(anywhere(), anywhere(), 0.4)); break;
        case 4: {
            const Vec3 place(std::uniform_real_distribution<float>(-12, 12)(dice), 0,
                             std::uniform_real_distribution<float>(-8, 12)(dice));
            try {
                Perform(Hand::SteerTo(place, 1));
            } catch (const std::runtime_error&) {
                // Walking into the sea is allowed; getting stuck there is what the rest of the test looks for.
            }
            break;
        }
        case 5: Clock::Shift(std::uniform_int_distribution<Ticks>(-2 * Clock::day, 3 * Clock::day)(dice)); break;
        default: Run(std::uniform_real_distribution<double>(0.1, 3)(dice));
        }
    }

    // Whatever was left open, a player can still finish the task in hand.
    const Ref<ATaskObjective> before = TasksManager::Instance()->GetCurrentTask();
    RoadBot bot;
    try {
        Perform(bot.Play([&] { return TasksManager::Instance()->GetCurrentTask() != before; }, 10));
    } catch (const std::exception& failure) {
        ADD_FAILURE() << failure.what() << "\n" << fmt::format("{}", fmt::join(bot.Journal(), "\n"));
    }
}
