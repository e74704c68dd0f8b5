/*
 * Answers distance, overlap and ray questions for boxes, spheres and capsules, all stored as a
 * turned box with a radius around it. Overlaps picks the method: a shape with a radius is searched
 * along its spine using the other's DistanceTo, while two plain boxes are tested for a separating
 * axis. Cast clips the ray to the enlarged box and then uses DistanceTo to settle on a round
 * surface.
 */
#include "engine/physics/Shape.h"

namespace {

constexpr float tolerance = 1e-3f;

/// Half the length of the box's shadow on `axis`.
float Reach(const glm::mat3& axes, Vec3 halfSize, Vec3 axis) {
    // The product expresses the axis in the box's own frame. A cube of half size 1 turned 45
    // degrees about z reaches 0.707 + 0.707 = 1.414 along x.
    return glm::dot(glm::abs(axis * axes), halfSize);
}

bool BoxesOverlap(const Shape& a, const Shape& b) {
    const glm::mat3 axesA = glm::mat3_cast(a.rotation);
    const glm::mat3 axesB = glm::mat3_cast(b.rotation);
    const auto separates = [&](Vec3 direction) {
        const Vec3 axis = Math::Normalize(direction);
        const float reach = Reach(axesA, a.halfSize, axis) + Reach(axesB, b.halfSize, axis);
        // Parallel edges have a zero cross product, and without the first check 0 > 0 - tolerance
        // would count as a separation. Subtracting the tolerance makes boxes that merely touch
        // count as apart.
        return axis != Vec3(0) && std::abs(glm::dot(b.center - a.center, axis)) > reach - tolerance;
    };
    // Two convex boxes are apart exactly when one of 15 directions separates them: three face
    // normals of each and the nine cross products of their edges.
    for (int i = 0; i < 3; ++i) {
        if (separates(axesA[i]) || separates(axesB[i]))
            return false;
        for (int j = 0; j < 3; ++j)
            if (separates(glm::cross(axesA[i], axesB[j])))
                return false;
    }
    return true;
}

/// The distance to a convex solid has a single dip along the capsule's spine, which a ternary search finds.
bool CapsuleOverlaps(const Shape& capsule, const Shape& other) {
    const Vec3 spine = capsule.rotation * Math::up;
    const auto gapAt = [&](float along) { return other.DistanceTo(capsule.center + spine * along) - capsule.radius; };
    constexpr int mostRounds = 32;
    float low = -capsule.halfSize.y;
    float high = capsule.halfSize.y;
    // Each round keeps two thirds of the spine, so 32 rounds leave about 2 millionths of it. A
    // sphere has a spine of length 0 and is settled in the first round. A case still open at the
    // end counts as apart.
    for (int round = 0; round < mostRounds; ++round) {
        const float third = (high - low) / 3;
        const float lowGap = gapAt(low + third);
        const float highGap = gapAt(high - third);
        if (std::min(lowGap, highGap) < 0)
            return true;
        // No point of what is left is nearer by more than it is further along.
        if (std::min(lowGap, highGap) >= 2 * third)
            return false;
        if (lowGap < highGap)
            high -= third;
        else
            low += third;
    }
    return false;
}

} // namespace

Bounds Shape::GetBounds() const {
    const glm::mat3 axes = glm::mat3_cast(rotation);
    // Absolute axes add up the reach of each side whatever its sign: half size (2, 1, 1) turned 90
    // degrees about z gives (1, 2, 1). The radius is the same in all directions and needs no
    // turning.
    const Vec3 reach = glm::mat3(glm::abs(axes[0]), glm::abs(axes[1]), glm::abs(axes[2])) * halfSize + radius;
    return {center - reach, center + reach};
}

float Shape::DistanceTo(Vec3 point) const {
    const Vec3 local = glm::conjugate(rotation) * (point - center);
    // Clamping at 0 drops the axes on which the point lies within the box. With half size 1 and no
    // radius, local (4, 5, 0) becomes (3, 4, 0), a distance of 5.
    return glm::length(glm::max(glm::abs(local) - halfSize, 0.f)) - radius;
}

bool Shape::Overlaps(const Shape& other) const {
    if (radius > 0)
        return CapsuleOverlaps(*this, other);
    return other.radius > 0 ? CapsuleOverlaps(other, *this) : BoxesOverlap(*this, other);
}

std::optional<float> Shape::Cast(const Ray& ray) const {
    if (DistanceTo(ray.origin) <= 0)
        return std::nullopt;

    const Vec3 origin = glm::conjugate(rotation) * (ray.origin - center);
    const Vec3 direction = glm::conjugate(rotation) * ray.direction;
    float entry = 0;
    float exit = std::numeric_limits<float>::max();
    for (int axis = 0; axis < 3; ++axis) {
        const float reach = halfSize[axis] + radius;
        if (direction[axis] != 0) {
            // The sign of the direction tells the near face from the far one. With reach 1, origin
            // 5 and direction -1, `ahead` is -1, so entry is 4 and exit is 6.
            const float ahead = std::copysign(reach, direction[axis]);
            entry = std::max(entry, (-ahead - origin[axis]) / direction[axis]);
            exit = std::min(exit, (ahead - origin[axis]) / direction[axis]);
        } else if (std::abs(origin[axis]) > reach) {
            return std::nullopt;
        }
    }

    // From the box around it, close in on a round shape by steps that cannot overshoot.
    constexpr int mostSteps = 200;
    // If the slabs share no stretch, or the shape lies behind the origin, entry exceeds exit and
    // the ray misses. For a plain box the first entry is already the answer. The gap is a world
    // length, so stepping by it relies on a direction of unit length.
    for (int step = 0; step < mostSteps && entry <= exit; ++step) {
        const float gap = DistanceTo(ray.At(entry));
        if (radius == 0 || gap < tolerance)
            return entry;
        entry += gap;
    }
    return std::nullopt;
}
