#pragma once

#include "game/types/Currencies.h"
#include "game/types/Elements.h"
#include "game/types/Items.h"

#include <utility>
#include <vector>

/// Where hero mode trades one currency for another or hands out a random amount.
namespace KorvathBalance {

/// What an exchanger can roll, each with its weight.
using CurrencyChances = std::vector<std::pair<KorvCurrencies, float>>;
using MultiplierChances = std::vector<std::pair<float, float>>;

extern const CurrencyChances gen1urrenciesChances, gen2CurrenciesChances, gen3CurrenciesChances;
extern const MultiplierChances gen2MultipliersChances, gen3MultipliersChances;
/// One roll before its multiplier.
inline constexpr double Gen2CurrencyBaseValue = 1;
inline constexpr double Gen3CurrencyBaseValue = 1;

/// The price of a roll after so many paid in Gold. In the end it is out of anybody's reach.
double GetGen2CurrencyGoldCost(int attemptsCount);
double GetGen3CurrencyGoldCost(int attemptsCount);
constexpr double GetGen2CurrencyTicketsCost(int /*attemptsCount*/) {
    return 1;
}
constexpr double GetGen3CurrencyTicketsCost(int /*attemptsCount*/) {
    return 1;
}
/// The coins of each parent element that buy one coin of their combination.
constexpr int ExchangerDoublePrice() {
    return 2;
}

/// In doubloons. Dismantling pays the same.
double GetGoblinMarketItemLotPrice(KorvathItemType type, ItemRarity rarity, ElementType element);
double GetGoblinMarketElementyLotPrice(ItemRarity rarity, ElementType element);
double GetGoblinMarketElementyLotPrice(PolyhedronTier tier, ElementType element);
/// The emblem that opens the lots, and how many of it.
constexpr std::pair<KorvCurrencies, float> GetGoblinMarketElementyLotEmblemLock() {
    return {KorvCurrencies::FireEmblem, 1};
}
constexpr std::pair<KorvCurrencies, float> GetGoblinMarketItemLotEmblemLock() {
    return {KorvCurrencies::WaterEmblem, 7};
}

/// Random.
int GetDailyRewardAmount();
/// In the potion's essence.
constexpr int PotionCostPerMinute() {
    return 100;
}

/// What an advertisement pays, given what the hero would earn in the minutes that it is worth.
double GetRewardedResourceValue(Currency currency, double goldIncome, double doubloonsIncome);
constexpr double GetRewardedGen1Amount() {
    return 10;
}
constexpr double GetRewardedGen2Amount() {
    return 10;
}
constexpr double GetRewardedGen3Amount() {
    return 10;
}

/// A random amount of essence that grows with the wait.
float CalculateValue(float secondsSinceLastKill);
/// The same as a whole number, and at least 5.
int TryDropEssence(float secFromLastDrop);
float CreepyFunc(float x);
float GetEVNeededToGuaranteed(int genNumber);

} // namespace KorvathBalance
