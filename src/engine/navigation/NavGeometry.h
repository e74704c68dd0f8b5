#pragma once

#include "engine/base/Enum.h"
#include "engine/render/Bounds.h"

#include <vector>

/// What an agent moves on. The two never join.
NAMED_ENUM(NavMedium, Land, Sea);

/// A piece of the world as navigation sees it.
struct NavGeometry {
    enum class Role { Ground, Sea, Obstacle };

    using Face = std::array<Vec3, 3>;

    /// Wound either way.
    void Add(const Face& face, bool isSolid = true) {
        (isSolid ? faces : trim).push_back(face);
        for (const Vec3 corner : face)
            bounds.Add(corner);
    }

    Role role = Role::Ground;
    std::vector<Face> faces;
    /// What is not walked on, like a beach or a cliff. Only boats mind it.
    std::vector<Face> trim;
    Bounds bounds;
};
