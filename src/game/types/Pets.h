#pragma once

#include "engine/base/Enum.h"

NAMED_ENUM(PetRarity, Common, Uncommon, Rare, Epic, Legendary);

/// A is the lowest.
NAMED_ENUM(PetRank, A, B, C, D, E, F);

/// One perk for each element, though not in the order of ElementType.
NAMED_ENUM(PetPerk, WaterPerk, FirePerk, LightningPerk, EarthPerk, WindPerk, ScorchPerk, ExplosionPerk, WoodPerk,
           MagnetPerk, BoilPerk, IcePerk, CrystalPerk, LavaPerk, BlazePerk, StormPerk);
