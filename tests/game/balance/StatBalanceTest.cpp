/*
 * Fixes the numbers of the stat curves: the value of a stat at a level and the price of reaching
 * it. Values depend on the stat, a base and a level, and prices also on whether the hero is on
 * foot or in a boat. The functions are called with plain arguments, so no scene or saves are
 * needed. Expected results are compared exactly, which makes rounding part of what is tested.
 */
#include "game/balance/age/StatBalance.h"

#include "game/balance/Entries.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

using namespace Balance::Stats;
using enum StatType;
using enum Currency;

TEST(StatBalance, ValuesFollowTheirCurves) {
    // Rows sit on both sides of the places where a curve changes. Health grows by 5% a level, so
    // 100 at level 10 is 162.9, rounded to 163. Attack is whole up to 170 and keeps its fraction
    // at 171. RebirthCooldown loses 5 a level but stops at 15, where level 11 would reach 10.
    // LifeStealCap fits 500 × 2^(level − 2), so −1 gives 62.5, except for its own values at 0 and
    // 1.
    const struct {
        StatType stat;
        double base;
        int level;
        double value;
    } cases[] = {
        {Health, 100, 10, 163},
        {Health, 100, 400, 29'902'791'929}, // A double-precision rate would give 29'903'335'125.
        {Attack, 10, 10, 20},
        {Attack, 10, 11, 21},
        {Attack, 10, 170, 40'015},
        {Attack, 10, 171, 42561.14348077774},
        {HealthRegeneration, 1.5, 0, 0.10000000149011612},
        {HealthRegeneration, 1.5, 1, 1.5},
        {HealthRegeneration, 1.5, 2, 3.6},
        {MoveSpeed, 5, 0, 5},
        {MoveSpeed, 5, 1, 5.5},
        {MoveSpeed, 5, 20, 10},
        {CritChance, 5, 0, 0},
        {CritChance, 5, 1, 6},
        {CritChance, 5, 2, 7},
        {CritDamage, 200, 0, 200},
        {CritDamage, 200, 7, 238},
        {AttackSpeed, 30, 4, 100},
        {CombatHealthRegeneration, 25, 0, 0},
        {CombatHealthRegeneration, 25, 3, 29},
        {CounterDamageMultiply, 1, 4, 1.66f},
        {BonusPowerCoef, 0, 9, 1},
        {Defence, 0, 0, 0},
        {Defence, 0, 100, 36'568},
        {TotemChance, 10, 3, 30},
        {LifeStealCap, 7, 0, 0},
        {LifeStealCap, 7, 1, 100},
        {LifeStealCap, 7, 2, 500},
        {LifeStealCap, 7, 4, 2000},
        {LifeStealCap, 7, -1, 62.5},
        {MeditationRegenMultiplier, 2, 3, 4},
        {RebirthCooldown, 60, 1, 60},
        {RebirthCooldown, 60, 2, 55},
        {RebirthCooldown, 60, 11, 15},
        {GunsAmount, 1, 2, 3},
        {BerserkDuration, 2, 5, 2},
    };
    for (const auto& [stat, base, level, value] : cases)
        EXPECT_EQ(GetValueByLevel(stat, base, level), value) << EnumName(stat) << " " << level;
}

// The base is an amount of Food, while the expected price may hold further currencies, in the
// order listed.
struct PriceCase {
    StatType stat;
    double baseFood;
    int level;
    Entries price;
};

void ExpectPrices(StatForm form, const std::vector<PriceCase>& cases) {
    for (const auto& [stat, baseFood, level, price] : cases)
        EXPECT_EQ(GetPriceByLevel(stat, Price(Food, baseFood), level, form).Values(), price)
            << EnumName(stat) << " " << level;
}

// Health costs 100 × 1.1^63 = 40'527 at level 64, and from 65 Stone joins and the Food is rounded
// coarsely. Stats with a last level get a prohibitive price after it, the base times 1e18:
// MoveSpeed at 21 costs 80 × 1e18 = 8e19.
TEST(StatBalance, PricesOnFootGainMaterialsAndTurnNatural) {
    const std::vector<PriceCase> cases = {
        {Health, 100, 64, {{Food, 40'527}}},
        {Health, 100, 65, {{Food, 50'000}, {Stone, 70}}},
        {Health, 10, 100, {{Food, 130'000}, {Stone, 1100}}},
        {Health, 10, 450, {{Food, 4e22}, {Stone, 1500}}},
        {Attack, 10, 40, {{Food, 411}}},
        {Attack, 10, 41, {{Food, 500}, {Wood, 6}}},
        {Attack, 10, 70, {{Food, 8000}, {Wood, 40}}},
        {Attack, 10, 71, {{Food, 8000}, {Copper, 800}}},
        {HealthRegeneration, 100, 1, {{Food, 100}, {Wood, 1}}},
        {HealthRegeneration, 100, 2, {{Food, 280}, {Wood, 1}}},
        {HealthRegeneration, 100, 14, {{Food, 2800}, {Wood, 2}}},
        {HealthRegeneration, 100, 15, {{Food, 4000}, {Stone, 10}}},
        {HealthRegeneration, 100, 40, {{Food, 400'000}, {Stone, 260}}},
        {Defence, 10, 1, {{Food, 10}, {Stone, 1}}},
        {Defence, 10, 41, {{Food, 500}, {Wood, 22}, {Stone, 50}}},
        {Defence, 10, 100, {{Food, 130'000}, {Copper, 100}, {Stone, 600}}},
        {MoveSpeed, 80, 20, {{Food, 11'695}}},
        {MoveSpeed, 80, 21, {{Food, 8e19}}},
        {CritChance, 10, 8, {{Food, 180}, {Iron, 100}}},
        {CritChance, 10, 9, {{Food, 400}, {Iron, 120}}},
        {CritChance, 10, 13, {{Food, 2000}, {Iron, 150}}},
        {CritChance, 10, 21, {{Food, 1e19}}},
        {CritDamage, 1000, 5, {{Food, 1800}, {Iron, 130}}},
        {CritDamage, 1000, 7, {{Food, 2200}, {Iron, 180}}},
        {CritDamage, 1000, 11, {{Food, 1e21}}},
        {BloodMagicCap, 100, 10, {{Food, 3844}}},
        {BloodMagicCap, 100, 11, {{Food, 1e20}}},
        {GunsAmount, 100, 3, {{Food, 10'000}}},
        {CounterDamageMultiply, 10, 2, {{Food, 10}}},
    };
    ExpectPrices(StatForm::Human, cases);
}

// The same Defence level that costs 500 Food and two materials on foot costs 10 × 1.1^40 = 453
// Food here. GunsAmount climbs a hundredfold per level instead of tenfold, so 100 becomes
// 1'000'000 at level 3.
TEST(StatBalance, BoatPricesStayInOneCurrency) {
    const std::vector<PriceCase> cases = {
        {Health, 10, 102, {{Food, 152'965}}},        {Defence, 10, 41, {{Food, 453}}},
        {HealthRegeneration, 100, 2, {{Food, 271}}}, {CounterDamageMultiply, 10, 2, {{Food, 36}}},
        {GunsAmount, 100, 3, {{Food, 1'000'000}}},   {MoveSpeed, 80, 21, {{Food, 8e19}}},
    };
    ExpectPrices(StatForm::Boat, cases);
}

// The sanitizer is the judge of overflow here.
TEST(StatBalance, AbsurdLevelsDoNotOverflow) {
    const Price base(Food, 10);
    for (const StatType stat : EnumValues<StatType>())
        for (const int level : {INT_MIN, INT_MAX}) {
            // Infinity is accepted at these levels; NaN is not, since it would spoil later
            // arithmetic.
            EXPECT_FALSE(std::isnan(GetValueByLevel(stat, 10, level))) << EnumName(stat);
            for (const StatForm form : EnumValues<StatForm>())
                EXPECT_GE(GetPriceByLevel(stat, base, level, form)[Food], level > 0 ? 10 : 0) << EnumName(stat);
        }
}

} // namespace
