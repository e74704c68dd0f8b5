/*
 * Applies the VIP tables to the running game: it finds the player's effective level, rolls the
 * multiplier for a gain from it, and keeps one cashback modifier up to date on the hero.
 */
#include "game/balance/vip/LiveVip.h"

#include "engine/base/Random.h"
#include "game/hero/stats/HeroStats.h"
#include "game/shop/vip/MicroVIPManager.h"
#include "game/shop/vip/VipManager.h"
#include "game/types/StatModifier.h"

namespace Balance::GDStuff {

std::optional<VandrelConfig> TryGetVandrelInfo() {
    const int vipLevel = VipManager::Instance() ? VipManager::Instance()->CurrentLevel() : 0;
    // An open micro-VIP haul counts at its own level where that is the better one.
    return TryGetVandrelInfo(std::max(vipLevel, MicroVIPManager::OpenVandrelLevel().value_or(0)));
}

int RollVandrelMultiplier() {
    const auto info = TryGetVandrelInfo();
    // The table holds percent and the roll is compared as a fraction: 12.5 becomes 0.125. Without
    // VIP there is no roll.
    return info && Random::Value() <= info->chancePercent / 100 ? info->multiplier : 1;
}

void ApplyVipCashbackStat(int vipLevel, std::shared_ptr<StatModifier>& cashbackModifier) {
    if (!HeroStats::Instance())
        return;
    const float percent = GetVipCashbackPercent(vipLevel);
    // Reusing the modifier keeps repeated calls from stacking their percentages.
    if (cashbackModifier) {
        cashbackModifier->SetValue(percent);
        return;
    }
    cashbackModifier =
        std::make_shared<StatModifier>(StatType::Cashback, ModifierType::FlatAddAfter, percent, "VipCashback");
    HeroStats::OnFoot().AddModifier(cashbackModifier);
}

} // namespace Balance::GDStuff
