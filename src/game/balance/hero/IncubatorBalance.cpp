/*
 * Prices incubation and breeding and builds the tier chances for what they produce. Prices all go
 * back to one exponential level cost: an incubation is a tenth of it, and merging or breeding is
 * priced as an incubation at the matching level. Chances are lists of fixed length, zero except
 * for a short run of neighbouring tiers. Inputs are clamped before such a run is placed, because
 * the placing itself checks no bounds.
 */
#include "game/balance/hero/IncubatorBalance.h"

#include "engine/base/Log.h"
#include "engine/base/Math.h"
#include "engine/base/Random.h"
#include "game/balance/hero/ElementTables.h"
#include "game/core/tools/Tools.h"

#include <algorithm>

namespace KorvathBalance {
namespace {

constexpr int highestTier = tierChancesCount - 1;

// The caller must make sure that firstTier plus the number of chances stays within
// tierChancesCount; the copy would otherwise write past the end.
std::vector<float> ChancesFrom(int firstTier, std::initializer_list<float> chances) {
    std::vector<float> all(tierChancesCount);
    std::ranges::copy(chances, all.begin() + firstTier);
    return all;
}

// Counts the thresholds that are at or below the prestige, which needs them in ascending order.
// With 1, 3 and 6, prestige 3 opens two slots and prestige 0 none.
int SlotsOpenAt(const std::array<int, 3>& thresholds, int prestige) {
    return static_cast<int>(std::ranges::upper_bound(thresholds, prestige) - thresholds.begin());
}

} // namespace

double GetIncubatorLevelUpCost(int level) {
    return Tools::RoundToNearest100(2036.9215365 * std::pow(magicNumber, level - 1.0));
}

// The level cost is already rounded to hundreds when it is divided, and the tenth is rounded
// again.
double GetIncubatingPriceByLevel(int level) {
    return Tools::RoundToNearest100(GetIncubatorLevelUpCost(level) / 10);
}

double BreedPrice(PolyhedronTier leftTier, PolyhedronTier rightTier) {
    return ItemMergePrice(static_cast<int>(std::max(leftTier, rightTier)));
}

// Tiers count from 0 and levels from 1, so tier 0 is priced as level 1.
double ItemMergePrice(int itemRarity) {
    return GetIncubatingPriceByLevel(Math::Truncate(itemRarity + 1.0));
}

float GetPetsAttackIncubatorModifier(int level) {
    return static_cast<float>((level - 1.0) * 20);
}

std::vector<float> GetIncubatorTierChancesDistributionByIncubatorLVL(int incubatorLVL) {
    return ChancesFrom(static_cast<int>(GetIncubatorMinTier(incubatorLVL)), {0.9f, 0.1f});
}

// The clamp stops at level 51, which gives tier 50. That leaves tier 51 free for the 0.1 chance
// that the distribution puts one tier above the minimum.
PolyhedronTier GetIncubatorMinTier(int level) {
    return PolyhedronTier(std::clamp(level, 1, highestTier) - 1);
}

std::vector<float> GetBreederTierChancesDistributionByParentsTier(int parentOneTier, int parentTwoTier) {
    const int one = std::clamp(parentOneTier, 0, highestTier);
    const int two = std::clamp(parentTwoTier, 0, highestTier);
    const int gap = std::abs(one - two);
    // Rounds down, so with an odd gap this is the lower of the two central tiers. Parents 2 and 7
    // give 4, and the four chances cover tiers 3 to 6; parents 2 and 8 give 5, with 0.6 on tier 5
    // and the rest on 3, 4, 6 and 7.
    const int middle = (one + two) / 2;
    switch (gap) {
    case 0: return ChancesFrom(middle, {1});
    case 1: return ChancesFrom(middle, {0.5f, 0.5f});
    case 2: return ChancesFrom(middle - 1, {0.25f, 0.5f, 0.25f});
    default:
        return gap % 2 == 1 ? ChancesFrom(middle - 1, {0.15f, 0.35f, 0.35f, 0.15f})
                            : ChancesFrom(middle - 2, {0.05f, 0.15f, 0.6f, 0.15f, 0.05f});
    }
}

void LogDist(const std::vector<float>& chancesDistribution) {
    for (std::size_t tier = 0; tier < chancesDistribution.size(); ++tier)
        Log::Info("{}: {}", tier, chancesDistribution[tier]);
}

ElementType GetElementTypeForIncubator(const OrderedMap<ElementType, int>& dropHistory, int) {
    std::vector<ElementType> missing;
    for (const auto& [element, owned] : dropHistory)
        if (owned == 0 && IsBaseElement(element))
            missing.push_back(element);
    // With no base element listed at 0, as in an empty history, the draw is over all base
    // elements. The index stays valid only if the integer Random::Range leaves out its upper
    // bound.
    const auto& candidates = missing.empty() ? baseElementTypeList : missing;
    return candidates[Random::Range(0, static_cast<int>(candidates.size()))];
}

int GetIncubatorSlotsByPrestige(int prestige) {
    return SlotsOpenAt(IncubatorSlotsDistribution, prestige);
}

int GetBreederSlotsByPrestige(int prestige) {
    return SlotsOpenAt(BreederSlotsDistribution, prestige);
}

float GetBreedingChanceByGenNumber(int gen, int prestige) {
    if (prestige <= 4)
        return 0;
    return gen == 1 || gen == 2 ? 1 : 0.1f;
}

int GetIncubatorNeedExpByLevel(int level) {
    switch (level) {
    case 2: return 1;
    case 3: return 5;
    case 4: return 8;
    default: return 10;
    }
}

} // namespace KorvathBalance
