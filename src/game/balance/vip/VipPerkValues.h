#pragma once

#include "game/types/Stats.h"

#include <optional>

/// What each VIP perk stat is worth at a perk level: nothing at level 0, and its last value beyond the table.
namespace Balance::GDStuff {

/// Empty for a stat that belongs to no perk.
std::optional<double> TryGetVipPerkValueByLevel(StatType statType, int level);

double GetVipLifeStealByLevel(int level);
double GetVipLifeStealCapByLevel(int level);
double GetVipBloodMagicPercentByLevel(int level);
double GetVipBloodMagicCapByLevel(int level);
double GetVipMeditationRegenMultiplierByLevel(int level);
double GetVipSoulHarvestPercentByLevel(int level);
double GetVipSoulHarvestCapByLevel(int level);
double GetVipOverHealShieldPercentByLevel(int level);
double GetVipOverHealShieldCapByLevel(int level);
double GetVipDaggerPercentByLevel(int level);
double GetVipDaggerCapByLevel(int level);
double GetVipLightningPercentByLevel(int level);
double GetVipLightningStrikeChanceByLevel(int level);
double GetVipLightningStrikeDamageByLevel(int level);
double GetVipBerserkHpThresholdByLevel(int level);
double GetVipBerserkAttackSpeedBonusByLevel(int level);
double GetVipBerserkDurationSecondsByLevel(int level);
double GetVipTotemChanceByLevel(int level);
double GetVipTotemDamagePercentByLevel(int level);
double GetVipTotemDamageCapByLevel(int level);
double GetVipFlashChanceByLevel(int level);
double GetVipFlashDamagePercentByLevel(int level);
double GetVipFlashDamageCapByLevel(int level);
double GetVipRebirthCooldownByLevel(int level);
double GetVipRebirthHpPercentByLevel(int level);
double GetVipRebirthChanceByLevel(int level);

double GetPrimordialHungerMaxHealthPerKill(int level);

} // namespace Balance::GDStuff
