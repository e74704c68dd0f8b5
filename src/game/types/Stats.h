#pragma once

#include "engine/base/Enum.h"

/// The names are save keys, text keys and sprite names; pets save the numbers.
NAMED_ENUM(StatType, Health, Attack, HealthRegeneration, MoveSpeed, CritChance, CritDamage, AttackSpeed,
           CombatHealthRegeneration, CounterDamageMultiply, AttackRadius = 10, BonusPowerCoef = 20, GoldIncome, Defence,
           FoodIncome, WoodIncome, StoneIncome, CopperIncome, IronIncome, ScrollIncome, LifeSteal, CoalIncome,
           OilIncome, LifeStealCap, MeditationRegenMultiplier, SoulHarvestPercent, SoulHarvestCap,
           OverHealShieldPercent, OverHealShieldCap, DaggerPercent, DaggerCap, LightningStrikeChance,
           LightningStrikeDamage, BerserkHpThreshold, BerserkAttackSpeedBonus, TotemChance, TotemDamagePercent,
           TotemDamageCap, FlashChance, FlashDamagePercent, FlashDamageCap, RebirthHpPercent, RebirthCooldown,
           RebirthChance, BloodMagicPercent, BloodMagicCap, GunsAmount = 100, HorseSpeed = 200, Storekeeper = 300,
           Cashback = 400, BerserkDuration = 420, PetsAttack = 440);

/// Percentages add up; flat amounts count before or after them.
NAMED_ENUM(ModifierType, PercentAdd, FlatAddAfter, FlatAddBefore);

/// The form of the hero that a stat belongs to.
NAMED_ENUM(StatForm, Human, Boat);

/// Whether levels of a stat are for sale.
NAMED_ENUM(StatVisibility, Disabled, UpgradeWindow);

/// Which modifiers a value counts: all, none, or the flat ones.
NAMED_ENUM(StatInfoMode, All, UpgradeMenuOnly, OnlyFlat);
