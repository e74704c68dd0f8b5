/*
 * Turns the program's arguments into a CommandLine by way of one table of flags, which also
 * supplies the help text. Parse looks up each argument in the table and hands its value to the
 * row's function, which checks and stores it. Those functions say only what they needed; Parse
 * puts the flag and the refused value around that. A new flag therefore takes one row and, unless
 * an existing function fits, one function.
 */
#include "app/CommandLine.h"

#include "engine/base/Strings.h"

#include <fmt/core.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>

namespace {

constexpr int shortestSide = 240;
constexpr int longestSide = 8192;

/// Says what the flag needed; Parse adds the rest of the message.
void Expect(bool isMet, std::string_view need) {
    if (!isMet)
        throw UsageError(std::string(need));
}

void SetDataDir(CommandLine& command, const std::string& folder) {
    Expect(!folder.empty(), "a folder");
    command.dataDir = folder;
}

void SetAssetsDir(CommandLine& command, const std::string& folder) {
    // With an error code, a path that cannot be examined gives false instead of throwing a
    // filesystem error, so the user gets the usual message and exit code 2.
    std::error_code unreadable;
    Expect(std::filesystem::is_directory(folder, unreadable), "a folder that exists");
    command.assetsDir = folder;
}

void SetScene(CommandLine& command, const std::string& path) {
    Expect(!path.empty(), "a scene like scenes/Showcase");
    command.scene = path;
}

void SetSize(CommandLine& command, const std::string& size) {
    const auto sides = Strings::Split(size, 'x');
    // A side that is no number becomes 0, which is under the least allowed and so refused below.
    command.width = Strings::Parse<int>(sides.front()).value_or(0);
    command.height = Strings::Parse<int>(sides.back()).value_or(0);
    const auto [least, most] = std::minmax(command.width, command.height);
    // The count of sides matters because "540" alone would be both front and back, and pass as
    // 540x540. "540x960" has least 540 and most 960, both within 240 to 8192.
    Expect(sides.size() == 2 && least >= shortestSide && most <= longestSide,
           fmt::format("a size like 540x960, each side from {} to {}", shortestSide, longestSide));
}

void SetSeed(CommandLine& command, const std::string& number) {
    command.seed = Strings::Parse<std::uint64_t>(number);
    Expect(command.seed.has_value(), "a whole number from 0 up");
}

void SetSeconds(CommandLine& command, const std::string& number) {
    command.seconds = Strings::Parse<double>(number);
    // Infinity would pass the comparison with 0, hence the separate test. Zero is accepted.
    Expect(command.seconds && std::isfinite(*command.seconds) && *command.seconds >= 0, "a number from 0 up");
}

void SetScript(CommandLine& command, const std::string& file) {
    std::ifstream in(file);
    // On some platforms a directory opens as a stream without an error, so it is ruled out
    // separately.
    Expect(in && !std::filesystem::is_directory(file), "a file that can be read");
    // The whole text is read during parsing, so an unreadable script is refused before any engine
    // starts.
    command.script = {file, {std::istreambuf_iterator<char>(in), {}}};
}

void SetEditedScene(CommandLine& command, const std::string& path) {
    Expect(!path.empty(), "a scene like scenes/Location1");
    command.tool.scene = path;
    command.isTool = true;
}

void AddAssignment(CommandLine& command, const std::string& assignment) {
    // The first dot must come before the first equals sign. "T.F=1.5" passes, while "F=1.5" does
    // not, as its only dot is in the value. With no dot at all, find gives npos, the largest
    // position, which fails as well.
    Expect(assignment.find('=') != assignment.npos && assignment.find('.') < assignment.find('='),
           "TARGET.field=VALUE");
    // Assignments and calls are appended, so repeated flags add up in the order given. Flags that
    // store a single value keep the last one.
    command.tool.assignments.push_back(assignment);
    command.isTool = true;
}

void AddCall(CommandLine& command, const std::string& call) {
    Expect(!Strings::Trim(call).empty(), "\"TARGET.Operation ARGUMENT...\"");
    command.tool.calls.push_back(call);
    command.isTool = true;
}

void SwitchOnWrite(CommandLine& command, const std::string&) {
    command.tool.wantsWrite = true;
    command.isTool = true;
}

// The member is a template argument, so each switch gets a plain function that fits Flag::apply.
// The string it ignores is the flag's own name.
template <bool CommandLine::* option>
void SwitchOn(CommandLine& command, const std::string&) {
    command.*option = true;
}

struct Flag {
    std::string_view name;
    /// Empty for a flag that takes none.
    std::string_view value;
    // Stores the value in the command, or throws a UsageError whose text completes "needs ...".
    void (*apply)(CommandLine&, const std::string& value);
    std::string_view help;
};

constexpr Flag flags[] = {
    {"--data-dir", "DIR", SetDataDir, "Keep the save and the log here (default: the user's data folder)"},
    {"--assets", "DIR", SetAssetsDir, "Read the assets from here (default: those of the source tree)"},
    {"--scene", "SCENE", SetScene, "Show that scene by itself, instead of starting the game"},
    {"--size", "WxH", SetSize, "The size of the window (default: 540x960)"},
    {"--seed", "N", SetSeed, "Seed the random source (default: a new seed each run)"},
    {"--headless", "", SwitchOn<&CommandLine::isHeadless>, "No window; simulated time, as fast as it goes"},
    {"--seconds", "N", SetSeconds, "Quit cleanly after that much frame time"},
    {"--script", "FILE", SetScript, "Play the commands in that file, then quit"},
    {"--developer", "", SwitchOn<&CommandLine::isDeveloper>,
     "Bring the developer console and its cheats (key ` or the DEV button)"},
    {"--check", "", SwitchOn<&CommandLine::wantsCheck>, "Load every asset without running it and report the faults"},
    {"--edit", "SCENE", SetEditedScene, "Tools: open the scene for editing; nothing of it runs or is saved"},
    {"--set", "T.F=V", AddAssignment, "Tools: set field F of target T, before the calls (repeatable)"},
    {"--call", "\"T.OP A...\"", AddCall, "Tools: call operation OP of target T with arguments A (repeatable)"},
    {"--write", "", SwitchOnWrite, "Tools: once all succeeded, write changed values back into scenes and data"},
    {"--help", "", SwitchOn<&CommandLine::wantsHelp>, "Show this text"},
};

} // namespace

CommandLine CommandLine::Parse(const std::vector<std::string>& arguments) {
    CommandLine command;
    for (auto argument = arguments.begin(); argument != arguments.end(); ++argument) {
        const auto* flag = std::ranges::find(flags, *argument, &Flag::name);
        if (flag == std::end(flags))
            throw UsageError(fmt::format("unknown flag '{}'; --help lists the flags", *argument));
        // Steps on to the value only for a flag that takes one. Another flag in its place counts
        // as a missing value, so "--scene --headless" is refused, while a single dash, as in "-5",
        // goes on to the flag's function. The message avoids the argument, which may be past the
        // end here.
        if (!flag->value.empty() && (++argument == arguments.end() || argument->starts_with("--")))
            throw UsageError(fmt::format("{0} needs a value: {0} {1}", flag->name, flag->value));
        try {
            flag->apply(command, *argument);
        } catch (const UsageError& need) {
            // Gives, for example, "--size needs a size like 540x960, each side from 240 to 8192,
            // not '100x100'".
            throw UsageError(fmt::format("{} needs {}, not '{}'", flag->name, need.what(), *argument));
        }
    }
    return command;
}

std::string CommandLine::Help() {
    std::string help = "Usage: korvath [flags]\n\n";
    const auto usage = [](const Flag& flag) { return fmt::format("{} {}", flag.name, flag.value); };
    // The help texts line up two spaces after the longest usage. That is the one of --call with 18
    // characters, which makes the column 20 wide.
    std::size_t column = 0;
    for (const Flag& flag : flags)
        column = std::max(column, usage(flag).size() + 2);
    for (const Flag& flag : flags)
        help += fmt::format("  {:{}}{}\n", usage(flag), column, flag.help);
    return help
           + "\nThe exit code is 2 for a bad flag. It is 1 if the game cannot start, if --check finds a fault,\n"
             "or if a headless or scripted run logs an error, and for tools when anything fails.\n"
             "\nTools (a TARGET is a class, /Path/To/Object:Class or a data asset; see docs/tools.md):\n"
           + ToolRunner::Help();
}
