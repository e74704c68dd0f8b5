#pragma once

#include <string>
#include <vector>

/// The program, from its command line to its exit code.
namespace App {

inline constexpr int success = 0;
inline constexpr int failure = 1;
inline constexpr int misuse = 2;

/// `arguments` come without the program's name.
int Run(const std::vector<std::string>& arguments);

/// Starts the game in an Engine that has no scene yet.
void Boot();
/// Whether the game has got past its loading screen, if it has one, which lifts with the location's first units made.
bool IsReady();

} // namespace App
