/*
 * Checks that a Curve read from text meets its keys and tangents, holds its end values outside
 * them, survives being written and read again, and drops faulty keys with an error.
 */
#include "engine/animation/Curve.h"

#include "support/LogWatch.h"

#include <gtest/gtest.h>

namespace {

Curve Load(std::string_view text) {
    return ReadValue<Curve>(Node::Parse(text, "curve"));
}

TEST(Curve, FollowsItsTangentsAndLevelsOutAtTheEnds) {
    const Curve curve = Load("[[0, 0, 9, 2.2], [1, 1], [3, 5, 2]]");
    // Between the first two keys the curve is the cubic that leaves 0 with slope 2.2 and reaches 1
    // with slope 0. The slope 9 is on the side before the first key and has no effect.
    for (const float t : {0.0f, 0.3f, 0.8f, 1.0f})
        EXPECT_NEAR(curve.Evaluate(t), 0.2f * t * t * t - 1.4f * t * t + 2.2f * t, 1e-6f);
    // Midway from 1 to 5 is 3, and the arriving slope of 2 over a span of 2 takes off 2 * 2 / 8 =
    // 0.5.
    EXPECT_EQ(curve.Evaluate(2), 2.5f);
    EXPECT_EQ(curve.Evaluate(-1), 0);
    EXPECT_EQ(curve.Evaluate(4), 5);
    EXPECT_EQ(Curve().Evaluate(1), 0);
    EXPECT_EQ(ReadValue<Curve>(Codec<Curve>::Write(curve)), curve);
}

TEST(Curve, ReportsAndSkipsBadKeys) {
    // `[1]` has no value and `[0.5, 7]` goes back in time. Without them two level keys are left,
    // which make the smooth step.
    EXPECT_EQ(Load("[[0, 0], [1], [1, 1], [0.5, 7]]"), Curve::SmoothStep());
    EXPECT_EQ(LogWatch::TakeErrors(), 2);
}

} // namespace
