/*
 * Copies reward trees in both directions by recursion, one template instance for each level of the
 * wire format. The game's Reward nests in itself without limit, while each wire level is a
 * separate type, so the recursion ends at compile time.
 */
#pragma once

#include "engine/base/Log.h"
#include "game/services/backend/BackendRecords.h"
#include "game/types/RewardTree.h"

/// Converts between the game's reward trees and those on the wire.
namespace Vandrel::Backend::RewardItemMapper {

template <int Level>
std::vector<Reward> ToRewards(const std::vector<BackendApi::RewardItemAt<Level>>& items) {
    std::vector<Reward> rewards;
    for (const auto& item : items) {
        rewards.push_back({.sku = item.sku, .quantity = item.quantity});
        // Has to be `if constexpr`: the deepest wire type has no nestedItems, and a plain `if`
        // would not compile for it.
        if constexpr (Level < BackendApi::deepestRewardLevel)
            rewards.back().nestedItems = ToRewards(item.nestedItems);
    }
    return rewards;
}

/// What lies deeper than the wire allows is dropped, with an error.
template <int Level = 1>
std::vector<BackendApi::RewardItemAt<Level>> ToRewardItems(const std::vector<Reward>& rewards) {
    std::vector<BackendApi::RewardItemAt<Level>> items;
    for (const Reward& reward : rewards) {
        items.push_back({.sku = reward.sku, .quantity = reward.quantity});
        // Level is passed by hand because the argument has the same type at each depth. In a chain
        // of six rewards the sixth is lost, and the error names the fifth.
        if constexpr (Level < BackendApi::deepestRewardLevel)
            items.back().nestedItems = ToRewardItems<Level + 1>(reward.nestedItems);
        else if (!reward.nestedItems.empty())
            Log::Error(
                "[RewardItemMapper] Reward '{}' is nested deeper than 5 levels; items beyond level 5 are dropped.",
                reward.sku);
    }
    return items;
}

} // namespace Vandrel::Backend::RewardItemMapper
