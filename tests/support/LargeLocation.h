#pragma once

#include <string>
#include <vector>

/// A copy of the assets in which prestige 1 is `times` × the first location's islands, with their spawners: the first
/// location as it is, then copies of it, each to the north of the one before, with its bridges open and a bridge from
/// the Ember Isle before to its hub. What the engine costs on it shows whether the cost follows the location's size.
namespace LargeLocation {

/// The scene of the large location.
inline constexpr const char* scene = "scenes/large/Location";

/// Writes the copy into `folder`, which it creates; run the game with it as its assets.
void Write(const std::string& folder, int times = 30);

/// The ids of the islands of the large location, four to a copy: the hub, Ember Isle, Coral Cay and Dusty Mesa.
std::vector<std::string> IslandIds(int times = 30);

} // namespace LargeLocation
