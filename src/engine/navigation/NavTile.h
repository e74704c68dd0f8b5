#pragma once

#include "engine/navigation/NavGeometry.h"

#include <span>

/// One square of a NavMesh, and how Recast makes it.
struct NavTile {
    /// Detour's area number for all polygons.
    static constexpr unsigned char walkableArea = 0;

    /// The length of a side.
    static float Size(NavMedium medium);

    /// The columns whose geometry shapes the tile: its own and a rim around them.
    Bounds Reach() const;

    /// Detour's data, which the caller frees with dtFree; empty when nothing here is walkable.
    std::span<unsigned char> Build(std::span<const NavGeometry* const> geometry) const;

    auto operator<=>(const NavTile&) const = default;

    NavMedium medium;
    int x;
    int z;
};
