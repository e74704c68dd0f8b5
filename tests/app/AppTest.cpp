/*
 * Runs the whole program through App::Run and judges it by its exit code, its terminal text and
 * the files it leaves behind. Run puts the headless flag and the data folder before the test's own
 * arguments and keeps the captured output in `terminal`, while Play first writes its commands to a
 * script file and hands that to Run. Runs within one test share the data folder, so one run can
 * check what an earlier one saved. The two commands registered here let a script raise a signal or
 * log an error from inside the game.
 */
#include "app/App.h"

#include "app/script/Script.h"
#include "engine/base/Log.h"
#include "engine/platform/BoundedFile.h"
#include "engine/platform/Preferences.h"
#include "support/GameTest.h"

#include <csignal>
#include <filesystem>
#include <fstream>
#include <set>

namespace {

using testing::HasSubstr;
using testing::Not;

// The value is stored before the signal is raised, so that the save which the signal brings about
// has something to show. `save-and-signal 2` stores the text "2" and then raises signal 2.
void SaveAndSignal(const ScriptArguments& arguments) {
    Preferences::SetString("signal", arguments.Text(0));
    std::raise(static_cast<int>(arguments.Number(0)));
}
REGISTER_COMMAND("save-and-signal", "NUMBER", SaveAndSignal);
REGISTER_COMMAND("log-error", "", [](const ScriptArguments&) { Log::Error("Provoked"); });

/// Runs the whole program in this process.
class AppTest : public testing::Test {
protected:
    int Run(std::vector<std::string> arguments) {
        // The common flags go in front, so that a flag a test leaves without its value, such as
        // `--seed`, is still the last argument.
        arguments.insert(arguments.begin(), {"--headless", "--data-dir", dataDir});
        testing::internal::CaptureStderr();
        testing::internal::CaptureStdout();
        const int exitCode = App::Run(arguments);
        // Standard output comes first here, whatever the order in which the two streams were
        // written. Both captures must end before the next Run, as each stream can have only one at
        // a time.
        terminal = testing::internal::GetCapturedStdout() + testing::internal::GetCapturedStderr();
        return exitCode;
    }

    std::string Write(const std::string& name, std::string_view text) const {
        const std::filesystem::path path = folder.Path() + "/" + name;
        // An output stream creates no folders, so `assets/scenes/Boot.yaml` needs both of its
        // parents made first.
        create_directories(path.parent_path());
        // The unnamed stream closes at the end of this statement, so the text is on disk before
        // the path is returned.
        std::ofstream(path) << text;
        return path;
    }

    int Play(std::string_view commands) { return Run({"--script", Write("test.play", commands)}); }

    TemporaryFolder folder;
    // Must stay below `folder`, since members are initialised in the order of their declaration.
    // The fixture does not create this path itself, so its existence tells whether a run has
    // touched the disk.
    std::string dataDir = folder.Path() + "/new/data";
    std::string terminal;
};

TEST_F(AppTest, ABadFlagGetsOneLineAndTouchesNothing) {
    const std::vector<std::string> cases[] = {
        {"--fast"},           {"stray"},           {"--seed"},           {"--seed", "-1"},
        {"--size", "540"},    {"--size", "0x960"}, {"--seconds", "nan"}, {"--data-dir", "--check"},
        {"--assets", "/no/"}, {"--script", "/no"}, {"--script", "/"},    {"--seconds", "1s"}};
    for (const auto& arguments : cases) {
        EXPECT_EQ(Run(arguments), App::misuse);
        // The expression has to match the whole output, so a second line, or a message that does
        // not name the first argument, fails the case.
        EXPECT_THAT(terminal, testing::MatchesRegex("korvath: [^\n]*" + arguments[0] + "[^\n]*\n"));
    }
    EXPECT_EQ(Run({"--help"}), App::success);
    EXPECT_THAT(terminal, HasSubstr("--script FILE"));
    EXPECT_FALSE(std::filesystem::exists(dataDir));
}

TEST_F(AppTest, CheckReportsAFaultWithoutOpeningTheSave) {
    Write("assets/scenes/Boot.yaml", "- name: Fine\n- {name: Odd, NoSuchComponent: {}}");
    EXPECT_EQ(Run({"--check", "--assets", folder.Path() + "/assets"}), App::failure);
    EXPECT_THAT(terminal, HasSubstr("scenes/Boot.yaml:2"));
    EXPECT_FALSE(std::filesystem::exists(dataDir));
    LogWatch::TakeErrors();
}

TEST_F(AppTest, TheCheckAndTheLogSpeakPlainEnglishWithoutMarkup) {
    EXPECT_EQ(Run({"--check"}), App::success) << terminal;
    const std::string check = terminal;
    EXPECT_EQ(Run({"--seconds", "3"}), App::success) << terminal;
    std::ifstream file(dataDir + "/korvath.log");
    const std::string log(std::istreambuf_iterator<char>(file), {});
    // An empty log would pass all the checks for absent text that follow, so this one first proves
    // that something was read.
    EXPECT_THAT(log, HasSubstr("baseUrl=http"));
    for (const std::string& output : {check, log}) {
        EXPECT_THAT(output, Not(HasSubstr("<color")));
        EXPECT_THAT(output, Not(HasSubstr("=_")));
        // No line of Cyrillic, whose letters all begin with these bytes.
        EXPECT_THAT(output, Not(testing::AnyOf(HasSubstr("\xD0"), HasSubstr("\xD1"))));
    }
}

TEST_F(AppTest, AnErrorOrAnUnfinishedScriptFailsTheRun) {
    EXPECT_EQ(Run({"--seconds", "0.2"}), App::success) << terminal;

    EXPECT_EQ(Play("log-error"), App::failure);
    EXPECT_EQ(Play("expect-saved nothing 1"), App::failure);
    EXPECT_THAT(terminal, HasSubstr("test.play:1: expect-saved nothing 1"));
    // The run ends after 0.2 seconds while the script still waits for 1, so the unfinished script
    // alone turns the success seen above into a failure.
    EXPECT_EQ(Run({"--seconds", "0.2", "--script", Write("long.play", "wait 1")}), App::failure);
    // One error for each of the three failing runs. Taking them all here also leaves none
    // uncounted.
    EXPECT_EQ(LogWatch::TakeErrors(), 3);

    // Two more runs have used this folder since the error was logged, so finding it shows that a
    // later start does not wipe the log.
    std::ifstream log(dataDir + "/korvath.log");
    EXPECT_THAT(std::string(std::istreambuf_iterator<char>(log), {}), HasSubstr("error: Provoked\n"));
}

TEST_F(AppTest, ASignalSavesAndQuits) {
    for (const int signal : {SIGINT, SIGTERM}) {
        Play(fmt::format("save-and-signal {}\nwait 5", signal));
        // The signal arrives with `wait 5` still to run, so the script is reported as cut short,
        // once for each signal.
        EXPECT_EQ(LogWatch::TakeErrors("stopped before the end"), 1);
        // A second run on the same folder reads the value back, which proves that it reached the
        // disk and not just the memory of the first.
        EXPECT_EQ(Play(fmt::format("expect-saved signal {}", signal)), App::success) << terminal;
    }
}

/// Those of the libraries for windows, pictures, GL and the keyring, or of theirs, that this process has mapped.
std::string WindowLibrariesMapped() {
    // On Linux this file has a line for each mapped region, so one library can turn up several
    // times; the set names it once.
    std::ifstream maps("/proc/self/maps");
    std::set<std::string> found;
    for (std::string line; std::getline(maps, line);)
        for (const char* library : {"libSDL2", "libGLESv2", "libEGL", "libX11", "libpulse", "libsecret", "libgio"})
            if (line.find(library) != std::string::npos)
                found.insert(library);
    return fmt::format("{}", fmt::join(found, " "));
}

TEST_F(AppTest, AHeadlessRunLoadsNoLibraryForWindowsSoundOrTheKeyring) {
    // In a process of its own, which has run nothing before.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The block runs in the child process and the parent matches its standard error. Run has ended
    // its own capture by the time the line is printed, so the line gets through. `_Exit` skips
    // destructors and exit handlers, which is why the stream is flushed by hand, and an empty list
    // leaves nothing between "mapped: " and the line's end.
    EXPECT_EXIT(
        {
            const int exitCode = Run({"--seconds", "1"});
            const std::string mapped = WindowLibrariesMapped();
            std::fprintf(stderr, "exit code %d, mapped: %s\n", exitCode, mapped.c_str());
            std::fflush(stderr);
            std::_Exit(exitCode == App::success && mapped.empty() ? 0 : 1);
        },
        testing::ExitedWithCode(0), "exit code 0, mapped: \n");
}

TEST_F(AppTest, ASecondProcessOnTheFolderIsRefused) {
    // Has to stay alive during the Run below, since it is what occupies the folder.
    const Engine first({.dataDir = dataDir, .isHeadless = true});
    EXPECT_EQ(Run({}), App::failure);
    EXPECT_EQ(terminal, "korvath: The game is already running on the data folder " + dataDir + "\n");
}

TEST_F(AppTest, TheLogKeepsItsNewestLinesWithinItsBound) {
    const std::string path = folder.Path() + "/log";
    // A new BoundedFile is made for each line, so the bound must take account of what is already
    // on disk. With their line ends "third" and "fourth" take 6 + 7 = 13 bytes and fit together
    // within 16, while the 33 characters of the long line cannot fit whole.
    for (const char* line : {"first", "second", "a line longer than the whole file", "third", "fourth"})
        BoundedFile(path, 16).AppendLine(line);
    EXPECT_EQ(std::filesystem::file_size(path + ".old"), 16);
    std::ifstream newest(path);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(newest), {}), "third\nfourth\n");
}

TEST_F(GameTest, RelaunchesIntoTheSameSave) {
    Preferences::SetInt("kept", 7);
    // The value is set before the relaunch and read by a script after it, so the test passes only
    // if the value survives.
    Relaunch(Clock::hour);
    EXPECT_EQ(Scenes::Active()->Path(), "scenes/Location1");
    Play("expect-saved kept 7");
}

} // namespace
