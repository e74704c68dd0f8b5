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
    /// Whether the developer tools that change the game, such as the console's cheats, may run.
    bool isDeveloper = false;
    /// Simulates the calendar clock from this UTC moment on.
    std::optional<Ticks> simulatedUtc;
    /// The device's language as a two-letter code.
    std::string language = "en";
    /// The package name of the store that installed the game; empty when none did.
    std::string installerName;
};

/// Facts about the running program.
namespace Application {

const LaunchOptions& Options();
void SetOptions(LaunchOptions options);

std::string Version();
std::string BundleId();
/// The folder that the program was built from.
std::string SourceDir();

inline std::string SystemLanguage() {
    return Options().language;
}
inline std::string InstallerName() {
    return Options().installerName;
}

/// Hands a link to the device's browser. A headless run only logs it.
void OpenLink(const std::string& url);

/// A random GUID in its 36-character form. It ignores the seed, since it must differ between installations.
std::string NewGuid();

/// Asks the main loop to stop after this frame.
void Quit();
bool IsQuitting();

} // namespace Application
