#pragma once

/// The tags by which triggers know their visitors, and the hero its zones.
namespace Tags {

inline constexpr const char* Player = "Player";
inline constexpr const char* Island = "Island";

} // namespace Tags
