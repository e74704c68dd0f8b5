/*
 * Checks that a Decimal keeps its digits as written through parsing and JSON, converts to
 * millionths and minor units, and refuses malformed or overlong text.
 */
#include "game/types/Decimal.h"

#include <gtest/gtest.h>

TEST(DecimalTest, KeepsItsDigitsAndScalesExactly) {
    // Digits beyond the millionths are cut, not rounded (1.9 gives 1), and a result too large for
    // 64 bits stops at INT64_MAX.
    for (const auto& [text, micros] : {std::pair<const char*, std::int64_t>{"2.01", 2'010'000},
                                       {"149", 149'000'000},
                                       {"5.00", 5'000'000},
                                       {"0.0000019", 1},
                                       {"-0.05", -50'000},
                                       {"999999999999999999", INT64_MAX}}) {
        const Decimal amount = Decimal::Parse(text).value();
        EXPECT_EQ(amount.ToString(), text);
        EXPECT_EQ(amount.ToMicros(), micros) << text;
        EXPECT_EQ(FromJsonText<Decimal>(ToJsonText(amount)).ToString(), text);
    }
    EXPECT_EQ(Decimal::FromMinorUnits(14950).ToString(), "149.5");
    EXPECT_EQ(Decimal::FromMinorUnits(500), Decimal::Parse("5.00"));
}

TEST(DecimalTest, RejectsWhatIsNoPlainAmount) {
    // The last text is well formed but has 19 digits; the 18 nines above still parse.
    for (const char* text : {"", "-", "1.", ".5", "1,99", "1.2.3", "1.-2", "--1", "1e3", "1234567890.123456789"})
        EXPECT_FALSE(Decimal::Parse(text)) << text;
}
