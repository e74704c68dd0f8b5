#pragma once

#include "engine/render/Bounds.h"

#include <optional>

/// A convex solid in the world: a turned box, grown all round by `radius`.
/// One with a radius has no width or depth of its own, which makes it a capsule or a sphere.
struct Shape {
    Vec3 center{};
    Vec3 halfSize{};
    Quat rotation = Math::noRotation;
    float radius = 0;

    Bounds GetBounds() const;
    /// Negative only inside a round shape.
    float DistanceTo(Vec3 point) const;
    /// Boxes that only touch do not overlap.
    bool Overlaps(const Shape& other) const;
    /// How far along the ray it is hit; a ray that starts inside does not hit.
    std::optional<float> Cast(const Ray& ray) const;
};
