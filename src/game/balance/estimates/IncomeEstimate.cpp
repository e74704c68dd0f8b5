/*
 * Estimates what each currency brings per minute and derives the daily chest and advertisement
 * rewards from it. CurrentIncomeSources takes a snapshot of farming, cleared obstacles and income
 * stats, which the other functions receive as an argument, so one snapshot can serve many
 * questions. Mine income and DataManager are still consulted live at each call. Rewards that scale
 * with income all pass through GetObstacleResourcesIncomeByNMinute.
 */
#include "game/balance/estimates/IncomeEstimate.h"

#include "engine/base/Random.h"
#include "game/balance/age/CurrencyLists.h"
#include "game/balance/age/LiveMines.h"
#include "game/balance/estimates/DPSCalculator.h"
#include "game/balance/vip/VipBenefits.h"
#include "game/core/DataManager.h"
#include "game/core/tools/Tools.h"
#include "game/hero/spawners/EnemySpawner.h"
#include "game/hero/stats/HeroStats.h"

#include <algorithm>

namespace Balance::GDStuff {
namespace {

using enum Currency;

constexpr int chestDraws = 3;
constexpr int chestMinutes = 20;
constexpr int firstVipLevelWithScrolls = 7;

constexpr int advertisementMinutes = 7;
constexpr double advertisementMinimum = 2;
constexpr double advertisementGems = 3;

bool HasMine(Currency currency) {
    return currency == Iron || currency == Wood || currency == Copper || currency == Scroll;
}

double IncomePerMinute(Currency currency, const IncomeSources& sources) {
    double sum = 0;
    for (const Price& yield : sources.clearedObstacles)
        sum += yield.values.GetOr(currency, 0);
    if (currency == Food)
        sum += sources.farmedPerMinute;
    if (HasMine(currency))
        sum += GetSavedMineIncomePerMinute(currency);

    const StatType stat = GetIncomeStat(currency);
    // BonusPowerCoef marks a currency without an income stat, whose sum stays as it is. Otherwise
    // the stat multiplies every source: obstacles giving 3 and 5 and a mine giving 4 make 18 at a
    // stat of 1.5.
    return stat == StatType::BonusPowerCoef ? sum : sources.incomeStats.GetOr(stat, 1) * sum;
}

Currency TakeRandom(std::vector<Currency>& pool) {
    // The pool must not be empty, as the drawn entry is read and erased. Erasing it keeps that
    // entry out of later draws.
    const auto drawn = pool.begin() + Random::Range(0, static_cast<int>(pool.size()));
    const Currency currency = *drawn;
    pool.erase(drawn);
    return currency;
}

} // namespace

IncomeSources CurrentIncomeSources() {
    IncomeSources sources{.farmedPerMinute = DPSCalculator::Instance()->GetNMinutGPS(1)};
    for (const auto& obstacle : *EnemySpawner::KilledObstacles)
        sources.clearedObstacles.push_back(obstacle->incomePerMin);
    // Skips the same marker that IncomePerMinute tests for, so only real income stats are stored.
    for (const Currency currency : EnumValues<Currency>())
        if (const StatType stat = GetIncomeStat(currency); stat != StatType::BonusPowerCoef)
            sources.incomeStats.Set(stat, HeroStats::OnFoot()[stat].GetValueByCurrentLevel());
    return sources;
}

double GetObstacleResourcesIncomeByNMinute(Currency currency, int minutes, const IncomeSources& sources) {
    // DataManager is given the rate for one minute, and its answer is multiplied afterwards, so
    // the rate passed in does not depend on `minutes`.
    return DataManager::Instance()->GetResIncomeBy1Min(currency, IncomePerMinute(currency, sources)) * minutes;
}

bool isAvailable(Currency currency, const IncomeSources& sources) {
    return DataManager::Instance()->HasIncomeRecord(currency)
           && GetObstacleResourcesIncomeByNMinute(currency, 1, sources) > 0;
}

bool IsAnyObstacleWithRes(Currency currency, const IncomeSources& sources) {
    return std::ranges::any_of(sources.clearedObstacles, [&](const Price& yield) { return yield.Contains(currency); });
}

std::vector<Currency> GetOpenedDailyRewardCurrencies(const IncomeSources& sources) {
    std::vector<Currency> opened;
    // Food needs no cleared obstacle, because farming yields it too.
    for (const Currency currency : dailyRewardCurrencies)
        if (currency == Food || IsAnyObstacleWithRes(currency, sources))
            opened.push_back(currency);
    return opened;
}

Currency GetAnyOpenedResource(const IncomeSources& sources) {
    std::vector<Currency> opened = GetOpenedDailyRewardCurrencies(sources);
    return TakeRandom(opened);
}

std::vector<Price> GetDailyRewards(int vipLevel, const IncomeSources& sources) {
    const double multiplier = GetDailyChestRewardMultiplier(vipLevel);
    if (multiplier <= 0)
        return {};

    std::vector<Price> rewards;
    const auto add = [&](Currency currency) {
        rewards.emplace_back(currency,
                             multiplier * GetObstacleResourcesIncomeByNMinute(currency, chestMinutes, sources));
    };
    const bool alwaysHoldsScrolls = vipLevel >= firstVipLevelWithScrolls;
    std::vector<Currency> pool = GetOpenedDailyRewardCurrencies(sources);
    // Scrolls leave the draw because they are added for certain below; otherwise a chest could
    // list them twice. Level 7 thus gets up to four rewards and level 6 up to three.
    if (alwaysHoldsScrolls)
        std::erase(pool, Scroll);
    // Ends early when fewer currencies are open than there are draws.
    for (int draw = 0; draw < chestDraws && !pool.empty(); ++draw)
        add(TakeRandom(pool));
    if (alwaysHoldsScrolls)
        add(Scroll);
    return rewards;
}

double GetRewardedResourceValue(Currency currency, const IncomeSources& sources) {
    // A lambda, so that gems and the default case return without computing any income.
    const auto income = [&] { return GetObstacleResourcesIncomeByNMinute(currency, advertisementMinutes, sources); };
    switch (currency) {
    case Gold:
    case Wood:
    case Stone:
    case Copper:
    case Iron:
    case Coal:
    // A seven-minute income of 1.4 is raised to 2, so even a material that earns nothing yet gives
    // a reward. Food has no such minimum.
    case Oil: return std::max(income(), advertisementMinimum);
    case Food: return Tools::RoundToNearest10(income());
    case Gem: return advertisementGems;
    default: return 1;
    }
}

} // namespace Balance::GDStuff
