/*
 * Turns a perk level into the value of a stat. Nearly all getters read a table through one shared
 * lookup, which gives 0 without the perk and holds the last value past the table's end; a few
 * compute their value. TryGetVipPerkValueByLevel picks the getter for a stat at run time, so both
 * ways in give the same number. A new perk stat needs its values, a getter and a case there.
 * Nothing here keeps state.
 */
#include "game/balance/vip/VipPerkValues.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <span>

namespace Balance::GDStuff {
namespace {

// Perk levels 1 to 10 are on the first line of each table and 11 to 20 on the second.
// Chances and shares are percent, caps are hit points or damage, and times are seconds.
// clang-format off

// Life steal
constexpr double vipLifeStealByLevel[] = {
       2,    3,    4,    5,    6,    7,    8,    9,   10,   13,
      14,   15,   16,   17,   18,   19,   20,   21,   22,   25};
// From level 1 to 10 the percentage grows from 2 to 13, while this cap grows a thousandfold, from
// 200 to 200'000.
constexpr double vipLifeStealCapByLevel[] = {
        200,     500,      1000,      2000,      5000,    10'000,    20'000,     50'000,    100'000,    200'000,
    400'000, 800'000, 1'500'000, 2'500'000, 4'000'000, 6'000'000, 8'000'000, 10'000'000, 12'000'000, 15'000'000};

// Blood Magic
constexpr double vipBloodMagicPercentByLevel[] = {
       2,    3,    4,    5,    6,    7,    8,    9,   10,   13,
      14,   15,   16,   17,   18,   19,   20,   21,   22,   25};
// Blood Magic has the same numbers as life steal, but in tables of its own, so a change to one
// does not reach the other.
constexpr double vipBloodMagicCapByLevel[] = {
        200,     500,      1000,      2000,      5000,    10'000,    20'000,     50'000,    100'000,    200'000,
    400'000, 800'000, 1'500'000, 2'500'000, 4'000'000, 6'000'000, 8'000'000, 10'000'000, 12'000'000, 15'000'000};

// Blessing of Ra
constexpr double vipMeditationRegenMultiplierByLevel[] = {
       5,  5.4,  5.8,  6.2,  6.4,  6.8,  7.2,  7.6,    8,  8.4,
     8.6,    9,  9.4,  9.8, 10.2, 10.6, 10.8, 11.2, 11.6,   12};

// Spirit of Primal Hunger
constexpr double vipSoulHarvestPercentByLevel[] = {
       2,    2,    2,    2,    3,    3,    4,    4,    5,    5,
       6,    6,    7,    7,    8,    8,    9,    9,   10,   10};
// Rises by 500 a level, except for the step from 10 to 11, which adds 600.
constexpr double vipSoulHarvestCapByLevel[] = {
     400,  900, 1400, 1900, 2400, 2900, 3400, 3900, 4400,   4900,
    5500, 6000, 6500, 7000, 7500, 8000, 8500, 9000, 9500, 10'000};

// Protection of Horus
constexpr double vipOverHealShieldPercentByLevel[] = {
       5,    6,    7,    8,    9,   10,   11,   12,   13,   14,
      15,   16,   17,   18,   19,   20,   21,   22,   23,   25};

// Revenge of Nemesis: level 20 adds nothing to level 19
constexpr double vipDaggerPercentByLevel[] = {
       5,  5.5,    6,  6.5,    7,  7.5,    8,  8.5,    9,  9.5,
      10, 10.5,   11, 11.5,   12, 12.5,   13, 13.5,   14};
// Has 19 values, like the percentages above. The two need the same length, or one would stop
// growing before the other.
constexpr double vipDaggerCapByLevel[] = {
        100,     200,     500,      1000,      5000,    10'000,    20'000,    40'000,   100'000, 200'000,
    500'000, 600'000, 800'000, 1'000'000, 1'500'000, 2'000'000, 2'500'000, 3'000'000, 3'500'000};

// Protection of Zeus
constexpr double vipLightningPercentByLevel[] = {
       2,    3,    4,    5,    6,    7,    8,    9,   11,   12,
      13,   14,   15,   16,   18,   19,   20,   21,   23,   25};

// Wrath of Odin
constexpr double vipBerserkHpThresholdByLevel[] = {
      10,   11,   12,   13,   15,   17,   19,   21,   23,   23,
      25,   27,   29,   32,   35,   38,   42,   46,   50,   50};
// Stands still at levels 10 and 20, just as the health threshold does.
constexpr double vipBerserkAttackSpeedBonusByLevel[] = {
     130,  132,  134,  136,  139,  142,  145,  149,  153,  153,
     157,  161,  165,  170,  175,  180,  186,  193,  200,  200};
// Goes up at levels 10 and 20, the two where the threshold and the speed bonus stand still, so
// each level improves something.
constexpr double vipBerserkDurationSecondsByLevel[] = {
       2,    2,    2,    2,    2,    2,    2,    2,    2,  2.5,
     2.5,  2.5,  2.5,  2.5,  2.5,  2.5,  2.5,  2.5,  2.5,    3};

// War Totem
constexpr double vipTotemChanceByLevel[] = {
      30,   35,   35,   40,   40,   45,   50,   50,   55,   60,
      60,   65,   70,   70,   75,   80,   80,   85,   85,   90};
constexpr double vipTotemDamagePercentByLevel[] = {
      10,   11,   12,   13,   14,   15,   16,   17,   18,   19,
      20,   21,   22,   23,   24,   25,   26,   27,   28,   30};
// With damage as a percentage of attack, the cap begins to bind at 20 million attack both at level
// 1 (10 percent, 2 million) and at level 20 (30 percent, 6 million).
constexpr double vipTotemDamageCapByLevel[] = {
    2'000'000, 2'200'000, 2'400'000, 2'600'000, 2'800'000, 3'100'000, 3'300'000, 3'500'000, 3'700'000, 3'900'000,
    4'100'000, 4'300'000, 4'500'000, 4'700'000, 4'900'000, 5'200'000, 5'400'000, 5'600'000, 5'800'000, 6'000'000};

// Light of Amaterasu
constexpr double vipFlashChanceByLevel[] = {
      30,   35,   35,   40,   40,   45,   50,   50,   55,   60,
      60,   65,   70,   70,   75,   80,   80,   85,   85,   90};
// Twice the totem's percentage at each level. The cap below is twice the totem's too, while the
// chances are equal.
constexpr double vipFlashDamagePercentByLevel[] = {
      20,   22,   24,   26,   28,   30,   32,   34,   36,   38,
      40,   42,   44,   46,   48,   50,   52,   54,   56,   60};
constexpr double vipFlashDamageCapByLevel[] = {
    4'000'000, 4'400'000, 4'800'000, 5'200'000, 5'600'000,  6'200'000,  6'600'000,  7'000'000,  7'400'000,  7'800'000,
    8'200'000, 8'600'000, 9'000'000, 9'400'000, 9'800'000, 10'400'000, 10'800'000, 11'200'000, 11'600'000, 12'000'000};

// Rebirth
constexpr double vipRebirthCooldownByLevel[] = {
     180,  165,  165,  155,  155,  145,  145,  130,  130,  120,
     120,  110,  110,   95,   95,   85,   85,   70,   70,   60};
// Grows at odd levels from 3 on, while the cooldown shrinks at even ones, so each upgrade improves
// one of the two.
constexpr double vipRebirthHpPercentByLevel[] = {
      10,   10,   11,   11,   12,   12,   13,   13,   14,   14,
      16,   16,   17,   17,   18,   18,   19,   19,   20,   20};

// clang-format on

double AtPerkLevel(std::span<const double> table, int level) {
    // The test for 0 has to come first. In the unsigned arithmetic after it, level 0 would index
    // far outside the table, and a negative level would turn into a huge number and read the last
    // value. Level 25 of a table with 20 values reads index 19.
    return level <= 0 ? 0 : table[std::min<std::size_t>(level, table.size()) - 1];
}

} // namespace

double GetVipLifeStealByLevel(int level) {
    return AtPerkLevel(vipLifeStealByLevel, level);
}

double GetVipLifeStealCapByLevel(int level) {
    return AtPerkLevel(vipLifeStealCapByLevel, level);
}

double GetVipBloodMagicPercentByLevel(int level) {
    return AtPerkLevel(vipBloodMagicPercentByLevel, level);
}

double GetVipBloodMagicCapByLevel(int level) {
    return AtPerkLevel(vipBloodMagicCapByLevel, level);
}

double GetVipMeditationRegenMultiplierByLevel(int level) {
    return AtPerkLevel(vipMeditationRegenMultiplierByLevel, level);
}

double GetVipSoulHarvestPercentByLevel(int level) {
    return AtPerkLevel(vipSoulHarvestPercentByLevel, level);
}

double GetVipSoulHarvestCapByLevel(int level) {
    return AtPerkLevel(vipSoulHarvestCapByLevel, level);
}

double GetVipOverHealShieldPercentByLevel(int level) {
    return AtPerkLevel(vipOverHealShieldPercentByLevel, level);
}

// The largest double is in effect no cap, which leaves the shield's percentage as the limit.
// Without the perk it is 0, like the values from the tables.
double GetVipOverHealShieldCapByLevel(int level) {
    return level <= 0 ? 0 : std::numeric_limits<double>::max();
}

double GetVipDaggerPercentByLevel(int level) {
    return AtPerkLevel(vipDaggerPercentByLevel, level);
}

// Level 20 reads the nineteenth value, 3'500'000, as level 19 does.
double GetVipDaggerCapByLevel(int level) {
    return AtPerkLevel(vipDaggerCapByLevel, level);
}

double GetVipLightningPercentByLevel(int level) {
    return AtPerkLevel(vipLightningPercentByLevel, level);
}

// Chance and damage of the strike share one table, so at level 9 both are 11, and they cannot be
// tuned apart without a second table.
double GetVipLightningStrikeChanceByLevel(int level) {
    return GetVipLightningPercentByLevel(level);
}

double GetVipLightningStrikeDamageByLevel(int level) {
    return GetVipLightningPercentByLevel(level);
}

double GetVipBerserkHpThresholdByLevel(int level) {
    return AtPerkLevel(vipBerserkHpThresholdByLevel, level);
}

double GetVipBerserkAttackSpeedBonusByLevel(int level) {
    return AtPerkLevel(vipBerserkAttackSpeedBonusByLevel, level);
}

double GetVipBerserkDurationSecondsByLevel(int level) {
    return AtPerkLevel(vipBerserkDurationSecondsByLevel, level);
}

double GetVipTotemChanceByLevel(int level) {
    return AtPerkLevel(vipTotemChanceByLevel, level);
}

double GetVipTotemDamagePercentByLevel(int level) {
    return AtPerkLevel(vipTotemDamagePercentByLevel, level);
}

double GetVipTotemDamageCapByLevel(int level) {
    return AtPerkLevel(vipTotemDamageCapByLevel, level);
}

double GetVipFlashChanceByLevel(int level) {
    return AtPerkLevel(vipFlashChanceByLevel, level);
}

double GetVipFlashDamagePercentByLevel(int level) {
    return AtPerkLevel(vipFlashDamagePercentByLevel, level);
}

double GetVipFlashDamageCapByLevel(int level) {
    return AtPerkLevel(vipFlashDamageCapByLevel, level);
}

// Less is better here, so the 0 at level 0 means that there is no perk, not that there is no wait.
double GetVipRebirthCooldownByLevel(int level) {
    return AtPerkLevel(vipRebirthCooldownByLevel, level);
}

double GetVipRebirthHpPercentByLevel(int level) {
    return AtPerkLevel(vipRebirthHpPercentByLevel, level);
}

// Computed, so it has no last value: level 1 gives 100 and level 3 gives 300. Read as a
// percentage, it is certain from level 1.
double GetVipRebirthChanceByLevel(int level) {
    return level <= 0 ? 0 : 100.0 * level;
}

// A known stat at level 0 gives 0, while a stat outside the list gives an empty result whatever
// the level. Callers can so tell a perk without levels from a stat that no perk has.
std::optional<double> TryGetVipPerkValueByLevel(StatType statType, int level) {
    switch (statType) {
    case StatType::LifeSteal: return GetVipLifeStealByLevel(level);
    case StatType::LifeStealCap: return GetVipLifeStealCapByLevel(level);
    case StatType::BloodMagicPercent: return GetVipBloodMagicPercentByLevel(level);
    case StatType::BloodMagicCap: return GetVipBloodMagicCapByLevel(level);
    case StatType::MeditationRegenMultiplier: return GetVipMeditationRegenMultiplierByLevel(level);
    case StatType::SoulHarvestPercent: return GetVipSoulHarvestPercentByLevel(level);
    case StatType::SoulHarvestCap: return GetVipSoulHarvestCapByLevel(level);
    case StatType::OverHealShieldPercent: return GetVipOverHealShieldPercentByLevel(level);
    case StatType::OverHealShieldCap: return GetVipOverHealShieldCapByLevel(level);
    case StatType::DaggerPercent: return GetVipDaggerPercentByLevel(level);
    case StatType::DaggerCap: return GetVipDaggerCapByLevel(level);
    case StatType::LightningStrikeChance: return GetVipLightningStrikeChanceByLevel(level);
    case StatType::LightningStrikeDamage: return GetVipLightningStrikeDamageByLevel(level);
    case StatType::BerserkHpThreshold: return GetVipBerserkHpThresholdByLevel(level);
    case StatType::BerserkAttackSpeedBonus: return GetVipBerserkAttackSpeedBonusByLevel(level);
    case StatType::BerserkDuration: return GetVipBerserkDurationSecondsByLevel(level);
    case StatType::TotemChance: return GetVipTotemChanceByLevel(level);
    case StatType::TotemDamagePercent: return GetVipTotemDamagePercentByLevel(level);
    case StatType::TotemDamageCap: return GetVipTotemDamageCapByLevel(level);
    case StatType::FlashChance: return GetVipFlashChanceByLevel(level);
    case StatType::FlashDamagePercent: return GetVipFlashDamagePercentByLevel(level);
    case StatType::FlashDamageCap: return GetVipFlashDamageCapByLevel(level);
    case StatType::RebirthCooldown: return GetVipRebirthCooldownByLevel(level);
    case StatType::RebirthHpPercent: return GetVipRebirthHpPercentByLevel(level);
    case StatType::RebirthChance: return GetVipRebirthChanceByLevel(level);
    // A stat that has a getter but no case lands here too, and the default keeps the usual
    // compiler warning about missing cases quiet.
    default: return std::nullopt;
    }
}

// Grows by 60 percent a level without an upper end: 200 * 1.6 is 320 at level 1, then come 512 and
// 819.2.
double GetPrimordialHungerMaxHealthPerKill(int level) {
    return level <= 0 ? 0 : 200 * std::pow(1.6, level);
}

} // namespace Balance::GDStuff
