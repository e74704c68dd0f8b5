#pragma once

#include "engine/base/Enum.h"
#include "engine/render/Bounds.h"

#include <functional>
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

    /// Runs `makeFaces` if it is still due; the bounds are then those of the faces.
    void Complete() {
        if (!makeFaces)
            return;
        bounds = {};
        std::exchange(makeFaces, {})(*this);
    }

    Role role = Role::Ground;
    std::vector<Face> faces;
    /// What is not walked on, like a beach or a cliff. Only boats mind it.
    std::vector<Face> trim;
    /// Around the faces, or, while `makeFaces` is due, around where they will be.
    Bounds bounds;
    /// Adds the faces of a large shape when a tile first needs them, so that the land of far islands costs nothing
    /// until a way leads there.
    std::function<void(NavGeometry&)> makeFaces;
    /// Its bounds, while its faces are due, were read from a table rather than worked out, so a change of the table
    /// has it taken again.
    bool hasListedBounds = false;
};
