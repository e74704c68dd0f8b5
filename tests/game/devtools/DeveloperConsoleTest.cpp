#include "engine/base/Console.h"
#include "support/GameTest.h"

namespace {

/// What a tester does through the console: money, an age, the tasks, and a window.
constexpr std::string_view testerScript = R"(
tap Dev
wait-visible DeveloperConsole/Console
tap "All currencies 1M"
expect-saved CurrenciesFood >= 1000000
tap "Age Up"
tap "Age Up"
expect-saved Age 1
tap "Skip Prestige Quests"
expect-saved TaskCollected01 1
key Backquote
wait-hidden DeveloperConsole/Console
)";

class DeveloperConsoleTest : public GameTest {
protected:
    void SetUp() override {}
    void Start(bool isDeveloper) {
        options.isDeveloper = isDeveloper;
        Relaunch();
    }
};

TEST_F(DeveloperConsoleTest, ATesterReachesEverythingThroughTheConsoleWithTheFlagOnly) {
    Start(true);
    Play(testerScript);
    EXPECT_EQ(LogWatch::TakeErrors(), 0);

    Start(false);
    EXPECT_THROW(Play(testerScript), std::exception);
    EXPECT_FALSE(Console::Run("All currencies 1M"));
    EXPECT_FALSE(Console::Set("rewardCoed", 100));
}

} // namespace
