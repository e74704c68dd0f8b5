#pragma once

#include "game/balance/vip/VipBenefits.h"

#include <memory>

class StatModifier;

/// The VIP benefits as they apply to the running game.
namespace Balance::GDStuff {

/// At the player's own level; empty without VIP.
std::optional<VandrelConfig> TryGetVandrelInfo();
/// Rolls the player's chance for one gain: what to multiply it by, or 1.
int RollVandrelMultiplier();

/// Puts the level's cashback on the hero's stat. The caller keeps the modifier, which the first call makes.
void ApplyVipCashbackStat(int vipLevel, std::shared_ptr<StatModifier>& cashbackModifier);

} // namespace Balance::GDStuff
