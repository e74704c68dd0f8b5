#pragma once

#include "engine/base/Global.h"
#include "game/types/Price.h"
#include "game/types/Shop.h"

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

class IReward;

using ChestRewards = std::vector<std::shared_ptr<IReward>>;

/// What a chest holds at one VIP level.
struct ChestRewardDefinition {
    int level = 1;
    ChestRewards rewards;
};

/// The VIP thresholds, the experience that each store product brings, and the chests' fixed tables.
namespace VipBalance {

/// The total experience at which a level, from 1 on, is reached. It goes on growing past the last level.
double GetExpToLevel(int level);
int GetMaxLevel();
/// 0 for a product that brings none.
double GetExpForIap(std::string_view productId);

/// Nothing for a level without a row.
std::optional<ChestRewards> GetChestRewards(VipChestType type, int level);
std::vector<ChestRewardDefinition> GetAllChestReward(VipChestType type);

Price GetPerkUpgradePrice(int currentLevel);

} // namespace VipBalance

namespace VipConsoleVars {

/// For developers: seconds that the VIP chests and the daily cashback add to the time.
inline Global<int> ChestCooldownTimeOffset;
inline constexpr std::string_view chestCooldownTimeOffsetName = "vip_chest_time_offset";

inline int ChestCooldownTimeOffsetSeconds() {
    return *ChestCooldownTimeOffset;
}

} // namespace VipConsoleVars
