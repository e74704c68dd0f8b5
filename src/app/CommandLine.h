#pragma once

#include "engine/platform/Application.h"
#include "game/devtools/tools/ToolRunner.h"

#include <stdexcept>
#include <vector>

/// An unknown flag or a bad value; the message is one line for the user.
class UsageError : public std::runtime_error {
public:
    using runtime_error::runtime_error;
};

/// What the program has been asked to do.
struct CommandLine {
    struct ScriptFile {
        std::string file;
        std::string text;
    };

    /// Throws UsageError.
    static CommandLine Parse(const std::vector<std::string>& arguments);
    static std::string Help();

    /// Whether the run keeps its own time, and so goes the same way on any machine.
    bool IsSimulated() const { return isHeadless || script; }

    std::string dataDir;
    std::string assetsDir;
    /// Empty for the game itself.
    std::string scene;
    int width = LaunchOptions().width;
    int height = LaunchOptions().height;
    std::optional<std::uint64_t> seed;
    std::optional<double> seconds;
    std::optional<ScriptFile> script;
    /// The designers' tools; run instead of the game when anything of it is asked for.
    ToolRun tool;
    bool isTool = false;
    bool isHeadless = false;
    /// The developer console and its cheats, which give paid currency: never without this.
    bool isDeveloper = false;
    bool wantsCheck = false;
    bool wantsHelp = false;
};
