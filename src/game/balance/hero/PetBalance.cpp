/*
 * Supplies pet perk values, fills them into description lines, rolls rarities and ranks, and
 * computes growth and prices. Perk values are lists indexed by the rarity's number, and the
 * descriptions read them through the same getters, so text and value stay in step. Much of the
 * arithmetic uses the numeric values of PetRarity and PetRank directly, so renumbering or
 * reordering those enums changes prices, chances and perks. Nothing is stored between calls; only
 * the two random functions vary.
 */
#include "game/balance/hero/PetBalance.h"

#include "engine/base/Math.h"
#include "engine/base/Random.h"
#include "engine/base/Strings.h"
#include "game/core/tools/Tools.h"

#include <algorithm>
#include <array>
#include <stdexcept>

namespace KorvathBalance {
namespace {

// Indexed by rarity. The length also sets how many values ByRarity takes, so a new rarity needs an
// entry here and in each perk list.
constexpr float rarityWeights[] = {0.35f, 0.25f, 0.2f, 0.15f, 0.05f};

// T is given explicitly at each call because it cannot be deduced from a braced list. A list that
// is too long does not compile, but one that is too short is filled up with zeros.
template <class T>
T ByRarity(PetRarity rarity, const std::array<T, std::size(rarityWeights)>& commonToLegendary) {
    return IsEnumMember(rarity) ? commonToLegendary[static_cast<int>(rarity)] : 0;
}

// Any amount other than 2 or 3 reads as Triple.
std::string StrikeName(double additionalStrikes) {
    if (additionalStrikes == 3)
        return "Penta";
    return additionalStrikes == 2 ? "Quadra" : "Triple";
}

// Rounding to an integer keeps decimals out of the text; 0.33f * 100 is printed as 33.
std::string Put(std::string_view line, std::string_view placeholder, double value) {
    return Strings::Replace(line, placeholder, std::to_string(Math::RoundToInt(value)));
}

} // namespace

// clang-format off
float  GetFirePetAttackBoost(PetRarity r)                 { return ByRarity<float>(r,  {20, 30, 50, 75, 100}); }
float  GetFirePetMantleShare(PetRarity r)                 { return ByRarity<float>(r,  {0.33f, 0.5f, 0.5f, 0.75f, 0.1f}); }
int    GetWaterPetRegen(PetRarity r)                      { return ByRarity<int>(r,    {3, 6, 6, 12, 15}); }
// A multiple and not a percentage, like the Earth pet's boost of gold from mobs; the description
// multiplies both by 100, so 2 is shown as 200.
int    GetWaterPetShieldRegenBoost(PetRarity r)           { return ByRarity<int>(r,    {2, 2, 3, 4, 5}); }
float  GetEarthPetGoldIncome(PetRarity r)                 { return ByRarity<float>(r,  {10, 10, 20, 30, 40}); }
double GetEarthPetGoldFromMobsBoost(PetRarity r)          { return ByRarity<double>(r, {2, 2.5, 2.5, 2.75, 3}); }
float  GetLightningPetCritChanceBoost(PetRarity r)        { return ByRarity<float>(r,  {5, 10, 10, 10, 10}); }
float  GetLightningPetCritDamageBoost(PetRarity r)        { return ByRarity<float>(r,  {10, 20, 20, 40, 60}); }
double GetLightningPetAdditionalStrikeAmount(PetRarity r) { return ByRarity<double>(r, {1, 1, 2, 2, 3}); }
float  GetWindPetElementieAttackBoostPercent(PetRarity r) { return ByRarity<float>(r,  {20, 30, 30, 40, 50}); }
double GetWindPetSurgePercent(PetRarity r)                { return ByRarity<double>(r, {50, 50, 75, 75, 100}); }
// clang-format on

std::vector<std::string> FillPetDescriptionBullets(PetPerk perkType, PetRarity rarity,
                                                   const std::vector<std::string>& rawBullets) {
    // The checked at() throws when a base element's perk comes with fewer than two lines.
    const auto percentLine = [&](int line, double percent) { return Put(rawBullets.at(line), "{percent}", percent); };
    switch (perkType) {
    case PetPerk::WaterPerk:
        return {Put(rawBullets.at(0), "{regen}", GetWaterPetRegen(rarity)),
                percentLine(1, GetWaterPetShieldRegenBoost(rarity) * 100)};
    case PetPerk::FirePerk:
        return {Put(rawBullets.at(0), "{attack}", GetFirePetAttackBoost(rarity)),
                percentLine(1, GetFirePetMantleShare(rarity) * 100)};
    case PetPerk::LightningPerk: {
        // Both placeholders are in the first line, so the second replacement has to work on the
        // result of the first.
        const std::string withChance = Put(rawBullets.at(0), "{cc_percent}", GetLightningPetCritChanceBoost(rarity));
        return {
            Put(withChance, "{cd_percent}", GetLightningPetCritDamageBoost(rarity)),
            Strings::Replace(rawBullets.at(1), "{amount}", StrikeName(GetLightningPetAdditionalStrikeAmount(rarity)))};
    }
    case PetPerk::EarthPerk:
        return {percentLine(0, GetEarthPetGoldIncome(rarity)),
                percentLine(1, GetEarthPetGoldFromMobsBoost(rarity) * 100)};
    case PetPerk::WindPerk:
        return {percentLine(0, GetWindPetElementieAttackBoostPercent(rarity)),
                percentLine(1, GetWindPetSurgePercent(rarity))};
    default: return rawBullets;
    }
}

PetRank GenerateRankBasedOnRarity(PetRarity rarity) {
    using enum PetRank;
    // One roll decides between three ranks: below 50 the usual one, 50 to 84 the good one, from 85
    // the best.
    const int roll = Random::Range(0, 100);
    const auto pick = [roll](PetRank usual, PetRank good, PetRank best) {
        return roll < 50 ? usual : roll < 85 ? good : best;
    };
    switch (rarity) {
    case PetRarity::Legendary: return pick(B, C, D);
    case PetRarity::Epic: return pick(A, B, C);
    // Passing A twice joins the first two bands, so a Rare pet gets A below 85 and B from there.
    case PetRarity::Rare: return pick(A, A, B);
    default: return A;
    }
}

PetRarity GetPetRarityByMaxOpenedRarity(PetRarity maxRarity) {
    const int highest = static_cast<int>(std::clamp(maxRarity, PetRarity::Common, PetRarity::Legendary));
    // Cutting the weights after the highest rarity keeps anything rarer from being drawn. With
    // highest at 2, the weights 0.35, 0.25 and 0.2 are passed on, and this line does not rescale
    // them to 1.
    return PetRarity(Tools::GetRandomInIntervals(std::span(rarityWeights).first(highest + 1)));
}

double GetPetStatLVLUPCost(int level, PetRank rank) {
    return static_cast<double>(level) * GetBaseCost(rank);
}

// Each step in rank takes 5 off the cost per level. A rank with the value 2 has a base of 40, so
// reaching level 10 costs 400 in GetPetStatLVLUPCost.
int GetBaseCost(PetRank rank) {
    if (!IsEnumMember(rank))
        throw std::out_of_range(fmt::format("Unexpected rank: {}", rank));
    return 50 - 5 * static_cast<int>(rank);
}

double GetPetStatValue(StatType statType, int level) {
    switch (statType) {
    case StatType::Health:
    case StatType::HealthRegeneration: return 0.6f * static_cast<float>(level);
    case StatType::Attack: return level;
    case StatType::GoldIncome: return 0.5 * level;
    default: return 0;
    }
}

// A rank outside the enum counts as 10 here, whereas GetBaseCost throws for it.
int GetPetExperienceNeededByRank(PetRank rank) {
    return IsEnumMember(rank) ? 10 - static_cast<int>(rank) : 10;
}

int GetPetPowerBonusPercent(int level) {
    if (level < 1)
        return 1;
    // On top of 1, the first level gives 5, each tenth 8, each other fifth 3 and the rest 1.
    const int fifths = level / 5;
    // Every tenth level is a fifth one as well, so its 8 is made up of 1 + 2 + 5. Level 10 gives 5
    // + 10 + 2 * 2 + 5 * 1 = 24.
    const int tenths = level / 10;
    return Math::Truncate(5.0 + level + 2.0 * fifths + 5.0 * tenths);
}

int GetPetStarsPowerBonus(int starsAmount) {
    switch (starsAmount) {
    case 1: return 10;
    case 2: return 25;
    case 3: return 50;
    default: return 0;
    }
}

double GetPetDisenchantPetsCoinBonus(PetRarity rarity) {
    return 2.0 * static_cast<int>(rarity) + 2;
}

// The rarer parent alone sets the price, so the order of the two does not matter.
double GetPetBreedPrice(PetRarity leftRarity, PetRarity rightRarity) {
    return GetPetDisenchantPetsCoinBonus(std::max(leftRarity, rightRarity)) + 10;
}

double PetSlotPrice(int count) {
    if (count <= 3)
        return 5;
    // The line starts at 20 for a count of 5 and adds 20 per slot. It would give 0 for 4, which is
    // why that count has its own price.
    return count == 4 ? 10 : 20.0 * count - 80;
}

} // namespace KorvathBalance
