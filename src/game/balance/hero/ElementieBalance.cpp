/*
 * Computes the damage, level costs and prices of elementies from tier or rarity, level and
 * element. The results are closed formulas without state; damage and level cost share one tier
 * factor, while prices follow rarity and are paid in the element's own emblem.
 */
#include "game/balance/hero/ElementieBalance.h"

#include "game/balance/hero/ElementTables.h"

#include <cmath>
#include <limits>

namespace KorvathBalance {
namespace {

double TierFactor(PolyhedronTier tier) {
    // The tier numbered 1 has factor 1, and 2 has factor 3.
    return std::pow(3.0, static_cast<int>(tier) - 1.0);
}

int FirstLevelPrice(ItemRarity rarity) {
    switch (rarity) {
    case ItemRarity::Legendary: return 5;
    case ItemRarity::Epic: return 4;
    case ItemRarity::Rare: return 3;
    default: return 2;
    }
}

} // namespace

double GetBaseElementieDamage(PolyhedronTier tier, int level, ElementType elementType) {
    const double base = IsBaseElement(elementType) ? 50 : 100;
    return tier == PolyhedronTier::A ? base : base * TierFactor(tier) * std::pow(1.05, level - 1.0);
}

double CalculateDamageByTierAndElement(PolyhedronTier tier, ElementType elementType, int level, bool) {
    return GetBaseElementieDamage(tier, level, elementType);
}

double GetElementieLevelUpCost(PolyhedronTier tier, int level) {
    // Level 2 is the first one paid for, hence the offset: it costs 300 times the tier factor, and
    // level 3 costs 345 times.
    return TierFactor(tier) * 300 * std::pow(1.15, level - 2.0);
}

int GetMaxElementyLevel(ItemRarity rarity) {
    return rarity == ItemRarity::Common ? 1 : std::numeric_limits<int>::max();
}

int GetMaxElementyLevel(PolyhedronTier tier) {
    // The cast needs both enums to number their steps alike.
    return GetMaxElementyLevel(static_cast<ItemRarity>(tier));
}

double GetElementyPrice(ItemRarity rarity, int level, ElementType elementType) {
    if (rarity == ItemRarity::Common)
        return 1;
    // The price rises by one every five levels: a Rare second-generation element at level 6 costs
    // (3 + 1) * 2 = 8.
    return (FirstLevelPrice(rarity) + std::trunc((level - 1.0) / 5)) * (IsBaseElement(elementType) ? 1 : 2);
}

KorvCurrencies GetElementyPriceCurrency(ItemRarity, ElementType elementType) {
    return elementsEmblems.At(elementType);
}

double PowerCoefByPrestige(int prestige) {
    // Prestige 1 is neutral; prestige 3 gives 2.25.
    return std::pow(1.5, prestige - 1.0);
}

} // namespace KorvathBalance
