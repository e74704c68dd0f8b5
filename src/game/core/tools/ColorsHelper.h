#pragma once

#include "engine/base/Color.h"

#include <algorithm>

namespace ColorsHelper {

/// The same hue at half the saturation, fully bright and opaque.
constexpr Color GetLessSaturatedColor(Color source) {
    const float value = std::max({source.r, source.g, source.b});
    // At full brightness, half the saturation is halfway to white.
    const auto pale = [value](float channel) { return value > 0 ? (1 + channel / value) / 2 : 1; };
    return {pale(source.r), pale(source.g), pale(source.b)};
}

} // namespace ColorsHelper
