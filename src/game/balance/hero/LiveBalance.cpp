#include "game/balance/hero/LiveBalance.h"

#include "game/balance/estimates/DPSCalculator.h"
#include "game/balance/estimates/IncomeEstimate.h"
#include "game/balance/hero/ElementTables.h"
#include "game/core/abtests/ABTestsManager.h"

namespace KorvathBalance {

KorvCurrencies GetElementCoin(ElementType elementType) {
    const bool ownCoins = ABTestsManager::GetTestVariant(ABTestsKeys::ElementalCoins) == ABTestsVariants::A;
    return ownCoins ? elementsCoins.At(elementType) : GetUniversal(elementType);
}

KorvCurrencies GetEquipmentItemPriceCurrency(KorvathItemType, ItemRarity, ElementType elementType) {
    return GetElementCoin(elementType);
}

bool IsAnyObstacleWithRes(Currency currency) {
    return Balance::GDStuff::IsAnyObstacleWithRes(currency);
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

} // namespace KorvathBalance
