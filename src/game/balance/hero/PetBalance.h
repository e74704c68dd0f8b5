#pragma once

#include "game/types/Pets.h"
#include "game/types/Stats.h"

#include <string>
#include <vector>

/// Pets: their perks, stats and growth, and the prices around them.
namespace KorvathBalance {

/// Perk values; 0 for a rarity that does not exist.
float GetFirePetAttackBoost(PetRarity rarity);
float GetFirePetMantleShare(PetRarity rarity);
int GetWaterPetRegen(PetRarity rarity);
int GetWaterPetShieldRegenBoost(PetRarity rarity);
float GetEarthPetGoldIncome(PetRarity rarity);
double GetEarthPetGoldFromMobsBoost(PetRarity rarity);
float GetLightningPetCritChanceBoost(PetRarity rarity);
float GetLightningPetCritDamageBoost(PetRarity rarity);
double GetLightningPetAdditionalStrikeAmount(PetRarity rarity);
float GetWindPetElementieAttackBoostPercent(PetRarity rarity);
double GetWindPetSurgePercent(PetRarity rarity);

/// Puts a base element's perk values into its two description lines. Other perks keep their lines as they are.
std::vector<std::string> FillPetDescriptionBullets(PetPerk perkType, PetRarity rarity,
                                                   const std::vector<std::string>& rawBullets);

/// The random rank of one stat of a new pet.
PetRank GenerateRankBasedOnRarity(PetRarity rarity);
/// A random rarity up to `maxRarity`.
PetRarity GetPetRarityByMaxOpenedRarity(PetRarity maxRarity);

/// The essence it takes to reach `level`.
double GetPetStatLVLUPCost(int level, PetRank rank);
/// Throws for a rank outside A to F.
int GetBaseCost(PetRank rank);
/// In percent of the hero's stat.
double GetPetStatValue(StatType statType, int level);
/// Per level.
int GetPetExperienceNeededByRank(PetRank rank);
int GetPetPowerBonusPercent(int level);
int GetPetStarsPowerBonus(int starsAmount);

constexpr PetRank PetStatMaxRank() {
    return PetRank::F;
}
constexpr bool IsGrowAvailable(PetRarity rarity) {
    return rarity >= PetRarity::Rare;
}
constexpr int PetsSlotsDefaultAmount() {
    return 3;
}
/// More than a player can pay for; a saved count beyond it is a damaged save.
constexpr int PetsSlotsMostAmount() {
    return 60;
}
constexpr int PetballChargesAmount() {
    return 3;
}
constexpr double PetballChargePrice() {
    return 15;
}

/// These are in PetsCoin.
double GetPetDisenchantPetsCoinBonus(PetRarity rarity);
double GetPetBreedPrice(PetRarity leftRarity, PetRarity rightRarity);
/// The next slot of a player who has `count`.
double PetSlotPrice(int count);
constexpr double GetPetStatGrowPrice(PetRank, int /*level*/) {
    return 10;
}

} // namespace KorvathBalance
