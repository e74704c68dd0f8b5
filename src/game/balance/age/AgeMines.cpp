/*
 * Answers what a mine earns, holds and costs, from tables indexed by mine level and then by rank.
 * Entry does the lookups and caps the rank, and the public functions choose the table for the
 * currency. Capacity for Wood, Scroll, Copper and Iron is derived from the income tables, so an
 * edit to those incomes changes storage too. The key functions name the saved values; the rest are
 * plain calculations without state.
 */
#include "game/balance/age/AgeMines.h"

#include "engine/base/Math.h"
#include "game/balance/hero/MineBalance.h"
#include "game/core/tools/Tools.h"

#include <algorithm>

namespace Balance::GDStuff {
namespace {

using enum Currency;

using KorvathBalance::MineTable;

// The mines without tables of their own share those of hero mode.
using KorvathBalance::capacityPerMineAndStatLevel;
using KorvathBalance::incomePerMineAndStatLevel;

// The index of the last rank that is read from an income row. Price rows stop one earlier, at 9,
// because the top rank has no next one to buy.
constexpr int topRank = 10;

// clang-format off
// Income per minute at rank                    0    1    2    3    4    5    6    7    8    9   10
const MineTable woodMineIncomes       = {{1, {  0,  20,  40,  60,  80, 100, 120, 140, 160, 180, 200}},
                                         {2, {300, 320, 340, 360, 380, 400, 420, 440, 460, 470, 480, 520}}};
const MineTable copperMineIncomes     = {{1, {  0,   3,   5,   7,   9,  12,  15,  20,  30,  35,  40}}};
const MineTable ironMineIncomes       = {{1, {  0,  40,  50,  60,  70,  80,  90, 100, 110, 115, 120}}};
const MineTable scrollMineIncomesDict = {{1, {  0,  40,  50,  70,  80,  90, 100, 110, 120, 125, 130}}};

// Price of the rank after                            0     1     2     3     4     5     6     7     8     9
const MineTable woodMineUpgradeCostsDict   = {{1, { 100,  150,  300,  400,  500,  600,  800,  900, 1000, 2400}},
                                              {2, {2500, 2600, 2700, 2800, 2900, 3000, 3100, 3200, 3300, 3400}}};
const MineTable copperMineUpgradeCostsDict = {{1, {   1,    5,   10,   15,   20,   40,   45,   90,  225,  250}}};
const MineTable ironMineUpgradeCostsDict   = {{1, { 500,  600,  800,  900, 1000, 1340, 1660, 1700, 1800, 2000}}};
const MineTable scrollMineUpgradeCostsDict = {{1, { 450,  600,  800, 1050, 1350, 1750, 2250, 2950, 3850, 5000}}};
// clang-format on

double Entry(const MineTable& table, int mineLevel, int rank) {
    // The rank is capped only from above: rank 14 reads the entry of rank 10.
    return table.At(mineLevel).at(std::min(rank, topRank));
}

} // namespace

// The four key patterns are part of the save format. Changing one, or how a currency or stat is
// printed, leaves progress saved under the old key unread.
std::string MineLevelKey(Currency currency) {
    return fmt::format("{}minelevel", currency);
}

std::string MineStatRankKey(Currency currency, MineStat stat) {
    return fmt::format("{}minestatrank_{}", currency, stat);
}

std::string MineStorageKey(Currency currency) {
    return fmt::format("{}minestoragevalue", currency);
}

std::string MineStampKey(Currency currency) {
    return fmt::format("{}minelastincometime", currency);
}

int MineMaxLevel(Currency currency) {
    switch (currency) {
    case Food:
    case Copper:
    case Iron:
    case Scroll: return 1;
    case Wood: return 2;
    default: return 5;
    }
}

int MineTopRank() {
    return topRank;
}

// Wood passes its real level, which must be 1 or 2, while the others read row 1 whatever level
// they are given. Wood at level 2 and rank 3 earns 360 a minute; Copper at rank 4 earns 9 at any
// level.
double GetMineIncomePerMinute(int mineLevel, int incomeStatLevel, Currency currency) {
    switch (currency) {
    case Wood: return Entry(woodMineIncomes, mineLevel, incomeStatLevel);
    case Copper: return Entry(copperMineIncomes, 1, incomeStatLevel);
    case Iron: return Entry(ironMineIncomes, 1, incomeStatLevel);
    case Scroll: return Entry(scrollMineIncomesDict, 1, incomeStatLevel);
    default: return Entry(incomePerMineAndStatLevel, 1, incomeStatLevel);
    }
}

// Four mines hold a fixed number of minutes of income, looked up with the capacity rank rather
// than the mine's income rank, so the two upgrades stay independent. Scaling comes before
// rounding: Copper at rank 5 with 115 percent gives 12 * 20 * 1.15 = 276, stored as 280. The
// default branch scales its table value without rounding.
double GetMineCapacity(int mineLevel, int capacityStatLevel, Currency currency, double storekeeperPercent) {
    const double scale = storekeeperPercent / 100;
    const auto minutesOfIncome = [&](int minutes) {
        return Tools::RoundToNearest10(scale
                                       * (GetMineIncomePerMinute(mineLevel, capacityStatLevel, currency) * minutes));
    };
    switch (currency) {
    case Wood:
    case Scroll: return minutesOfIncome(30);
    case Copper:
    case Iron: return minutesOfIncome(20);
    default: return scale * Entry(capacityPerMineAndStatLevel, 1, capacityStatLevel);
    }
}

Price GetMineStatUpgradeCost(int mineLevel, int statLevel, Currency currency) {
    // Price rows end at index 9, so a mine already at the top rank gets the last price again
    // instead of an exception.
    const int rank = std::min(statLevel, topRank - 1);
    switch (currency) {
    // The rank itself is the Wood part: rank 0 adds none, rank 3 adds 3.
    case Food: return Price(Food, Entry(incomePerMineAndStatLevel, 1, rank)) + Price(Wood, rank);
    case Wood: return Price(Wood, Entry(woodMineUpgradeCostsDict, mineLevel, rank));
    case Copper: return Price(Copper, Entry(copperMineUpgradeCostsDict, 1, rank));
    case Iron: return Price(Iron, Entry(ironMineUpgradeCostsDict, 1, rank));
    case Scroll: return Price(Iron, Entry(scrollMineUpgradeCostsDict, 1, rank));
    default: return Price(Food, Entry(incomePerMineAndStatLevel, 1, rank));
    }
}

// A price comes back for a mine's last level as well, so whether it can still go up has to be
// learned from MineMaxLevel.
Price MineUpgradePrice(Currency currency, int mineLevel) {
    if (mineLevel == 1) {
        if (currency == Wood)
            return Price(Gold, 250);
        return Price(Gold, currency == Copper || currency == Iron ? 100'000 : 10'000);
    }
    // Iron at level 2 is priced from its own income: rank 9 reads 115, so the price is 90 * 115 =
    // 10,350 Iron.
    if (currency == Iron)
        return Price(Iron, mineLevel == 2 ? 90 * Math::Round(GetMineIncomePerMinute(2, 9, Iron)) : 1000);
    return currency == Wood && mineLevel == 2 ? Price(Gold, 100'000) : Price(Copper, 100);
}

int GetMineIncomeMaxRank(int mineLevel, Currency currency) {
    // The hero mode function takes the same two arguments in the opposite order.
    return KorvathBalance::GetMineIncomeMaxRank(currency, mineLevel);
}

int GetMineCapacityMaxRank(int mineLevel, Currency currency) {
    return KorvathBalance::GetMineCapacityMaxRank(currency, mineLevel);
}

} // namespace Balance::GDStuff
