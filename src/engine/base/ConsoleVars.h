#pragma once

#include "engine/base/Global.h"

#include <string_view>

/// Whole numbers that developers change by name while the game runs: `console NAME VALUE` in a play script.
namespace ConsoleVars {

/// Call it during static initialisation. Shut-down puts the value back to 0 and keeps the name.
bool Register(std::string_view name, Global<int>& variable);
/// False if no variable has that name.
bool Set(std::string_view name, int value);

} // namespace ConsoleVars
