/*
 * Feeds script text to Play, or to a Script object, and checks its effect on the clock, the saved
 * values and the errors. A failing command throws a ScriptError of the form `script:LINE: COMMAND:
 * REASON`. The `save` command stands apart: SetSavedValues applies it before the game starts, so
 * it is tested on a Script object and not through Play.
 */
#include "app/script/Script.h"

#include "engine/platform/Preferences.h"
#include "support/EngineTest.h"

namespace {

using ScriptTest = EngineTest;

TEST_F(ScriptTest, WaitsMovesTheClockAndStopsAtQuit) {
    // Game time stands still at this scale, so the script gets past its wait only if that is
    // measured in real time.
    Time::SetScale(0);
    // The comments, the blank line, the indentation and the carriage return must all be passed
    // over.
    Play("# A comment\n\n  wait 2  # and another\r\nclock +1d\nclock -30m\nquit\nwait 1h");
    EXPECT_NEAR(Time::Now(TimeKind::Real), 2, 0.15);
    // One day less 30 minutes is 23.5 hours, plus the 2 seconds waited. Had `wait 1h` run after
    // `quit`, another 3600 seconds would show here.
    EXPECT_NEAR(Clock::SecondsBetween(firstLaunch, Clock::UtcNow()), 23.5 * 3600 + 2, 0.15);
}

TEST_F(ScriptTest, ComparesSavedValues) {
    // "1E+15" equals 1000000000000000 only when both are read as numbers, and 9 < 10 likewise,
    // since as text "9" sorts after "10". In the last name and value, quotes keep the space, and
    // keep `#` from starting a comment.
    Preferences::SetString("gold", "1E+15");
    Preferences::SetInt("level", 9);
    Preferences::SetString("a name", "\"#1\"");
    Play(R"(expect-saved gold 1000000000000000
            expect-saved level < 10
            expect-saved level != nine
            expect-saved "a name" "\"#1\"")");
}

TEST_F(ScriptTest, AFailureNamesItsLineAndStopsTheScript) {
    Preferences::SetInt("level", 9);
    const std::pair<std::string, std::string> cases[] = {
        {"dance", "there is no such command"},
        {"wait", "expected wait TIME"},
        {"wait 1 2", "expected wait TIME"},
        {"wait nan", "'nan' is not a time like 1.5, 5m, 2h or 1d"},
        {"wait \"1", "a quote is not closed"},
        // What would not fail but do nothing, or never end, is refused rather than passed.
        {"wait -5", "a wait cannot go back in time: `clock` moves the calendar back"},
        {"wait 1e30", "that is more than a century"},
        {"tap-at 1e30 -1e30", "(1e+30, -1e+30) is off the screen"},
        {"screenshot /no/such/folder/shot.png", "cannot write /no/such/folder/shot.png: No such file or directory"},
        {"expect-saved level", "expected expect-saved KEY [COMPARISON] VALUE"},
        {"expect-saved level > 9", "the saved value is '9'"},
        {"expect-saved level ~ 9", "a comparison is one of = != < <= > >="},
        {"expect-saved other != 9", "nothing is saved under that key"},
        {"save level", "expected save KEY VALUE"},
        {"console vip_chest_time_offset 90000",
         "console variables are the developer's: start the game with --developer"},
    };
    for (const auto& [line, reason] : cases)
        EXPECT_THAT([&] { Play("\n" + line + "\nquit"); },
                    testing::ThrowsMessage<ScriptError>(fmt::format("script:2: {}: {}", line, reason)));
    // Each script had `quit` on the line after its fault, so this shows that none of them ran on.
    EXPECT_FALSE(Application::IsQuitting());
}

TEST_F(ScriptTest, SetsSavedValuesFromItsTopBeforeTheGameStarts) {
    const Script script("script", "# A seeded wallet\nsave level 12\nsave \"a name\" Kor\nexpect-saved level 12");
    // Applies the `save` lines at the top without playing the script.
    script.SetSavedValues();
    EXPECT_EQ(Preferences::GetInt("level"), 12);
    EXPECT_EQ(Preferences::GetString("a name"), "Kor");
    // Building the Script is enough to fail, so the misplaced `save` is found before any command
    // has run.
    EXPECT_THAT([] { Script("script", "wait 1\nsave level 3"); },
                testing::ThrowsMessage<ScriptError>("script:2: save level 3: a saved value is set before the game "
                                                    "starts, so above every other command"));
    // A test has launched already, so it stores them itself.
    EXPECT_THROW(Play("save level 3"), ScriptError);
}

} // namespace
