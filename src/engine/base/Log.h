#pragma once

#include <fmt/core.h>

#include <concepts>
#include <exception>
#include <functional>
#include <string>
#include <string_view>

/// The log. An error means a fault in the game or its assets: it fails tests and scripted runs.
/// Trouble from outside that the game copes with (no network, a damaged value) is a warning.
namespace Log {

enum class Level { Info, Warning, Error };

/// Safe on any thread.
void Write(Level level, std::string_view message);

template <class... Args>
void Info(fmt::format_string<Args...> pattern, Args&&... args) {
    Write(Level::Info, fmt::vformat(pattern, fmt::make_format_args(args...)));
}
template <class... Args>
void Warning(fmt::format_string<Args...> pattern, Args&&... args) {
    Write(Level::Warning, fmt::vformat(pattern, fmt::make_format_args(args...)));
}
template <class... Args>
void Error(fmt::format_string<Args...> pattern, Args&&... args) {
    Write(Level::Error, fmt::vformat(pattern, fmt::make_format_args(args...)));
}

/// The type and message of an exception, as one line.
std::string Describe(const std::exception_ptr& exception);

/// Logs an exception as an error, after `context` if there is one.
void Exception(const std::exception_ptr& exception, std::string_view context = {});

/// Runs `action` and logs what it throws. The engine wraps every call into game code in this.
template <class Action>
void Guard(Action&& action, std::string_view context = {}) {
    try {
        action();
    } catch (...) {
        Exception(std::current_exception(), context);
    }
}

/// The same where it runs often: `describe` gives the context, such as an object's path, only once something throws.
template <class Action, std::invocable Describe>
void Guard(Action&& action, Describe&& describe) {
    try {
        action();
    } catch (...) {
        Exception(std::current_exception(), describe());
    }
}

/// Receives every line for as long as it exists. With no sink at all, lines go to the terminal.
class Sink {
public:
    explicit Sink(std::function<void(Level, std::string_view)> receive);
    Sink(const Sink&) = delete;
    Sink& operator=(const Sink&) = delete;
    ~Sink();

private:
    friend void Write(Level level, std::string_view message);

    std::function<void(Level, std::string_view)> receive;
};

std::string_view LevelName(Level level);
void PrintToTerminal(Level level, std::string_view message);

} // namespace Log
