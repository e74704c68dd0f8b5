#pragma once

#include "engine/base/OrderedMap.h"
#include "game/types/Elements.h"

#include <array>
#include <cstdint>
#include <vector>

/// The incubator and the breeder: their prices, and the tier and element of what comes out.
namespace KorvathBalance {

/// The length of every list of tier chances. Its index is the tier; levels and tiers beyond it count as the nearest.
inline constexpr int tierChancesCount = 52;
/// The prestige at which each slot opens.
inline constexpr std::array IncubatorSlotsDistribution{1, 3, 6};
inline constexpr std::array BreederSlotsDistribution{2, 5, 7};

/// The Gold it takes to reach `level`.
double GetIncubatorLevelUpCost(int level);
/// The Gold price of one incubation.
double GetIncubatingPriceByLevel(int level);
double BreedPrice(PolyhedronTier leftTier, PolyhedronTier rightTier);
double ItemMergePrice(int itemRarity);
/// In percent.
float GetPetsAttackIncubatorModifier(int level);

std::vector<float> GetIncubatorTierChancesDistributionByIncubatorLVL(int incubatorLVL);
PolyhedronTier GetIncubatorMinTier(int level);
/// Centred on the parents' mean, and never outside their two tiers.
std::vector<float> GetBreederTierChancesDistributionByParentsTier(int parentOneTier, int parentTwoTier);
void LogDist(const std::vector<float>& chancesDistribution);

/// A random base element, first of all one that the player has none of. The history counts the elementies owned.
ElementType GetElementTypeForIncubator(const OrderedMap<ElementType, int>& dropHistory, int prestige);

int GetIncubatorSlotsByPrestige(int prestige);
int GetBreederSlotsByPrestige(int prestige);
float GetBreedingChanceByGenNumber(int gen, int prestige);
int GetIncubatorNeedExpByLevel(int level);

constexpr double GetIncubatingPriceInBoosts(int /*level*/) {
    return 1;
}
constexpr double GetIncubatorUpgradePriceInBoosts(int /*level*/) {
    return 25;
}
constexpr std::int64_t BreedDuration(int totalBreedingAmount, int /*prestige*/) {
    return totalBreedingAmount > 0 ? 90 : 5;
}
constexpr int GetIncubatorTimer(int /*level*/) {
    return 1;
}
constexpr int DefaultIncubatorTimerSize() {
    return 30;
}

} // namespace KorvathBalance
