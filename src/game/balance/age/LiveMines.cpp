/*
 * Turns a mine's saved level, ranks, storage and time stamp into its present income, capacity and
 * contents. Each saved value is peeked with a default and a permitted range, and the formulas
 * themselves are the ones declared with the age mines. The storage estimate builds on the other
 * two: capacity bounds it, and income fills the time since the stamp.
 */
#include "game/balance/age/LiveMines.h"

#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "game/core/saves/SavedVar.h"
#include "game/hero/stats/HeroStats.h"

#include <algorithm>

namespace Balance::GDStuff {

double GetSavedMineIncomePerMinute(Currency currency) {
    // Peeked: a saved variable would register these keys unmarked, and a prestige would erase them.
    const int level = SavedInt::Peek(MineLevelKey(currency), 1, Within(1, MineMaxLevel(currency)));
    const int rank = SavedInt::Peek(MineStatRankKey(currency, MineStat::Income), 0, Within(0, MineTopRank()));
    const double income = GetMineIncomePerMinute(level, rank, currency);
    Log::Info("The {} mine brings {} a minute", currency, income);
    return income;
}

double GetMineCapacity(int mineLevel, int capacityStatLevel, Currency currency) {
    const double percent =
        HeroStats::Instance() ? HeroStats::OnFoot()[StatType::Storekeeper].GetValueByCurrentLevel() : 100;
    return GetMineCapacity(mineLevel, capacityStatLevel, currency, percent);
}

double GetSavedMineCapacity(Currency currency) {
    const int level = SavedInt::Peek(MineLevelKey(currency), 1, Within(1, MineMaxLevel(currency)));
    const int rank = SavedInt::Peek(MineStatRankKey(currency, MineStat::Capacity), 0, Within(0, MineTopRank()));
    // A negative capacity becomes 0, so the range that GetSavedMineStorage builds from it is never
    // inverted.
    return std::max(GetMineCapacity(level, rank, currency), 0.0);
}

double GetSavedMineStorage(Currency currency) {
    const double capacity = GetSavedMineCapacity(currency);
    const double stored = SavedDouble::Peek(MineStorageKey(currency), 0, Within(0.0, capacity));
    const Ticks stamp = SavedLong::Peek(MineStampKey(currency), 0, Stamp(0));
    // A mine never opened has made nothing yet, and a clock set back makes nothing.
    if (stamp == 0)
        return stored;
    const double seconds = std::max(Clock::SecondsBetween(stamp, Clock::UtcNow()), 0.0);
    // Income is per minute but the time is in seconds: 10 stored, 30 a minute and 20 seconds give
    // 20, unless the capacity is lower.
    return std::min(stored + seconds * GetSavedMineIncomePerMinute(currency) / 60, capacity);
}

} // namespace Balance::GDStuff
