#pragma once

#include "engine/base/Enum.h"
#include "engine/render/Bounds.h"

#include <vector>

/// What an agent moves on. The two never join.
NAMED_ENUM(NavMedium, Land, Sea);

/// A piece of the world as navigation sees it.
struct NavGeometry {
    enum class Role { Ground, Sea, Obstacle };

    NavGeometry(Role role, std::vector<Vec3> points) : role(role), points(std::move(points)) {
        for (const Vec3 point : this->points)
            bounds.Add(point);
    }

    Role role;
    /// Three to a triangle, wound either way.
    std::vector<Vec3> points;
    Bounds bounds;
};
