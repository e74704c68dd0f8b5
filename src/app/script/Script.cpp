/*
 * Reads play scripts and runs them against a table of named commands, which is filled during
 * static initialisation. Building a Script binds its command lines to ready calls, so a wrong name
 * or argument count fails there; `save` lines become key and value pairs instead. Start then runs
 * the calls in one coroutine, each awaited before the next, and the first failure ends the run.
 */
#include "app/script/Script.h"

#include "engine/base/Strings.h"
#include "engine/platform/Application.h"
#include "engine/platform/Preferences.h"

#include <fmt/core.h>

#include <algorithm>
#include <cmath>
#include <iomanip>
#include <map>
#include <sstream>

namespace {

struct Entry {
    std::string_view usage;
    Script::Command command;
};

// Built on first use, so files may register commands in whatever order their statics are
// initialised. Names and usages are views: the text passed to AddCommand must last as long as the
// table.
auto& Commands() {
    static std::map<std::string_view, Entry> commands;
    return commands;
}

Async<> RunAtOnce(void (*function)(const ScriptArguments&), ScriptArguments arguments) {
    function(arguments);
    co_return;
}

/// Up to a comment; double quotes keep blanks in a word.
std::vector<std::string> Words(std::string_view line) {
    std::istringstream in{std::string(line) + ' '};
    std::vector<std::string> words;
    // A `#` starts a comment only where a word would start, so `a#b` stays one word. The blank
    // added above lets the last word end like the others.
    while (in >> std::ws && !in.eof() && in.peek() != '#')
        if (!(in >> std::quoted(words.emplace_back())))
            throw ScriptError("a quote is not closed");
    return words;
}

bool Fits(std::size_t argumentCount, std::string_view usage) {
    const auto names = Words(usage);
    // For `A [B] C` there are three names, one before the first bracket and one after the last, so
    // two or three arguments fit. Without brackets all names are required; `...` lifts only the
    // upper limit.
    const auto firstOptional = Words(usage.substr(0, usage.find('['))).size();
    const auto afterOptional = usage.find(']') == usage.npos ? 0 : Words(usage.substr(usage.rfind(']') + 1)).size();
    return argumentCount >= firstOptional + afterOptional
           && (argumentCount <= names.size() || usage.find("...") != usage.npos);
}

std::function<Async<>()> Bind(const std::vector<std::string>& words) {
    const auto found = Commands().find(words.front());
    if (found == Commands().end())
        throw ScriptError("there is no such command");
    const auto& [name, entry] = *found;
    if (!Fits(words.size() - 1, entry.usage))
        throw ScriptError(fmt::format("expected {} {}", name, entry.usage));
    return std::bind_front(entry.command, ScriptArguments({words.begin() + 1, words.end()}));
}

std::optional<double> ParseNumber(std::string_view word) {
    const auto number = Strings::Parse<double>(word.substr(word.starts_with('+')));
    return number && std::isfinite(*number) ? number : std::nullopt;
}

} // namespace

const std::string& ScriptArguments::Text(std::size_t index) const {
    if (!Has(index))
        throw ScriptError("an argument is missing");
    return words[index];
}

double ScriptArguments::Number(std::size_t index) const {
    if (const auto number = ParseNumber(Text(index)))
        return *number;
    throw ScriptError(fmt::format("'{}' is not a number", Text(index)));
}

double ScriptArguments::Seconds(std::size_t index) const {
    constexpr std::pair<std::string_view, Ticks> units[] = {
        {"", Clock::second}, {"s", Clock::second}, {"m", Clock::minute}, {"h", Clock::hour}, {"d", Clock::day}};
    const std::string_view word = Text(index);
    // For `5m` the empty unit fails on the whole word, `s` fails on the ending and `m` gives five
    // minutes in seconds. An empty word makes the size wrap round, which substr clamps.
    for (const auto& [unit, length] : units)
        if (const auto count = ParseNumber(word.substr(0, word.size() - unit.size())); count && word.ends_with(unit))
            return *count * Clock::SecondsBetween(0, length);
    throw ScriptError(fmt::format("'{}' is not a time like 1.5, 5m, 2h or 1d", word));
}

bool Script::AddCommand(std::string_view name, std::string_view usage, Async<> (*function)(ScriptArguments)) {
    return Commands().try_emplace(name, usage, function).second;
}

bool Script::AddCommand(std::string_view name, std::string_view usage, void (*function)(const ScriptArguments&)) {
    return Commands().try_emplace(name, usage, std::bind_front(RunAtOnce, function)).second;
}

std::string Script::Help() {
    std::string help;
    for (const auto& [name, entry] : Commands())
        help += fmt::format("  {} {}\n", name, entry.usage);
    return help;
}

Script::Script(std::string name, std::string_view text) : name(std::move(name)) {
    int number = 0;
    for (const std::string_view written : Strings::Split(text, '\n')) {
        Line line{.number = ++number, .text = std::string(Strings::Trim(written))};
        try {
            const auto words = Words(line.text);
            if (!words.empty() && words.front() == "save") {
                // The game reads its save as it starts, so a value set later would not be seen until a restart.
                if (!lines.empty())
                    throw ScriptError("a saved value is set before the game starts, so above every other command");
                // Bound only to check the name and the argument count. The usage of `save` has to
                // demand two arguments, as the next line reads both.
                static_cast<void>(Bind(words));
                savedValues.emplace_back(words.at(1), words.at(2));
            } else if (!words.empty()) {
                line.run = Bind(words);
            }
        } catch (const ScriptError& error) {
            throw ScriptError(Describe(line, error));
        }
        if (line.run)
            lines.push_back(std::move(line));
    }
}

void Script::SetSavedValues() const {
    for (const auto& [key, value] : savedValues)
        Preferences::SetString(key, value);
    Preferences::Flush();
}

void Script::Start() {
    StartRoutine(this, Run());
}

Async<> Script::Run() {
    // The iterator lives across waits, so `lines` must not change once the run has started.
    // Quitting ends the loop between commands without a failure.
    for (auto line = lines.begin(); line != lines.end() && !failure && !Application::IsQuitting(); ++line) {
        try {
            co_await line->run();
        } catch (const std::exception& error) {
            failure = Describe(*line, error);
        }
    }
    // Set after success, failure and quitting alike; only Failure tells them apart.
    isDone = true;
}

std::string Script::Describe(const Line& line, const std::exception& error) const {
    return fmt::format("{}:{}: {}: {}", name, line.number, line.text, error.what());
}
