#include "engine/base/Console.h"
#include "game/core/DataManager.h"
#include "support/GameTest.h"

namespace {

/// What a tester does through the console, opened by its button in the settings and closed by its key: money, an age,
/// the tasks, a window and a typed value.
constexpr std::string_view testerScript = R"(
tap SettingsButton
wait-settled SettingsWindow
audit
tap Dev
wait-visible DeveloperConsole/Console
wait-hidden Hud/CounterStrip
wait-hidden SettingsWindow
tap DeveloperConsole/Console/Close
wait-visible Hud/CounterStrip
audit
tap SettingsButton
tap Dev
wait-visible DeveloperConsole/Console
tap "All currencies 1M"
expect-saved CurrenciesFood >= 1000000
tap "Age Up"
tap "Age Up"
expect-saved Age 1
tap "Skip Prestige Quests"
expect-saved TaskCollected01 1
tap "VIP Cashback Open Window Now"
tap "Variables/rewardCoed/Value"
key Backspace
type 5
key Enter
key Backquote
wait-hidden DeveloperConsole/Console
wait-visible CashbackWindow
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
    EXPECT_EQ(DataManager::Instance()->GetRewardCoef(), 5);

    Start(false);
    EXPECT_THROW(Play(testerScript), std::exception);
    EXPECT_FALSE(Console::Run("All currencies 1M"));
    EXPECT_FALSE(Console::Set("rewardCoed", 100));
}

} // namespace
