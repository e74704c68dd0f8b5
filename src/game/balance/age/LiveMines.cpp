#include "game/balance/age/LiveMines.h"

#include "engine/base/Log.h"
#include "game/core/saves/SavedVar.h"
#include "game/hero/stats/HeroStats.h"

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

} // namespace Balance::GDStuff
