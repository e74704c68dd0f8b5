#pragma once

#include "game/types/Price.h"
#include "game/types/Stats.h"

/// The level curves of the hero's stats. A stat without a curve keeps its base value and its base price.
namespace Balance::Stats {

double GetValueByLevel(StatType statType, double baseValue, int level);

/// The price of reaching `level`. Beyond a stat's last level it is out of anyone's reach.
Price GetPriceByLevel(StatType statType, const Price& basePrice, int level, StatForm statForm);

} // namespace Balance::Stats
