#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

/// What a damaged phone may hold under a key: a whole number, a real number or a text.
using Stored = std::variant<std::int64_t, double, std::string>;

/// Writes `value` under each of `keys` of a save that the game has left, as a damaged phone would.
void WriteSavedRows(const std::string& save, const std::vector<std::string>& keys, const Stored& value);
