#pragma once

#include "engine/base/Time.h"

#include <cstdint>
#include <optional>
#include <string>

/// How one run of the game is set up.
struct LaunchOptions {
    std::string dataDir;
    /// Empty means the `assets` folder of the source tree.
    std::string assetsDir;
    int width = 540;
    int height = 960;
    std::uint64_t seed = 0;
    bool isHeadless = false;
    /// Simulates the calendar clock from this UTC moment on.
    std::optional<Ticks> simulatedUtc;
};

/// Facts about the running program.
namespace Application {

const LaunchOptions& Options();
void SetOptions(LaunchOptions options);

std::string Version();
/// The folder that the program was built from.
std::string SourceDir();

/// Asks the main loop to stop after this frame.
void Quit();
bool IsQuitting();

} // namespace Application
