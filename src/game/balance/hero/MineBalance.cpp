/*
 * Looks up mine income, capacity and upgrade prices in three tables that share one layout: the
 * mine level is the key and the stat level is the index, starting at 0. The highest ranks are
 * derived from the row lengths, so adding a column raises the rank without any other change.
 * Raising the mine itself is priced apart from the tables, by a switch. The currency argument has
 * no influence on any result.
 */
#include "game/balance/hero/MineBalance.h"

namespace KorvathBalance {
namespace {

using enum KorvCurrencies;

// Currency and amount are kept in one place so that the two getters below cannot disagree. Level 5
// takes the default of 200 gems, as does any level not listed.
std::pair<KorvCurrencies, int> LevelUpPrice(int level) {
    switch (level) {
    case 2: return {UniversalGen1, 30};
    case 3: return {WindCoin, 200};
    case 4: return {UniversalGen3, 300};
    default: return {Gem, 200};
    }
}

} // namespace

// clang-format off
const MineTable incomePerMineAndStatLevel{
    {1, {    0,    10,    20,    30,    45,    60,    75,    90,   105,   120,   140}},
    {2, {  210,   230,   250,   270,   290,   315,   340,   365,   390,   415,   445}},
    {3, {  668,   698,   728,   758,   788,   823,   858,   893,   928,   963,  1003}},
    {4, { 1504,  1544,  1584,  1624,  1664,  1704,  1744,  1784,  1824,  1864,  1904}},
    {5, { 2285}},
};

// Each row should be read against the income row of the same mine: at stat level 0, mine 2 holds
// 2100 / 210 = 10 minutes of income.
const MineTable capacityPerMineAndStatLevel{
    {1, {   20,    40,    80,   135,   225,   330,   475,   675,   890,  1020,  1400}},
    {2, { 2100,  2530,  2990,  3510,  4060,  4725,  5440,  6310,  7265,  8125,  8900}},
    {3, {13350, 13950, 14550, 15150, 15750, 16450, 17150, 17850, 18550, 19250, 20050}},
    {4, {30075, 30875, 31675, 32475, 33275, 34175, 34875, 35675, 36475, 37275, 38075}},
    {5, {45690}},
};

// Stat level 0 costs nothing because a mine starts with it. The rows are as long as those of the
// other two tables, so every rank up to the maximum has a price.
const MineTable upgradeCostsPerMineAndStatLevel{
    {1, {    0,    40,    50,    60,    80,   100,   120,   140,   160,   180,   250}},
    {2, {    0,   500,   550,   600,   650,   700,   750,   800,   900,  1150,  1350}},
    {3, {    0,  1500,  1600,  1700,  1800,  1900,  2000,  2100,  2200,  2300,  2400}},
    {4, {    0,  2500,  2600,  2700,  2800,  2900,  3000,  3100,  3200,  3300,  3400}},
    {5, {    0}},
};
// clang-format on

int GetMineIncomePerMinute(Currency, int mineLevel, int incomeStatLevel) {
    // The checked at() turns a negative stat level into a huge index, so that throws as well.
    return incomePerMineAndStatLevel.At(mineLevel).at(incomeStatLevel);
}

int GetMineCapacity(Currency, int mineLevel, int capacityStatLevel) {
    return capacityPerMineAndStatLevel.At(mineLevel).at(capacityStatLevel);
}

int GetMineStatUpgradeCost(Currency, int mineLevel, int statLevel) {
    return upgradeCostsPerMineAndStatLevel.At(mineLevel).at(statLevel);
}

int GetMineIncomeMaxRank(Currency, int mineLevel) {
    // Index 0 is a rank too, hence the minus 1: mines 1 to 4 reach rank 10, and mine 5, with its
    // single entry, stays at 0.
    return static_cast<int>(incomePerMineAndStatLevel.At(mineLevel).size()) - 1;
}

int GetMineCapacityMaxRank(Currency, int mineLevel) {
    return static_cast<int>(capacityPerMineAndStatLevel.At(mineLevel).size()) - 1;
}

KorvCurrencies GetMineUpgradeCurrencyByLevel(int level) {
    constexpr KorvCurrencies cycle[] = {FireEssence, WindEssence, EarthEssence, WaterEssence, LightningEssence};
    // The five essences run twice, so levels 1 and 6 both take FireEssence and level 10 takes
    // LightningEssence. The range check comes first and keeps level - 1 from going negative in the
    // unsigned remainder.
    return level >= 1 && level <= 10 ? cycle[(level - 1) % std::size(cycle)] : BlazeEssence;
}

KorvCurrencies GetLevelUpMineCurrency(int level) {
    return LevelUpPrice(level).first;
}

int GetLevelUpMineCurrencyAmount(int level) {
    return LevelUpPrice(level).second;
}

} // namespace KorvathBalance
