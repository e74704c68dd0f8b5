#pragma once

#include "engine/data/Codec.h"

#include <vector>

/// A value over time: cubic Hermite segments between keys, level before the first key and after the last.
struct Curve {
    struct Key {
        float time = 0, value = 0;
        /// The slopes at which the curve arrives and leaves.
        float inTangent = 0, outTangent = 0;

        bool operator==(const Key&) const = default;
    };

    /// From (0, 0) to (1, 1), flat at both ends.
    static Curve SmoothStep() { return {{{0, 0}, {1, 1}}}; }

    /// 0 without any keys.
    float Evaluate(float time) const;

    bool operator==(const Curve&) const = default;

    /// In order of time.
    std::vector<Key> keys;
};

/// A list of keys, each `[time, value]` (flat), `[time, value, tangent]` or `[time, value, inTangent, outTangent]`.
DECLARE_CODEC(Curve);
