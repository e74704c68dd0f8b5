#pragma once

#include "engine/base/Math.h"

#include <array>

/// A box along the axes. A default one is empty.
struct Bounds {
    Vec3 min{std::numeric_limits<float>::max()};
    Vec3 max{std::numeric_limits<float>::lowest()};

    bool IsEmpty() const { return min.x > max.x; }
    Vec3 Center() const { return (min + max) / 2.f; }
    Vec3 Size() const { return max - min; }
    bool Touches(const Bounds& other) const {
        return min.x <= other.max.x && other.min.x <= max.x && min.z <= other.max.z && other.min.z <= max.z
               && min.y <= other.max.y && other.min.y <= max.y;
    }

    void Add(Vec3 point);
    void Add(const Bounds& other);
    /// The box around this one once it has been moved by `matrix`.
    Bounds Transformed(const Mat4& matrix) const;
};

/// A half-line; `direction` has length 1.
struct Ray {
    Vec3 origin{};
    Vec3 direction{};

    Vec3 At(float distance) const { return origin + direction * distance; }
};

/// The part of the world that a camera sees.
class Frustum {
public:
    explicit Frustum(const Mat4& viewProjection);

    /// May also be true for a box just outside a corner.
    bool Touches(const Bounds& bounds) const;

private:
    std::array<Vec4, 6> planes;
};
