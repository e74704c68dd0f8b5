/*
 * Shapes a progress with a table of "in" functions and derives the "out" and "in-out" forms by
 * mirroring them.
 */
#include "engine/animation/Ease.h"

#include <cmath>
#include <numbers>

namespace {

float Bounce(float t) {
    // The highest of four parabolas wins at each point. At t = 1, u is 0 and the first gives 1; at
    // t = 0, u is 2.75 and the last gives 0.
    const auto arc = [u = (1 - t) * 2.75f](float middle, float height) { return height - (u - middle) * (u - middle); };
    return std::max({arc(0, 1), arc(1.5f, 0.25f), arc(2.25f, 0.0625f), arc(2.625f, 0.015625f)});
}

/// The "in" form of each family, in the order of the enumeration.
constexpr float (*families[])(float) = {
    [](float t) { return t * t; },
    [](float t) { return t * t * t; },
    [](float t) { return 1 - std::cos(t * std::numbers::pi_v<float> / 2); },
    [](float t) { return std::exp2(10 * (t - 1)); },
    [](float t) { return t * t * (2.70158f * t - 1.70158f); },
    Bounce,
};

} // namespace

float Eased(Ease ease, float t) {
    // The table alone would not give exact ends: the exponential entry is still about 0.001 at 0.
    if (t <= 0 || t >= 1)
        return t <= 0 ? 0 : 1;
    if (ease == Ease::Linear)
        return t;
    // After Linear the enumeration runs in threes: OutCubic is 5, so index 4 picks family 1 and
    // form 1.
    const int index = static_cast<int>(ease) - 1;
    const auto in = families[index / 3];
    switch (index % 3) {
    case 0: return in(t);
    case 1: return 1 - in(1 - t);
    default: return t < 0.5f ? in(2 * t) / 2 : 1 - in(2 - 2 * t) / 2;
    }
}
