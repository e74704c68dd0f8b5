#pragma once

#include "game/types/Buildings.h"
#include "game/types/Price.h"

#include <string>

/// The mines of the ages. Levels count from 1, and the income and capacity ranks within a level from 0.
/// Only the wood mine's numbers depend on its level. A negative rank or a level without a row throws.
namespace Balance::GDStuff {

// Where the mine windows save their progress, and the income estimate reads it.
std::string MineLevelKey(Currency currency);
std::string MineStatRankKey(Currency currency, MineStat stat);
/// What its storage held when last saved, and when that was (UTC ticks).
std::string MineStorageKey(Currency currency);
std::string MineStampKey(Currency currency);

int MineMaxLevel(Currency currency);
/// The highest income or capacity rank of any level.
int MineTopRank();

double GetMineIncomePerMinute(int mineLevel, int incomeStatLevel, Currency currency);
/// `storekeeperPercent` is the hero's Storekeeper stat, 100 without bonuses.
double GetMineCapacity(int mineLevel, int capacityStatLevel, Currency currency, double storekeeperPercent);

/// The price of the rank after `statLevel`, the same for income and capacity.
Price GetMineStatUpgradeCost(int mineLevel, int statLevel, Currency currency);
/// The price of the level after `mineLevel`.
Price MineUpgradePrice(Currency currency, int mineLevel);

int GetMineIncomeMaxRank(int mineLevel, Currency currency);
int GetMineCapacityMaxRank(int mineLevel, Currency currency);

} // namespace Balance::GDStuff
