#pragma once

#include <string>

/// What the device says about itself. It goes into the LaunchOptions, where the game reads it and tests can set it.
namespace Device {

/// The user's folder for this game's data. Throws if there is none.
std::string DataFolder();
/// A two-letter code; English if the user has chosen none.
std::string Language();
/// Whether windows are drawn into memory, where nobody sees them.
bool IsOffscreen();

} // namespace Device
