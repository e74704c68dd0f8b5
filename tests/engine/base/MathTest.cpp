/*
 * Checks named enums, rounding and rotation helpers, and the bounds of random ranges, each with
 * values at the edge of what it handles.
 */
#include "engine/base/Math.h"

#include "engine/base/Enum.h"
#include "engine/base/Random.h"

#include <gtest/gtest.h>

namespace {

NAMED_ENUM(Fruit, Rotten = -1, Apple, Pear = 10, Plum);

TEST(Enum, KnowsNamesAndValues) {
    EXPECT_EQ(EnumValues<Fruit>(), std::vector({Fruit::Rotten, Fruit::Apple, Fruit::Pear, Fruit::Plum}));
    // Plum follows Pear = 10 and so is 11; 5 belongs to no name and is printed as a number.
    EXPECT_EQ(fmt::format("{} {}", Fruit::Plum, Fruit{5}), "Plum 5");
    EXPECT_EQ(ParseEnum<Fruit>("Rotten"), Fruit::Rotten);
    EXPECT_EQ(ParseEnum<Fruit>("plum"), std::nullopt);
}

TEST(Math, RoundsHalvesToEvenAndSaturates) {
    EXPECT_EQ(Math::RoundToInt(2.5), 2);
    EXPECT_EQ(Math::RoundToInt(3.5), 4);
    EXPECT_EQ(Math::FloorToInt(3e9), std::numeric_limits<int>::max());
    EXPECT_EQ(Math::Truncate<std::int64_t>(-1e300), std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(Math::RoundToInt(std::nan("")), 0);
}

TEST(Math, PositiveYawTurnsForwardTowardRight) {
    EXPECT_LT(glm::distance(Math::FromEuler({0, 90, 0}) * Math::forward, Math::right), 1e-5f);
    EXPECT_NEAR(Math::SignedAngle(Math::forward, Math::right), 90, 1e-3f);
    EXPECT_NEAR(Math::ToEuler(Math::LookRotation({-1, 0, 0})).y, -90, 1e-3f);
    // At a pitch of 90, yaw and roll turn about the same axis, so the second case returns as given
    // only because its whole turn is in the yaw.
    for (const Vec3 angles : {Vec3(30, -120, 45), Vec3(90, 20, 0)})
        EXPECT_LT(glm::distance(Math::ToEuler(Math::FromEuler(angles)), angles), 0.05f);
}

TEST(Random, IntegerRangesAreHalfOpenAndFloatRangesClosed) {
    // With the largest double below 1, the integer range stops at 6, while the float range reaches
    // 7 itself.
    Random::Inject([] { return std::nextafter(1.0, 0.0); });
    EXPECT_EQ(Random::Range(3, 7), 6);
    EXPECT_EQ(Random::Range(3, 3), 3);
    EXPECT_EQ(Random::Range(3.f, 7.f), 7.f);
}

} // namespace
