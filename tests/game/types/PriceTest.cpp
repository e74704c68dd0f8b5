/*
 * Checks the ladder of round numbers that MakeNatural climbs, then the Price arithmetic,
 * comparison and texts built on it. Amounts are raised to a rung when a Price is constructed,
 * unless a flag keeps them raw, and again on the left side of a sum or difference. Expected values
 * therefore depend on which operand an amount comes from.
 */
#include "game/types/Price.h"

#include "game/types/HumanNumbers.h"

#include <gmock/gmock.h>

using Balance::GDStuff::HumanNumbers::MakeNatural;
using testing::ElementsAre;
using testing::Pair;
using enum Currency;

TEST(HumanNumbers, RaisesToTheNextExactRung) {
    // Negative values and those below 10 pass unchanged. Rungs are compared exactly, so even
    // 2.2e23 must be the very double the literal gives.
    const std::pair<double, double> cases[] = {{-1234, -1234},   {9.99, 9.99},    {10, 10},      {11, 12},
                                               {65, 70},         {210, 220},      {220, 220},    {270, 280},
                                               {360, 400},       {1234, 1300},    {999999, 1e6}, {1000000.5, 1.2e6},
                                               {2.1e23, 2.2e23}, {9.5e99, 1e100}, {220.001, 250}};
    for (const auto& [value, natural] : cases)
        EXPECT_EQ(MakeNatural(value), natural) << value;
    // A product that misses a rung by rounding is read as the rung it was meant to be, as the step formula reads it.
    for (const double missed : {2.2 * 100, 2.2 * 1e5})
        EXPECT_EQ(MakeNatural(missed), std::round(missed)) << fmt::format("{}", missed);
}

TEST(HumanNumbers, RungsStayPutAtAnySize) {
    // The 1.07 step visits every power of ten many times. ASSERT ends the test at the first miss
    // instead of repeating it for thousands of values.
    for (double value = 10; value < 1e307; value *= 1.07) {
        const double natural = MakeNatural(value);
        ASSERT_GE(natural, value);
        ASSERT_LT(natural, value * 1.34);
        ASSERT_EQ(MakeNatural(natural), natural);
    }
    // Near the top of the double range the value is returned as it is, as are infinity and NaN.
    EXPECT_EQ(MakeNatural(1.7e308), 1.7e308);
    EXPECT_TRUE(std::isinf(MakeNatural(INFINITY)));
    EXPECT_TRUE(std::isnan(MakeNatural(NAN)));
}

TEST(Price, OnlyConstructionAndTheLeftSideOfASumMakeItNatural) {
    EXPECT_EQ(Price(Gold, 1234)[Gold], 1300);
    EXPECT_EQ((Price{{Food, 11}, {Gold, 1234}})[Gold], 1300);

    const Price raw(Gold, 1234, true);
    EXPECT_EQ(Price(raw)[Gold], 1234);
    EXPECT_EQ((raw * 1)[Gold], 1234);
    EXPECT_EQ(raw.MakeNatural()[Gold], 1300);
    // Only the left operand is raised: 1300 + 1234 = 2534. Below, 1300 - 11 = 1289, where raising
    // the 11 to 12 would give 1288.
    EXPECT_EQ((raw + raw)[Gold], 2534);
    EXPECT_EQ((raw - Price::Entry(Gold, 11))[Gold], 1289);
    EXPECT_EQ((raw - 1)[Gold], 1299);
}

TEST(Price, ArithmeticKeepsOrderAndSign) {
    EXPECT_THAT((Price(Food, 50) + Price(Gold, 100)).Values(), ElementsAre(Pair(Food, 50), Pair(Gold, 100)));
    // A currency found only on the right is appended after the left side's entries, with its sign
    // turned.
    EXPECT_THAT((Price(Gold, 100) - Price(Food, 10)).Values(), ElementsAre(Pair(Gold, 100), Pair(Food, -10)));
    // Halves round to the even neighbour: 2.5 gives 2, 3.5 gives 4 and -2.5 gives -2.
    EXPECT_THAT((Price{{Gold, 5}, {Food, 7}, {Wood, -5}} / 2).Round().Values(),
                ElementsAre(Pair(Gold, 2), Pair(Food, 4), Pair(Wood, -2)));
}

TEST(Price, EqualityIgnoresOrderButNotZeroEntries) {
    EXPECT_TRUE((Price{{Gold, 1}, {Food, 2}} == Price{{Food, 2}, {Gold, 1}}));
    EXPECT_FALSE((Price(Gold, 1) == Price{{Gold, 1}, {Food, 0}}));
    EXPECT_FALSE(Price(Gold, 1) == Price(Gold, 2));
}

TEST(Price, RefusesAMissingOrRepeatedCurrency) {
    EXPECT_THROW(Price(Gold, 1)[Food], std::out_of_range);
    EXPECT_THROW((Price{{Gold, 1}, {Gold, 2}}), std::invalid_argument);
}

TEST(Price, TextsInTheirOwnOrderOfAmountAndIcon) {
    const Price price{{Food, 1500}, {Vip_Rune, 2}, {Gold, 30}};
    EXPECT_EQ(price.ToString(),
              R"(1.5K<sprite="Food" index=0> 2<sprite="Vip_Rune" index=0> 30<sprite="GoldIngot" index=0> )");
    EXPECT_EQ(price.MultipriceString(),
              R"(<sprite="Food" index=0> 1.5K  <sprite="Vip_Rune" index=0> 2  <sprite="GoldIngot" index=0> 30  )");
    // Omitted fields show their defaults: isGold is true, value is 1 and the currency is Gem.
    // Gold's icon is named differently here than in Price.
    EXPECT_EQ((KorvathPrice{{{.value = 3}, {.isGold = false}}}).ToString(),
              R"(<sprite="Gold" index=0>3 <sprite="Gem" index=0>1 )");
    EXPECT_EQ(Price::Empty().ToString() + Price::Empty().MultipriceString(), "");
}
