#pragma once

#include "game/types/Currencies.h"
#include "game/types/Elements.h"
#include "game/types/Items.h"

/// The damage of elementies and what their levels cost.
namespace KorvathBalance {

/// Per second. Each tier from B on triples it and each level adds 5 %; tier A does not grow.
double GetBaseElementieDamage(PolyhedronTier tier, int level, ElementType elementType);
/// The same; rings act elsewhere.
double CalculateDamageByTierAndElement(PolyhedronTier tier, ElementType elementType, int level,
                                       bool withoutRing = false);

/// The Gold it takes to reach `level` from the one before.
double GetElementieLevelUpCost(PolyhedronTier tier, int level);
/// Only the lowest tier has a cap.
int GetMaxElementyLevel(ItemRarity rarity);
int GetMaxElementyLevel(PolyhedronTier tier);

double GetElementyPrice(ItemRarity rarity, int level, ElementType elementType);
KorvCurrencies GetElementyPriceCurrency(ItemRarity rarity, ElementType elementType);

double PowerCoefByPrestige(int prestige);

/// The factor of damage against the element that this one counters.
constexpr float GetCounterDamageBoost(ElementType) {
    return 1.5f;
}
constexpr double GetPowerByElementType(ElementType) {
    return 1.5;
}
constexpr double GetSecondGenBonusPower(int n) {
    return 0.15 * n;
}
constexpr double GetThirdGenBonusPower(int n) {
    return 0.5 * n;
}
constexpr float BonusCoefBy1Element() {
    return 0.1f;
}
constexpr int MaxTier() {
    return static_cast<int>(PolyhedronTier::Z);
}
constexpr int TiersRange() {
    return 2;
}

} // namespace KorvathBalance
