#pragma once

#include "game/types/Ages.h"
#include "game/types/Price.h"
#include "game/types/Stats.h"

#include <optional>
#include <string>
#include <string_view>

/// The ten VIP perks: what a level costs, when each opens, and how the perk window words them.
namespace Balance::GDStuff {

inline constexpr int VipPerkMaxLevel = 20;

/// The runes that raise a perk from `currentLevel` to the next one.
Price GetVipPerkUpgradePrice(int currentLevel);

// An unknown key gives the fallback.
std::string GetVipPerkTitle(std::string_view key, std::string_view fallback);
std::string GetVipPerkDescription(std::string_view key, std::string_view fallback);
std::string GetVipPerkLockDescription(std::string_view key, std::string_view fallback);
Age GetVipPerkUnlockAge(std::string_view key, Age fallback);
/// Among the perks of one age, the larger priority is shown first.
int GetVipPerkPriority(std::string_view key, int fallback);

std::string GetVipPerkStatDisplayName(StatType statType);
// No value, unlike an empty text, leaves the choice to the stat's modifier.
std::optional<std::string_view> GetVipPerkStatPrefix(StatType statType);
std::optional<std::string_view> GetVipPerkStatPostfix(StatType statType);
/// Whether the perk window leaves the stat out of a perk's lines.
bool IsVipPerkStatIgnored(StatType statType);

} // namespace Balance::GDStuff
