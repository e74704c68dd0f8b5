/*
 * Computes the value of a stat at a level and the price of reaching that level, from a base and
 * the stat's type. Values come from one switch that covers both forms. Prices first split into a
 * foot table and a boat table, which handle their own stats and fall back on a shared table for
 * the rest. The price helpers grow a base geometrically or in steepening steps, and the foot table
 * then adds materials. Nothing here keeps state.
 */
#include "game/balance/age/StatBalance.h"

#include "engine/base/Math.h"
#include "game/core/tools/Tools.h"

#include <algorithm>

// Levels are doubles in here, so that no level, however absurd, overflows.
namespace Balance::Stats {
namespace {

using enum StatType;
using enum Currency;
using Math::Round;
using Tools::RoundToDecimals;

constexpr double soldOutFactor = 1e18;

/// Values were tuned with single-precision rates and prices with double ones; at high levels the difference shows.
double Growth(float rate, double levels) {
    // The rate is widened before the power, so 1.05f enters as about 1.04999995 and its error
    // grows with the level. Passing a double rate would shift the tuned values.
    return std::pow(static_cast<double>(rate), levels);
}

double AttackValue(double base, double level) {
    if (level <= 10)
        return base + level;
    // With base 10, level 10 gives 20 and level 11 gives Round(17.1) + 4 = 21, so the curves meet
    // without a drop. The second factor stays 1 up to level 170 and multiplies after the rounding.
    return Round(Growth(1.05f, level) * base) * Growth(1.013f, std::max(level - 170, 0.0)) + 4;
}

double RegenerationValue(double base, double level) {
    if (level == 0)
        return 0.1f;
    // Level 0 ignores the base and level 1 is the base itself. Base 1 at level 2 gives 2 *
    // 1.1025^2 = 2.43, rounded to 2.4.
    return level == 1 ? base : RoundToDecimals(2 * base * Growth(1.1025f, level), 1);
}

/// Half a unit at once, then evenly up to twice the base at level 20.
double MoveSpeedValue(double base, double level) {
    const double first = base + 0.5;
    // Nineteen equal steps lead from level 1 to level 20: base 4 gives 4.5 at level 1 and 8 at
    // level 20.
    return level == 0 ? base : first + (2 * base - first) / 19 * (level - 1);
}

double CapValue(double level) {
    if (level == 0)
        return 0;
    // Doubles from level 2 on: 500, 1000, 2000. The base value plays no part.
    return level == 1 ? 100 : 500 * std::pow(2, level - 2);
}

double Value(StatType statType, double base, double level) {
    switch (statType) {
    case Health: return Round(Growth(1.05f, level) * base);
    case Attack: return AttackValue(base, level);
    case HealthRegeneration: return RegenerationValue(base, level);
    case MoveSpeed: return MoveSpeedValue(base, level);
    case CritChance: return level == 0 ? 0 : Round((level >= 2 ? 1 : 0) + Growth(1.122f, level) * base);
    // The base is added, not scaled: base 150 gives Round(12.1 + 150) = 162 at level 1.
    case CritDamage: return level == 0 ? base : Round(Growth(1.21f, level) * 10 + base);
    case AttackSpeed: return 100;
    case CombatHealthRegeneration: return level == 0 ? 0 : Round(Growth(1.05f, level) * base);
    case CounterDamageMultiply:
        return level == 0 ? base : static_cast<float>(RoundToDecimals((base + 0.5) * Growth(1.025f, level), 2));
    case BonusPowerCoef: return 1;
    // The 3 points a level stay outside the rounding: base 1 at level 1 gives Round(106.8) + 3 =
    // 110.
    case Defence: return level == 0 ? 0 : Round((base + 1) * 50 * Growth(1.05f, 1.35 * level)) + 3 * level;
    case MeditationRegenMultiplier: return level == 0 ? 0 : base + (level - 1);
    // Loses 5 for each level after the first, down to 15: a base of 60 gives 55 at level 2 and
    // reaches 15 at level 10.
    case RebirthCooldown: return level == 0 ? base : std::max(base + static_cast<float>(level - 1) * -5.f, 15.0);
    case GunsAmount: return base + level;

    case LifeSteal:
    case SoulHarvestPercent:
    case OverHealShieldPercent:
    case DaggerPercent:
    case LightningStrikeChance:
    case LightningStrikeDamage:
    case BerserkHpThreshold:
    case BerserkAttackSpeedBonus:
    case TotemChance:
    case TotemDamagePercent:
    case FlashChance:
    case FlashDamagePercent:
    case RebirthHpPercent:
    case RebirthChance:
    case BloodMagicPercent: return level == 0 ? 0 : level * base;

    case LifeStealCap:
    case SoulHarvestCap:
    case OverHealShieldCap:
    case DaggerCap:
    case TotemDamageCap:
    case FlashDamageCap:
    case BloodMagicCap: return CapValue(level);

    default: return base;
    }
}

Price Geometric(const Price& base, double rate, double level) {
    // Level 1 costs the base itself; a base of 100 at rate 1.1 costs 121 at level 3.
    return (base * std::pow(rate, level - 1)).Round();
}

/// Grows by 10% a step, and a point faster after each hundred steps up to 13%.
Price Steepening(const Price& base, double steps) {
    return Tools::CalculatePrice({100, 200, 300, 400}, {1.1, 1.11, 1.12, 1.13}, Math::Truncate(steps), base);
}

Price HealthPrice(const Price& base, double level) {
    return Steepening(base, level - 1).Round();
}

/// One level of regeneration costs as much as two steps of health.
Price RegenerationPrice(const Price& base, double level) {
    if (level == 1)
        return base + Price(Wood, 1);
    // Level 2 pays for steps 3 and 2, level 3 for steps 5 and 4. The two are added unrounded and
    // rounded once.
    return (Steepening(base, 2 * level - 1) + Steepening(base, 2 * level - 2)).Round();
}

/// Crits cost a quarter more from one level on and a half more from another.
double CritSurcharge(double level, int quarterFrom, int halfFrom) {
    // The higher threshold is tested first, because a level that reaches it has passed the lower
    // one too. With 9 and 13, level 8 pays 1, level 12 pays 1.25 and level 13 pays 1.5.
    return level >= halfFrom ? 1.5 : level >= quarterFrom ? 1.25 : 1;
}

// On foot, higher levels ask for materials too. Each addition makes the sum so far natural, so their order matters.

Price HumanHealthPrice(const Price& base, double level) {
    Price price = HealthPrice(base, level);
    if (level >= 65)
        price = price + Price(Stone, std::min(level, 500.0));
    // Level 100 meets both conditions, so it adds 100 stone and then another 1000.
    if (level >= 100)
        price = price + Price(Stone, std::min(10 * level, 1000.0));
    return price;
}

Price WithWoodThenCopper(const Price& price, double level, double wood, double copper) {
    if (level <= 40)
        return price;
    // Wood is for levels 41 to 70 and copper for those above. For attack, level 41 adds 6 wood and
    // level 71 adds 710 copper.
    return price + (level <= 70 ? Price(Wood, wood) : Price(Copper, copper));
}

Price HumanRegenerationPrice(const Price& base, double level) {
    Price price = RegenerationPrice(base, level);
    if (level == 1)
        return price;
    // The minimum of 1 matters at levels 2 to 4, where the truncated amount would be 0.
    if (level <= 14)
        return price + Price(Wood, std::max(std::trunc(2 * level / 10), 1.0));
    price = price + Price(Stone, std::min(2 * level - 20, 200.0));
    return level < 40 ? price : price + Price(Stone, std::min(5 * level, 2000.0));
}

Price HumanDefencePrice(const Price& base, double level) {
    const Price price = WithWoodThenCopper(Geometric(base, 1.1, level), level, level - 20, level)
                        + Price(Stone, std::clamp(level, 1.0, 500.0));
    return level < 100 ? price : price + Price(Stone, std::min(5 * level, 1000.0));
}

/// The stats that have a last level cost the same on foot and on the boat.
Price SharedPrice(StatType statType, const Price& base, double level) {
    // Past the last level the curve's price is dropped, materials included, and the bare base is
    // multiplied instead.
    const auto upTo = [&](int lastLevel, const Price& price) {
        return level <= lastLevel ? price : base * soldOutFactor;
    };
    switch (statType) {
    case MoveSpeed: return upTo(20, Geometric(base, 1.3, level));
    case CritChance:
        // The surcharge applies to the rounded curve but not to the iron: level 9 pays a quarter
        // more plus 110 iron.
        return upTo(20, Geometric(base, 1.5, level) * CritSurcharge(level, 9, 13) + Price(Iron, 10 * level + 20));
    case CritDamage:
        return upTo(10, Geometric(base, 1.05, level) * CritSurcharge(level, 5, 7) + Price(Iron, 20 * level + 30));
    case LifeSteal:
    case LifeStealCap:
    case BloodMagicPercent:
    case BloodMagicCap: return upTo(10, Geometric(base, 1.5, level));
    default: return base;
    }
}

Price HumanPrice(StatType statType, const Price& base, double level) {
    switch (statType) {
    case Health: return HumanHealthPrice(base, level);
    case Attack: return WithWoodThenCopper(Geometric(base, 1.1, level), level, level - 35, 10 * level);
    case HealthRegeneration: return HumanRegenerationPrice(base, level);
    case Defence: return HumanDefencePrice(base, level);
    case GunsAmount: return Geometric(base, 10, level);
    default: return SharedPrice(statType, base, level);
    }
}

Price BoatPrice(StatType statType, const Price& base, double level) {
    switch (statType) {
    case Health: return HealthPrice(base, level);
    case Attack:
    case Defence: return Geometric(base, 1.1, level);
    case HealthRegeneration: return RegenerationPrice(base, level);
    case CounterDamageMultiply:
        // Two growth steps a level, summed before rounding: a base of 100 costs 125 + 100 = 225 at
        // level 1.
        return (base * std::pow(1.25, 2 * level - 1) + base * std::pow(1.25, 2 * level - 2)).Round();
    case GunsAmount: return Geometric(base, 100, level);
    default: return SharedPrice(statType, base, level);
    }
}

} // namespace

double GetValueByLevel(StatType statType, double baseValue, int level) {
    return Value(statType, baseValue, level);
}

Price GetPriceByLevel(StatType statType, const Price& basePrice, int level, StatForm statForm) {
    return statForm == StatForm::Boat ? BoatPrice(statType, basePrice, level) : HumanPrice(statType, basePrice, level);
}

} // namespace Balance::Stats
