#pragma once

#include "game/types/Currencies.h"
#include "game/types/Elements.h"
#include "game/types/Items.h"

#include <utility>
#include <vector>

/// The few values that depend on the running game and not just on their arguments.
namespace KorvathBalance {

/// The coin that stands for an element: its own, or its generation's universal one under the ElementalCoins test.
KorvCurrencies GetElementCoin(ElementType elementType);
KorvCurrencies GetElementDoubloon(ElementType elementType);
KorvCurrencies GetEquipmentItemPriceCurrency(KorvathItemType korvathItemType, ItemRarity rarity,
                                             ElementType elementType);

/// Whether anything that the player has beaten in this location yields the currency.
bool IsAnyObstacleWithRes(Currency currency);
/// The universal doubloons that the fallen emblem bosses bring in that many minutes.
double GetDoubloonsIncomeByNMinute(KorvCurrencies currency, int minutes);

/// What one advertisement pays.
double GetRewardedResourceValue(Currency currency);
/// How many minutes of income an advertisement is worth.
int GetRewardedMinutes();
/// The gold that the hero farms in that many minutes.
double GetRewardedGoldAmount(int minutes);
/// What the offer after a lost boss fight may pay in hero Gold, with the chances: a multiple of an advertisement's
/// Gold.
std::vector<std::pair<double, float>> GetRewardedGoldChances();

} // namespace KorvathBalance
