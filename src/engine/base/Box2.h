#pragma once

#include "engine/base/Math.h"

/// An upright rectangle; y is up, so `min` is its bottom left corner.
struct Box2 {
    Vec2 min{}, max{};

    static Box2 Around(Vec2 center, Vec2 size) { return {center - size / 2.f, center + size / 2.f}; }

    float Width() const { return max.x - min.x; }
    float Height() const { return max.y - min.y; }
    Vec2 Size() const { return max - min; }
    Vec2 Center() const { return (min + max) / 2.f; }
    /// (0, 0) gives `min` and (1, 1) `max`.
    Vec2 At(Vec2 fraction) const { return min + Size() * fraction; }

    bool IsEmpty() const { return !(min.x < max.x && min.y < max.y); }
    bool Contains(Vec2 point) const {
        return point.x >= min.x && point.x <= max.x && point.y >= min.y && point.y <= max.y;
    }
    /// Moves each side outward; a negative margin moves it in.
    Box2 Grown(float margin) const { return {min - margin, max + margin}; }
    Box2 Intersection(const Box2& other) const { return {glm::max(min, other.min), glm::min(max, other.max)}; }

    bool operator==(const Box2&) const = default;
};
