#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cmath>
#include <concepts>
#include <limits>

// The world is left-handed: y up, +z forward, +x right. Angles are degrees; a positive yaw turns +z toward +x.
// glm leaves a vector declared without an initialiser undefined: write `Vec3 offset{};`.
using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

/// The ends of the numbers that a sound value holds: a saved variable's, or a table's field.
template <class Least, class Most>
struct Within {
    Within(Least least, Most most) : least(least), most(most) {}
    Least least;
    Most most;
};

namespace Math {

inline constexpr Vec3 right{1, 0, 0};
inline constexpr Vec3 up{0, 1, 0};
inline constexpr Vec3 forward{0, 0, 1};
inline constexpr Quat noRotation{1, 0, 0, 0};

/// Rounds to a whole number, halves to the even neighbour.
template <std::floating_point Real>
Real Round(Real value) {
    return std::nearbyint(value);
}

/// Drops the fraction and saturates at the ends of `Integer`; not-a-number gives 0.
template <std::integral Integer = int>
Integer Truncate(double value) {
    using Limits = std::numeric_limits<Integer>;
    if (std::isnan(value))
        return 0;
    if (value >= static_cast<double>(Limits::max()))
        return Limits::max();
    return value <= static_cast<double>(Limits::min()) ? Limits::min() : static_cast<Integer>(value);
}

inline int RoundToInt(double value) {
    return Truncate(Round(value));
}
inline int FloorToInt(double value) {
    return Truncate(std::floor(value));
}
inline int CeilToInt(double value) {
    return Truncate(std::ceil(value));
}

/// Unlike `std::clamp` this is defined for `low > high`, where `low` is tested first.
template <class T>
constexpr T Clamp(T value, std::type_identity_t<T> low, std::type_identity_t<T> high) {
    return value < low ? low : high < value ? high : value;
}
template <std::floating_point Real>
constexpr Real Clamp01(Real value) {
    return Clamp(value, 0, 1);
}

/// `t` is clamped to 0..1; `glm::mix` is the unclamped form.
template <class T, std::floating_point Real>
constexpr T Lerp(T from, T to, Real t) {
    return from + (to - from) * Clamp01(t);
}
/// Where `value` lies between the two, clamped to 0..1; 0 when they are equal.
float InverseLerp(float from, float to, float value);

inline float SquaredLength(Vec3 vector) {
    return glm::dot(vector, vector);
}
inline float SquaredDistance(Vec3 a, Vec3 b) {
    return SquaredLength(a - b);
}
inline Vec3 Flatten(Vec3 vector) {
    return {vector.x, 0, vector.z};
}

/// The unit vector, or zero for a length up to 1e-5.
Vec3 Normalize(Vec3 vector);
Vec3 MoveTowards(Vec3 from, Vec3 to, float maxDistance);
/// The angle from one direction to another, negative when the turn about `axis` is; 0 if either is zero.
float SignedAngle(Vec3 from, Vec3 to, Vec3 axis = up);

/// Rolls about z, then pitches about x, then yaws about y.
Quat FromEuler(Vec3 degrees);
/// The inverse of FromEuler, each angle in -180..180.
Vec3 ToEuler(Quat rotation);
Quat AngleAxis(float degrees, Vec3 axis);
/// Turns +z to `direction` with +y as near `upward` as it can be; no rotation for a zero direction.
Quat LookRotation(Vec3 direction, Vec3 upward = up);

/// The matrix that scales, then turns, then moves.
Mat4 Compose(Vec3 position, Quat rotation, Vec3 scale);

} // namespace Math
