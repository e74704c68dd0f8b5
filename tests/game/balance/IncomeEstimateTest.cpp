/*
 * Pins down how income per minute is estimated from cleared obstacles, mines and income stats, and
 * what daily chests and advertisements pay from it. Most tests pass their own IncomeSources, while
 * the shorter overload reads the hero's live stats. Estimates leave a record behind in the saves,
 * so the order of calls and resets within a test matters.
 */
#include "game/balance/estimates/IncomeEstimate.h"

#include "engine/base/Random.h"
#include "engine/platform/Preferences.h"
#include "game/balance/Entries.h"
#include "game/core/saves/SavesManager.h"
#include "game/hero/stats/HeroStats.h"
#include "game/types/StatModifier.h"
#include "support/CoreTest.h"

namespace {

using namespace Balance::GDStuff;
using enum Currency;
using IncomeEstimateTest = CoreTest;

Price Yield(Currency currency, double perMinute) {
    return Price(currency, perMinute, true);
}

// Joins the chest's prices into one list, so that order and entries of zero take part in the
// comparison.
Entries Chest(int vipLevel, const IncomeSources& sources) {
    Entries contents;
    for (const Price& price : GetDailyRewards(vipLevel, sources))
        contents.insert(contents.end(), price.begin(), price.end());
    return contents;
}

// Rich sources yield (5 + 7) × 1.5 × 10 = 180 Stone. The poor ones alone would give 8 × 1.5 × 10 =
// 120, but the better result is remembered until the reset.
TEST_F(IncomeEstimateTest, NeverFallsUntilAPrestige) {
    const OrderedMap<StatType, double> stats = {{StatType::StoneIncome, 1.5}, {StatType::BonusPowerCoef, 3}};
    const IncomeSources rich{{Yield(Stone, 5), Yield(Gem, 2), Yield(Stone, 7)}, stats, 100};
    const IncomeSources poor{{Yield(Stone, 8)}, stats, 100};
    EXPECT_EQ(GetObstacleResourcesIncomeByNMinute(Gem, 1, rich), 2);
    EXPECT_EQ(GetObstacleResourcesIncomeByNMinute(Stone, 10, rich), 180);
    EXPECT_EQ(GetObstacleResourcesIncomeByNMinute(Stone, 10, poor), 180);
    SavesManager::Instance()->DeleteAllUnpersistent();
    EXPECT_EQ(GetObstacleResourcesIncomeByNMinute(Stone, 10, poor), 120);
}

TEST_F(IncomeEstimateTest, CountsTheMinesWithoutExposingThemToAPrestige) {
    Preferences::SetInt("Woodminelevel", 2);
    Preferences::SetInt("Woodminestatrank_Income", 3);
    const IncomeSources sources{{Yield(Wood, 40)}, {{StatType::WoodIncome, 2}}};
    // The obstacles account for 40 × 2 = 80, and the rest comes from the mine. It must survive the
    // reset below.
    EXPECT_EQ(GetObstacleResourcesIncomeByNMinute(Wood, 1, sources), 800);
    SavesManager::Instance()->DeleteAllUnpersistent();
    EXPECT_EQ(GetObstacleResourcesIncomeByNMinute(Wood, 1, sources), 800);
}

TEST_F(IncomeEstimateTest, ReadsTheHerosOwnIncomeStats) {
    Preferences::SetInt("Ironminestatrank_Income", 4);
    EXPECT_EQ(GetObstacleResourcesIncomeByNMinute(Iron, 1), 70);
    HeroStats::OnFoot().AddModifier(
        std::make_shared<StatModifier>(StatType::IronIncome, ModifierType::PercentAdd, 50, "research"));
    // The modifier adds half to the mine's 70, giving 105.
    EXPECT_EQ(GetObstacleResourcesIncomeByNMinute(Iron, 1), 105);
}

TEST_F(IncomeEstimateTest, OnlyEarnedCurrenciesWithARecordAreAvailable) {
    // Meat has a record and is still refused, so a yield alone does not make a currency available.
    const IncomeSources sources{.clearedObstacles = {Yield(Stone, 1), Yield(Meat, 1)}};
    EXPECT_TRUE(isAvailable(Stone, sources));
    for (const Currency currency : {Iron, People, Meat})
        EXPECT_FALSE(isAvailable(currency, sources)) << EnumName(currency);
}

TEST_F(IncomeEstimateTest, ANewPlayersChestHoldsFood) {
    const IncomeSources sources{.farmedPerMinute = 11};
    EXPECT_EQ(Chest(0, sources), Entries{});
    EXPECT_EQ(Chest(3, sources), (Entries{{Food, 400}}));
    EXPECT_EQ(Chest(7, sources), (Entries{{Food, 500}, {Scroll, 0}}));
}

TEST_F(IncomeEstimateTest, TheChestDrawsThreeAndAddsScrollsFromVipSeven) {
    const IncomeSources sources{
        .clearedObstacles = {Yield(Scroll, 4), Yield(Copper, 3), Yield(Wood, 2), Yield(Stone, 1)}};
    // A constant draw makes the choice repeatable. At level 5 a yield of 3 Copper becomes 120 and
    // at level 8 it becomes 150. From level 7 Scroll leaves the draw and is appended last.
    Random::Inject([] { return 0.99; });
    EXPECT_EQ(Chest(5, sources), (Entries{{Scroll, 180}, {Copper, 120}, {Wood, 80}}));
    EXPECT_EQ(Chest(8, sources), (Entries{{Copper, 150}, {Wood, 100}, {Stone, 50}, {Scroll, 200}}));
    EXPECT_EQ(GetAnyOpenedResource(sources), Scroll);
}

// Coal gives 3 × 7 = 21, while Food's 5 × 7 = 35 comes out as 40. Scroll pays 1 despite its yield
// of 9.
TEST_F(IncomeEstimateTest, AnAdvertisementPaysSevenMinutes) {
    const IncomeSources sources{{Yield(Stone, 0.1), Yield(Coal, 3), Yield(Scroll, 9)}, {}, 5};
    const std::pair<Currency, double> cases[] = {{Stone, 2}, {Coal, 21},  {Food, 40},
                                                 {Gem, 3},   {Scroll, 1}, {People, 1}};
    for (const auto& [currency, amount] : cases)
        EXPECT_EQ(GetRewardedResourceValue(currency, sources), amount) << EnumName(currency);
}

} // namespace
