/*
 * Pins down the number, timer, random, rounding, growth and easing helpers with tables of inputs
 * and exact results. Most cases sit on an edge, such as a tie, an empty list or a value past the
 * last step, because a change in the helpers would show there first.
 */
#include "game/core/tools/Tools.h"

#include "engine/base/Random.h"
#include "engine/base/ScopeExit.h"
#include "game/types/Price.h"

#include <gmock/gmock.h>

using namespace Tools;
using testing::Pair;

TEST(Formatting, ShortensAmounts) {
    // Ties go to the even digit: 10500 gives 10K and 11500 gives 12K. The suffix is picked before
    // rounding, so 999950 reads 1000K and not 1M. Negative amounts are not shortened, and past the
    // last suffix the number itself grows.
    const std::pair<double, const char*> cases[] = {{0.5, "0"},           {0.7, "1"},       {-0.2, "0"},
                                                    {999.6, "1000"},      {1250, "1.2K"},   {10500, "10K"},
                                                    {11500, "12K"},       {2.5e6, "2.5M"},  {999950, "1000K"},
                                                    {-1.5e6, "-1500000"}, {1e36, "1UnDe+"}, {5e40, "50000UnDe+"}};
    for (const auto& [number, text] : cases)
        EXPECT_EQ(FormatNumber(number), text);
}

TEST(Formatting, StatsGetTheDecimalsThatTellThemApart) {
    EXPECT_EQ(FormatNumberForStats(1234, false), "1.2K");
    EXPECT_EQ(FormatNumberForStats(1234, true), "1.23K");
    EXPECT_EQ(FormatNumberForStats(0.25, true), "0.2");
    // One decimal would show both as 1, so the pair goes on to three. Equal values can never
    // differ and stay at one decimal.
    EXPECT_THAT(FormatAdaptiveStatsPair(1.001, 1.002), Pair("1.001", "1.002"));
    EXPECT_THAT(FormatAdaptiveStatsPair(999.99, 1000.01), Pair("1000", "1K"));
    EXPECT_THAT(FormatAdaptiveStatsPair(1.234, 1.234), Pair("1.2", "1.2"));
    // Both sides take the decimals that tell them apart, and a side that ends in a zero drops it as any number text.
    EXPECT_THAT(FormatAdaptiveStatsPair(1136400, 1140200), Pair("1.136M", "1.14M"));
    EXPECT_EQ(BoostAndReductionToString(1.3f) + BoostAndReductionToString(0.7f), " (x1.3) (70%)");
    EXPECT_EQ(AddSpace("HPRegenPerSecond"), "HPRegen Per Second");
}

TEST(Formatting, Timers) {
    EXPECT_EQ(TimeUtility::GetMSString(3725.9), "62m 05s");
    // Hours run on past a day: 90061 seconds are 25 hours, one minute and one second.
    EXPECT_EQ(TimeUtility::GetHMSString(90061), "25h 01m 01s");
    EXPECT_EQ(TimeUtility::GetHMString(59), "00h 00m");

    // The brief form keeps the two largest units and rounds bare seconds, so 59.5 reads 60s and
    // does not turn into a minute.
    const std::tuple<float, const char*, const char*> cases[] = {
        {-3, "0s", "0s"},         {12.5f, "12.5s", "12s"},      {59.5f, "59.5s", "60s"},
        {75, "1m 15s", "1m 15s"}, {3700, "1h 1m 40s", "1h 1m"}, {93784, "1d 2h 3m 4s", "1d 2h"}};
    for (const auto& [seconds, full, brief] : cases) {
        EXPECT_EQ(TimeLocalizer::GetFormatTime(seconds, false), full);
        EXPECT_EQ(TimeLocalizer::GetFormatTime(seconds, true), brief);
    }
}

TEST(Tools, WeightedPickGivesASharedBoundToTheLowerIndex) {
    // The injected draw is global, so it is put back however the test ends.
    ScopeExit restore([] { Random::Inject({}); });
    const auto pick = [](double draw, const std::vector<float>& weights) {
        Random::Inject([draw] { return draw; });
        return GetRandomInIntervals(weights);
    };
    // The draw is scaled by the sum of the weights: 0.25 of 4 is 1, just the end of the first
    // interval, which still belongs to index 0.
    EXPECT_EQ(pick(0.25, {1, 3}), 0);
    EXPECT_EQ(pick(0.26, {1, 0, 3}), 2);
    EXPECT_EQ(pick(0.9999999999, {0.1f, 0.2f, 0.7f, 0}), 2);
    EXPECT_EQ(pick(0.5, {0, 0}), 0);
    EXPECT_EQ(pick(0.5, {}), -1);
    // The draw of 0.5 from the last pick is still injected: it lands at 2 of 4, past the single
    // share of Gem.
    EXPECT_EQ(GetRandomCurrency({{Currency::Gem, 1}, {Currency::Wood, 3}}), Currency::Wood);
    EXPECT_THROW(GetRandomCurrency({}), std::out_of_range);
}

TEST(Tools, Rounding) {
    // Ties go to the even multiple: -1.5 tens become -2, and 12.5 hundreds become 12.
    EXPECT_EQ(RoundToNearest10(-15), -20);
    EXPECT_EQ(RoundToNearest100(1250), 1200);
    EXPECT_EQ(RoundToNearest(1350, 2), 1400);
    EXPECT_EQ(RoundNumber(123), 120);
    EXPECT_EQ(RoundNumber(12345), 12300);
    EXPECT_EQ(RoundNumber(INT_MAX), INT_MAX);
    EXPECT_EQ(CheapRoundToInt(3, true), 4);
}

TEST(Tools, GrowthChangesItsRateAtEachBreakpoint) {
    // The rate is 2 up to level 2 and 3 from there on, even past the last breakpoint: level 6
    // gives 2 * 2 * 81 = 324. A negative level leaves the starting value.
    for (const auto& [level, value] : {std::pair{-5, 1}, {1, 2}, {2, 4}, {3, 12}, {6, 324}})
        EXPECT_EQ(CalculateValue({2, 4}, {2, 3}, level, 1), value) << level;
    EXPECT_EQ(CalculatePrice({2}, {3}, 1, Price(Currency::Food, 11, true))[Currency::Food], 36);
    EXPECT_THROW(CalculateValue({1}, {}, 0, 1), std::invalid_argument);
    EXPECT_THROW(CalculateValue({}, {}, 0, 1), std::invalid_argument);
}

TEST(Tools, EasingClampsTheFractionAndNotTheTime) {
    EXPECT_EQ(Easing::InOutCubic(10, 20, 0.75f), 19.375f);
    EXPECT_EQ(Easing::InOutExpo(10, 20, 0), 10);
    EXPECT_EQ(Easing::InOutExpo(10, 20, 0.5f), 15);
    // At -1 the curve yields 2, which is cut to 1, so the result is the end value and not the
    // start.
    EXPECT_EQ(Easing::InOutQuad(10, 20, -1), 20);
    EXPECT_EQ(Easing::InOutQuad(10, 20, 2), 10);
}
