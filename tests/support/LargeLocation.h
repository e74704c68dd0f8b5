#pragma once

#include <string>
#include <vector>

/// A copy of the assets in which prestige 1 is a location of `times` × the first location's element islands, with
/// their spawners: the first location as it is, and the copies in a grid to its north, each joined to its neighbours
/// by open bridges. What the engine costs on it shows whether the cost follows the location's size.
namespace LargeLocation {

/// The scene of the large location.
inline constexpr const char* scene = "scenes/large/Location";

/// Writes the copy into `folder`, which it creates; run the game with it as its assets.
void Write(const std::string& folder, int times = 30);

/// The ids of the islands of the large location, the first location's first, then the copies row by row.
std::vector<std::string> IslandIds(int times = 30);

} // namespace LargeLocation
