#pragma once

#include "engine/base/OrderedMap.h"
#include "game/types/Currencies.h"

#include <vector>

/// The mines of hero mode, the same for every currency; age mines without tables of their own read these too.
/// A mine level outside 1 to 5 throws, and so does a stat level beyond the mine's highest rank.
namespace KorvathBalance {

/// By mine level, then by stat level.
using MineTable = OrderedMap<int, std::vector<int>>;
extern const MineTable incomePerMineAndStatLevel, capacityPerMineAndStatLevel, upgradeCostsPerMineAndStatLevel;

int GetMineIncomePerMinute(Currency mainCurrency, int mineLevel, int incomeStatLevel);
int GetMineCapacity(Currency mainCurrency, int mineLevel, int capacityStatLevel);
/// The price of reaching `statLevel`.
int GetMineStatUpgradeCost(Currency mainCurrency, int mineLevel, int statLevel);
int GetMineIncomeMaxRank(Currency mainCurrency, int mineLevel);
int GetMineCapacityMaxRank(Currency mainCurrency, int mineLevel);

KorvCurrencies GetMineUpgradeCurrencyByLevel(int level);
KorvCurrencies GetLevelUpMineCurrency(int level);
int GetLevelUpMineCurrencyAmount(int level);

} // namespace KorvathBalance
