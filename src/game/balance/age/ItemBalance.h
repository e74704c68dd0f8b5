#pragma once

#include "game/types/Ages.h"
#include "game/types/Items.h"
#include "game/types/Price.h"

#include <memory>
#include <vector>

class StatModifier;

/// The equipment of the ages: what an item gives, what its levels cost and how like items merge.
namespace Balance::Items {

/// How many merge steps one merge is worth.
inline constexpr int mergeEffect = 1;

/// New modifiers at level 0. Throws for an age beyond the last one.
std::vector<std::shared_ptr<StatModifier>> GetStats(ItemType type, Age age, ItemSetTag tag);
/// What every percent modifier of an item gives at `level`.
int GetPercent(int level);

/// The price of reaching `level`.
Price GetUpgradePrice(ItemType type, Age age, ItemSetTag tag, int level);

int GetDefaultMaxLevel(ItemType type, Age age, ItemSetTag tag);
/// How many like items one merge consumes.
int GetMergePrice(ItemType type, Age age, ItemSetTag tag, int maxLevel);
/// How much one merge raises the maximum level.
int GetMaxLevelMergeStep(Age age);

} // namespace Balance::Items
