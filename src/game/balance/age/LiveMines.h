#pragma once

#include "game/balance/age/AgeMines.h"

/// The age mines as they stand in the running game.
namespace Balance::GDStuff {

/// At the mine's saved level and rank.
double GetSavedMineIncomePerMinute(Currency currency);
/// With the hero's Storekeeper stat as it is now; outside a location, without bonuses.
double GetMineCapacity(int mineLevel, int capacityStatLevel, Currency currency);
/// At the mine's saved level and capacity rank.
double GetSavedMineCapacity(Currency currency);
/// What the mine holds now, as its window would show on opening: the storage last saved and what it has made since,
/// up to its capacity.
double GetSavedMineStorage(Currency currency);

} // namespace Balance::GDStuff
