/*
 * Gathers live state, namely test variants, boss kills and the hero's gold rate, and hands it to
 * calculations that take it as plain arguments. The coin getters choose between two sets of
 * currencies by one shared test. The advertisement functions build on each other: the minutes come
 * from a test, the gold from the minutes, and both the payout and the offer's chances from that
 * gold. Results can therefore change between two calls with the same arguments.
 */
#include "game/balance/hero/LiveBalance.h"

#include "game/balance/estimates/DPSCalculator.h"
#include "game/balance/estimates/IncomeEstimate.h"
#include "game/balance/hero/BossBalance.h"
#include "game/balance/hero/ElementTables.h"
#include "game/balance/hero/RewardBalance.h"
#include "game/core/abtests/ABTestsManager.h"
#include "game/hero/bosses/EmblemBossManager.h"
#include "game/shop/market/GoblinsMarketWindow.h"
#include "game/types/HumanNumbers.h"

namespace KorvathBalance {
namespace {

// Variant A alone uses the coins of the single elements; every other variant falls to the
// universal ones.
bool HaveElementsOwnCoins() {
    return ABTestsManager::GetTestVariant(ABTestsKeys::ElementalCoins) == ABTestsVariants::A;
}

} // namespace

KorvCurrencies GetElementCoin(ElementType elementType) {
    return HaveElementsOwnCoins() ? elementsCoins.At(elementType) : GetUniversal(elementType);
}

KorvCurrencies GetElementDoubloon(ElementType elementType) {
    return HaveElementsOwnCoins() ? elementsDoubloons.At(elementType) : GetUniversalDoubloon(elementType);
}

KorvCurrencies GetEquipmentItemPriceCurrency(KorvathItemType, ItemRarity, ElementType elementType) {
    return GetElementCoin(elementType);
}

bool IsAnyObstacleWithRes(Currency currency) {
    return Balance::GDStuff::IsAnyObstacleWithRes(currency);
}

// Elements whose boss has not been killed are left out of the map instead of being entered with 0.
// The overload with the map does the actual sum.
double GetDoubloonsIncomeByNMinute(KorvCurrencies currency, int minutes) {
    OrderedMap<ElementType, int> defeatedBosses;
    for (const ElementType element : allElementTypeList)
        if (GoblinsMarketWindow::IsBossKilled(element))
            defeatedBosses.Set(element, EmblemBossManager::Instance()->GetDefeatedEmblemBossAmount(element));
    return GetDoubloonsIncomeByNMinute(currency, minutes, defeatedBosses);
}

double GetRewardedResourceValue(Currency currency) {
    // Read once, so that gold and doubloons cover the same span of minutes.
    const int minutes = GetRewardedMinutes();
    return GetRewardedResourceValue(currency, GetRewardedGoldAmount(minutes),
                                    GetDoubloonsIncomeByNMinute(KorvCurrencies::UniversalGen1Doubloon, minutes));
}

int GetRewardedMinutes() {
    switch (ABTestsManager::GetTestVariant(ABTestsKeys::RewardedAdValue)) {
    case ABTestsVariants::B: return 7;
    case ABTestsVariants::C: return 10;
    default: return 5;
    }
}

double GetRewardedGoldAmount(int minutes) {
    return DPSCalculator::Instance()->GetNMinutGPS(minutes);
}

std::vector<std::pair<double, float>> GetRewardedGoldChances() {
    const double gold = GetRewardedGoldAmount(GetRewardedMinutes());
    // Written as a negation so that a NaN also ends here. The caller has to be ready for an empty
    // list.
    if (!(gold > 0))
        return {};
    std::vector<std::pair<double, float>> chances;
    // The first entry names the pair type, and the bare braces after it take that type. The
    // chances add up to 1, and 100 gold becomes 100, 200, 300 or 500 before MakeNatural.
    for (const auto& [times, chance] : {std::pair(1.0, 0.5f), {2.0, 0.3f}, {3.0, 0.15f}, {5.0, 0.05f}})
        chances.emplace_back(Balance::GDStuff::HumanNumbers::MakeNatural(gold * times), chance);
    return chances;
}

} // namespace KorvathBalance
