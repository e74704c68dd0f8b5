#pragma once

#include "engine/base/Enum.h"

#include <variant>

/// The age-mode currencies, kept in the bag. The names are save keys and sprite names.
NAMED_ENUM(Currency, Gold, Gem, Food = 10, Wood, Stone, Copper, Iron, Coal, Oil, Scroll = 20, People = 100, FreePeople,
           Scientists = 110, FreeScientists, VelkarGem1 = 1000, VelkarGem2, VelkarGem3, VelkarGem4, VelkarGem5,
           VelkarGem6, VelkarGem7, Meat = 1011, Firewood, Medallion, SheetMusic, FirewoodViking, Nail, Bandages,
           ReligionCoin, Vip = 777777, Vip_Rune);

/// The hero-mode currencies, kept in the inventory. The numbers are save keys, so new members go at the end.
NAMED_ENUM(KorvCurrencies, UniversalGen2, ScorchCoin, MagnetCoin, ExplosionCoin, BoilCoin, WoodCoin, UniversalGen3,
           LavaCoin, StormCoin, CrystalCoin, IceCoin, BlazeCoin, RollTicket2Gen, RollTicket3Gen, WaterEssence,
           FireEssence, LightningEssence, EarthEssence, WindEssence, BoilEssence, MagnetEssence, ScorchEssence,
           WoodEssence, ExplosionEssence, LavaEssence, StormEssence, CrystalEssence, IceEssence, BlazeEssence, Gem,
           IncubatorBoost, BreederBoost, UniversalGen1, FireCoin, WaterCoin, LightningCoin, EarthCoin, WindCoin,
           RollTicket1Gen, UniversalEssence, PetsCoin, Gold, WaterEmblem, FireEmblem, LightningEmblem, EarthEmblem,
           WindEmblem, BoilEmblem, MagnetEmblem, ScorchEmblem, WoodEmblem, ExplosionEmblem, LavaEmblem, StormEmblem,
           CrystalEmblem, IceEmblem, BlazeEmblem, WaterDoubloon, FireDoubloon, LightningDoubloon, EarthDoubloon,
           WindDoubloon, BoilDoubloon, MagnetDoubloon, ScorchDoubloon, WoodDoubloon, ExplosionDoubloon, LavaDoubloon,
           StormDoubloon, CrystalDoubloon, IceDoubloon, BlazeDoubloon, UniversalGen1Doubloon, UniversalGen2Doubloon);

/// A currency of the bag or of the hero's wallet, or none.
using AnyCurrency = std::variant<std::monostate, Currency, KorvCurrencies>;

/// What a coin exchanger trades.
NAMED_ENUM(CoinParentsType, Gen1CoinsAndGen2UniCoins, Gen1UniCoins);
