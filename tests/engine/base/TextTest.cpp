/*
 * Checks how numbers and patterns become text and how saved text is read back. Number styles and
 * pattern filling come first, then the separator that only displayed text follows, and last the
 * parsers, which give no value for text that does not fit as a whole.
 */
#include "engine/base/Text.h"

#include "engine/base/Math.h"
#include "engine/base/ScopeExit.h"

#include <gtest/gtest.h>

namespace {

NAMED_ENUM(Fruit, Apple, Pear);

TEST(TextForms, NumberStyles) {
    // The double nearest 2.675 lies just below it, yet 2.68 is expected, so rounding goes by the
    // decimal digits shown and takes halves away from zero. What rounds to zero loses its sign:
    // -0.001 takes the first section of the two-part style and gives +0.
    const struct {
        Text::Argument number;
        const char *style, *expected;
    } cases[] = {
        {0.1 + 0.2, "", "0.3"},
        {-0.0, "", "0"},
        {0.0001, "", "0.0001"},
        {0.00001, "", "1E-05"},
        {999999999999999.0, "", "999999999999999"},
        {1e15, "", "1E+15"},
        {-2.5e120, "", "-2.5E+120"},
        {1.3f, "", "1.3"},
        {INT64_MIN, "", "-9223372036854775808"},
        {-INFINITY, "F1", "-Infinity"},
        {2.675, "F2", "2.68"},
        {9.96, "F1", "10.0"},
        {0.005, "F2", "0.01"},
        {-0.0004, "F2", "0.00"},
        {7, "00", "07"},
        {1200, "00", "1200"},
        {-7, "00", "-07"},
        {0, " 00", " 00"},
        {0.5, "0", "1"},
        {1.5, "0.##", "1.5"},
        {0.0126, "0.###", "0.013"},
        {1.999, "0.##", "2"},
        {1.234, "+0.##;-0.##", "+1.23"},
        {-1.2, "+0.##;-0.##", "-1.2"},
        {-0.001, "+0.##;-0.##", "+0"},
    };
    for (const auto& [number, style, expected] : cases)
        EXPECT_EQ(Text::Number(number, style), expected) << style;
}

TEST(TextForms, FillsPatternsAndLeavesBrokenPlaceholders) {
    EXPECT_EQ(Text::Format("{1}{0:00} {{{2}}} {3} {1}", 5, "x", Fruit::Pear, true), "x05 {Pear} True x");
    for (const char* broken : {"{", "}", "{0", "{}", "{1}", "{-1}", "{x}", "{99999999999999999999999}", "a{0:"})
        EXPECT_EQ(Text::Format(broken, 5), broken);
    // Filled-in text is not searched for placeholders again, so the argument {1} stays as it is.
    EXPECT_EQ(Text::Format("{0} {1}", "{1}", 2), "{1} 2");
}

TEST(TextForms, OnlyDisplayedNumbersTakeTheDeviceSeparator) {
    Text::SetDecimalSeparator(",");
    // The separator is shared by the whole process; without this, tests that run later would see
    // commas.
    ScopeExit restore([] { Text::SetDecimalSeparator("."); });
    EXPECT_EQ(Text::Format("{0}. {0:F2}", 1.5), "1,5. 1,50");
    EXPECT_EQ(Text::FormatInvariant("{0}", 1.5), "1.5");
    EXPECT_EQ(Text::General(1.5), "1.5");
    EXPECT_EQ(Text::PositionKey({1, -2.5f, -0.001f}), "(1.00, -2.50, 0.00)");
}

TEST(TextForms, ReadsWhatSavesHold) {
    for (const double value : {0.0, -12.5, 2.5e20, 1e-5, static_cast<double>(INFINITY)})
        EXPECT_EQ(Text::ParseDouble(Text::General(value)), value);
    EXPECT_EQ(Text::ParseDouble(" +1,234.5 "), 1234.5);
    // One case each for no digits, two signs, a group comma after the point, a value beyond a
    // double, and trailing words.
    for (const char* bad : {"", "+-1", "1.2,3", "1e999", "12 apples"})
        EXPECT_FALSE(Text::ParseDouble(bad)) << bad;

    EXPECT_EQ(Text::ParseLong(" +42 "), 42);
    // One more than the largest 64-bit signed integer.
    EXPECT_FALSE(Text::ParseLong("9223372036854775808"));
    EXPECT_FALSE(Text::ParseLong("1.0"));
}

} // namespace
