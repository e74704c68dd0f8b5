#pragma once

#include "engine/base/Async.h"
#include "engine/base/Frame.h"

#include <string>
#include <string_view>

/// Adds a command to play scripts. `function` is `Async<> (ScriptArguments)`, or `void (const ScriptArguments&)` if it
/// takes no time, and fails by throwing. `usage` names the arguments, and so says how many there may be:
/// "OBJECT [SECONDS]" is one or two, "TEXT..." one or more.
#define REGISTER_COMMAND(name, usage, function)                                                                        \
    [[maybe_unused]] static const bool UNIQUE_NAME = Script::AddCommand(name, usage, function)

/// A script that cannot be read, or a command that has failed.
class ScriptError : public std::runtime_error {
public:
    using runtime_error::runtime_error;
};

/// The words after a command's name. Asking for one that is missing or malformed throws ScriptError.
class ScriptArguments {
public:
    explicit ScriptArguments(std::vector<std::string> words) : words(std::move(words)) {}

    std::size_t Count() const { return words.size(); }
    bool Has(std::size_t index) const { return index < words.size(); }

    const std::string& Text(std::size_t index) const;
    double Number(std::size_t index) const;
    /// A number of seconds, or a number with a unit: 90s, 5m, -2h, 1d.
    double Seconds(std::size_t index) const;

private:
    std::vector<std::string> words;
};

/// Commands that drive the game from outside, one after the other; see docs/scripts.md.
class Script : public Owner {
public:
    using Command = std::function<Async<>(ScriptArguments)>;

    static bool AddCommand(std::string_view name, std::string_view usage, Async<> (*function)(ScriptArguments));
    static bool AddCommand(std::string_view name, std::string_view usage, void (*function)(const ScriptArguments&));
    /// Each command with its usage, one to a line.
    static std::string Help();

    /// Throws ScriptError for an unknown command or a wrong number of arguments, so a typo does not wait for its turn.
    Script(std::string name, std::string_view text);

    /// Stores what the `save` lines at its top set, for the game that starts after this.
    void SetSavedValues() const;
    bool SetsSavedValues() const { return !savedValues.empty(); }
    /// Runs the commands up to the first wait; the frames carry it on from there.
    void Start();
    bool IsDone() const { return isDone; }
    /// The line that failed, with its place and the reason.
    const std::optional<std::string>& Failure() const { return failure; }

private:
    struct Line {
        int number;
        std::string text;
        std::function<Async<>()> run;
    };

    Async<> Run();
    std::string Describe(const Line& line, const std::exception& error) const;

    std::string name;
    std::vector<std::pair<std::string, std::string>> savedValues;
    std::vector<Line> lines;
    bool isDone = false;
    std::optional<std::string> failure;
};
