#pragma once

#include <array>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

/// A program started by the game's tools: no shell, no console window, its standard output and error piped back.
/// Any thread may use it, one at a time.
class ChildProcess {
public:
    /// Runs `executable` (looked up on PATH when it has no slash) with `arguments` as they stand, each one argument,
    /// in `workingDirectory` (empty: this process's own). Throws std::system_error when it cannot start.
    ChildProcess(const std::string& executable, const std::vector<std::string>& arguments,
                 const std::string& workingDirectory = {});
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;
    /// Kills it if it still runs, and waits for it.
    ~ChildProcess();

    struct Output {
        std::string out, error;
    };
    /// Reads both streams to their end, neither blocking the other, each exactly as written.
    Output ReadAll();
    /// Calls back with each line of either stream, without its line break, until both end.
    void ReadLines(const std::function<void(const std::string&)>& onOut,
                   const std::function<void(const std::string&)>& onError);

    /// Waits for the exit and returns the exit code; a program ended by a signal gives 128 + its number.
    int Wait();
    /// Empty if it has not exited within `timeout`.
    std::optional<int> WaitFor(std::chrono::milliseconds timeout);
    /// Asks the system to end it at once; nothing happens once it has exited.
    void Kill();

private:
    /// Reads either stream into its text as it comes, and tells which one grew or ended, until both end.
    void Pump(std::array<std::string, 2>& texts, const std::function<void(std::size_t stream, bool isEnd)>& onRead);

    struct State;
    std::shared_ptr<State> state;
};
