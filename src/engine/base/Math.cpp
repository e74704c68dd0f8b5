/*
 * Holds the vector, angle and rotation helpers that need more than a line. Angles come in and go
 * out as degrees and are radians only inside. Equal ends, zero vectors and parallel directions are
 * tested for before a division or a basis would break on them.
 */
#include "engine/base/Math.h"

namespace Math {

float InverseLerp(float from, float to, float value) {
    return from == to ? 0 : Clamp01((value - from) / (to - from));
}

Vec3 Normalize(Vec3 vector) {
    const float length = glm::length(vector);
    return length > 1e-5f ? vector / length : Vec3(0);
}

Vec3 MoveTowards(Vec3 from, Vec3 to, float maxDistance) {
    const float distance = glm::distance(from, to);
    // A negative maxDistance moves away from `to`; the second test then prevents a division by
    // zero when the points coincide.
    return distance <= maxDistance || distance == 0 ? to : from + (to - from) / distance * maxDistance;
}

float SignedAngle(Vec3 from, Vec3 to, Vec3 axis) {
    const Vec3 normal = glm::cross(from, to);
    if (SquaredLength(from) == 0 || SquaredLength(to) == 0)
        return 0;
    // Both arguments carry the same factor, the product of the two lengths, so neither vector has
    // to be normalised. From forward to right the cross product is +y, which gives +90 about up.
    const float angle = glm::degrees(std::atan2(glm::length(normal), glm::dot(from, to)));
    return glm::dot(normal, axis) < 0 ? -angle : angle;
}

Quat FromEuler(Vec3 degrees) {
    const Vec3 half = glm::radians(degrees) / 2.f;
    const Vec3 c = glm::cos(half), s = glm::sin(half);
    return Quat(c.y, 0, s.y, 0) * Quat(c.x, s.x, 0, 0) * Quat(c.z, 0, 0, s.z);
}

Vec3 ToEuler(Quat rotation) {
    const glm::mat3 m = glm::mat3_cast(rotation);
    // Column 2 is where +z ends up. Its horizontal length is never negative, which keeps pitch
    // within -90..90.
    const float level = std::hypot(m[2].x, m[2].z);
    const float pitch = std::atan2(-m[2].y, level);
    // Looking straight up or down, yaw and roll are the same turn; it is reported as yaw.
    if (level < 1e-4f)
        return glm::degrees(Vec3(pitch, std::atan2(-m[0].z, m[0].x), 0));
    // Each pair shares the factor cos(pitch), which cancels in atan2 but vanishes when looking
    // straight up or down.
    return glm::degrees(Vec3(pitch, std::atan2(m[2].x, m[2].z), std::atan2(m[0].y, m[1].y)));
}

Quat AngleAxis(float degrees, Vec3 axis) {
    return glm::angleAxis(glm::radians(degrees), Normalize(axis));
}

Quat LookRotation(Vec3 direction, Vec3 upward) {
    const Vec3 z = Normalize(direction);
    if (z == Vec3(0))
        return noRotation;
    // This is zero when `direction` is parallel to `upward`. Then x becomes the part of `right`
    // that is perpendicular to z, or, if z lies close to the x axis itself, a vector built from
    // `up`.
    Vec3 x = Normalize(glm::cross(upward, z));
    if (x == Vec3(0))
        x = std::abs(z.x) < 0.9f ? Normalize(right - z * z.x) : Normalize(glm::cross(up, z));
    return glm::quat_cast(glm::mat3(x, glm::cross(z, x), z));
}

Mat4 Compose(Vec3 position, Quat rotation, Vec3 scale) {
    const glm::mat3 turn = glm::mat3_cast(rotation);
    return {Vec4(turn[0] * scale.x, 0), Vec4(turn[1] * scale.y, 0), Vec4(turn[2] * scale.z, 0), Vec4(position, 1)};
}

} // namespace Math
