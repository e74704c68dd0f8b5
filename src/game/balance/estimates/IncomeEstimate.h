#pragma once

#include "engine/base/OrderedMap.h"
#include "game/types/Price.h"
#include "game/types/Stats.h"

#include <vector>

/// What the player earns a minute in the ages, and the rewards that are worth some minutes of it.
/// Estimates read the saved mines and the income records of the location's DataManager.
namespace Balance::GDStuff {

/// What the world and the hero contribute to the income.
struct IncomeSources {
    /// What each cleared obstacle yields a minute.
    std::vector<Price> clearedObstacles;
    /// The current values of the hero's income stats; one that is left out counts as 1.
    OrderedMap<StatType, double> incomeStats;
    /// The food that a minute of fighting brings.
    double farmedPerMinute = 0;
};

/// Those of the running location.
IncomeSources CurrentIncomeSources();

/// Never below the best since the last prestige, a record that this raises. Throws for a currency without a record.
double GetObstacleResourcesIncomeByNMinute(Currency currency, int minutes,
                                           const IncomeSources& sources = CurrentIncomeSources());
/// Whether the player earns the currency at all; false for one without a record.
bool isAvailable(Currency currency, const IncomeSources& sources = CurrentIncomeSources());

bool IsAnyObstacleWithRes(Currency currency, const IncomeSources& sources = CurrentIncomeSources());
/// Food, then the chest currencies that a cleared obstacle yields.
std::vector<Currency> GetOpenedDailyRewardCurrencies(const IncomeSources& sources = CurrentIncomeSources());
/// A random one of those.
Currency GetAnyOpenedResource(const IncomeSources& sources = CurrentIncomeSources());

/// Draws the contents of the daily VIP chest; nothing without VIP.
std::vector<Price> GetDailyRewards(int vipLevel, const IncomeSources& sources = CurrentIncomeSources());
/// What one rewarded advertisement pays.
double GetRewardedResourceValue(Currency currency, const IncomeSources& sources = CurrentIncomeSources());

} // namespace Balance::GDStuff
