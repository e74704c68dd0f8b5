/*
 * Keeps the VIP track's saved experience, level, chest cooldowns and perk levels, and raises the
 * events that windows listen to. OnCreate loads the saved values and OnFirstFrame puts the
 * cashback and the perks on the hero. Experience then drives level-ups, while a claimed chest sets
 * a flag that OnFrame watches until no cooldown runs. An upgraded perk changes the same modifier
 * objects that the hero was given, so nothing has to be added twice.
 */
#include "game/shop/vip/VipManager.h"

#include "engine/base/Time.h"
#include "engine/scene/Register.h"
#include "game/balance/estimates/IncomeEstimate.h"
#include "game/balance/vip/LiveVip.h"
#include "game/balance/vip/VipPerkValues.h"
#include "game/balance/vip/VipPerks.h"
#include "game/core/analytics/Analytics.h"
#include "game/core/tools/Tools.h"
#include "game/economy/bag/Bag.h"
#include "game/economy/rewards/Rewards.h"
#include "game/hero/stats/HeroStats.h"
#include "game/types/StatModifier.h"

namespace GDStuff = Balance::GDStuff;

namespace {

/// In Unix seconds, past 2038 too.
double ChestTime() {
    // The console offset moves the clock for storing and reading alike: raising it by 3600 brings
    // a running cooldown one hour nearer its end.
    return Clock::SecondsBetween(Clock::unixEpoch, Clock::UtcNow()) + VipConsoleVars::ChestCooldownTimeOffsetSeconds();
}

void PutOnHero(VipBenefitUpgrade& upgrade, const std::string& perkKey) {
    upgrade.statModifier = std::make_shared<StatModifier>(upgrade.definition);
    StatModifier& modifier = *upgrade.statModifier;
    modifier.SetProgression([statType = modifier.statType](double baseValue, int level) {
        // Without a value in the balance the bonus grows linearly: a base of 0.5 gives 1.5 at
        // level 3 and nothing at level 0.
        return GDStuff::TryGetVipPerkValueByLevel(statType, level).value_or(level * baseValue);
    });
    upgrade.savedLevel =
        SavedInt(VipManager::VIP_PERKS_LEVEL_ + perkKey + "_StatModifier", 0, Within(0, GDStuff::VipPerkMaxLevel));
    modifier.SetLevel(upgrade.savedLevel.Value());
    HeroStats::OnFoot().AddModifier(upgrade.statModifier);
}

} // namespace

REGISTER_COMPONENT(VipManager) {
    fields.Required("vipConfig", &VipManager::vipConfig);
}

void VipManager::OnCreate() {
    Service<VipManager>::Set(this);
    currentExp = SavedDouble("vip_exp", 0, Within(0, mostOfACurrency)).Persistent();
    currentLevel = SavedInt("vip_level", 0, Within(0, MaxLevel())).Persistent();
    for (const VipChestType type : ChestTypes)
        chestCooldownTimestamps.Set(type, SavedLong("chest_cooldown_" + EnumName(type), 0,
                                                    UnixStamp<std::int64_t>(GetChestCooldownSeconds(type)))
                                              .Persistent());
    // Needs the timestamps loaded above. It picks up a cooldown left from an earlier session; one
    // that ran out in the meantime raises no RewardReady.
    needToCallRewardReady = IsAnyChestCoolingDown();
    // A copy, so that saved levels and modifiers are written here and not into the asset.
    perks = vipConfig->perks;
}

void VipManager::OnFirstFrame() {
    GDStuff::ApplyVipCashbackStat(CurrentLevel(), vipCashbackModifier);
    for (VipBenefitGroup& group : perks)
        for (VipBenefitItem& perk : group.items)
            for (VipBenefitUpgrade& upgrade : perk.upgrades)
                PutOnHero(upgrade, perk.key);
}

void VipManager::OnFrame() {
    // With cooldowns ending at 100 and 200, the event comes at 200, when neither runs.
    if (!needToCallRewardReady || IsAnyChestCoolingDown())
        return;
    // Cleared before the event, so that a handler that claims a chest can set it again.
    needToCallRewardReady = false;
    RewardReady.Raise();
}

void VipManager::AddExp(double amount, const std::string& source) {
    if (amount <= 0)
        return;
    currentExp.Add(amount);
    // Raised before the level-ups, so listeners still read the old level here.
    ExpAdded.Raise(amount, CurrentExp());
    Analytics::SendEvent({"vip_add_exp", {"source_" + source}});
    if (CurrentLevel() < MaxLevel())
        ProcessLevelUps();
}

void VipManager::ProcessLevelUps() {
    // Experience is compared as a total and never spent. With thresholds of 100 and 250, a total
    // of 260 lifts level 0 to 2 and raises LevelChanged with 1, then 2.
    while (std::isfinite(ExpToNextLevel()) && ExpToNextLevel() <= CurrentExp()) {
        currentLevel.Add(1);
        LevelChanged.Raise(CurrentLevel());
        Analytics::SendEvent({"vip_level_up", {fmt::format("level_{}", CurrentLevel())}});
        GDStuff::ApplyVipCashbackStat(CurrentLevel(), vipCashbackModifier);
    }
}

void VipManager::ClaimChest(VipChestType type) {
    if (type == VipChestType::Perks && !GetChestRewards(type))
        return;
    // Claimed at 1,000,000 with a 24-hour cooldown, the chest is ready at 1,086,400. This is
    // stored before ClaimedChest goes out, because listeners ask about the cooldown.
    chestCooldownTimestamps.At(type).SetValue(
        Math::Truncate<std::int64_t>(ChestTime() + GetChestCooldownSeconds(type)));
    needToCallRewardReady = true;
    Analytics::SendEvent({"vip_chest_claimed", {fmt::format("type_{}_level_{}", type, CurrentLevel())}});
    ClaimedChest.Raise();
}

double VipManager::GetChestCooldownRemaining(VipChestType type) const {
    const std::int64_t ready = chestCooldownTimestamps.At(type).Value();
    return ready > 0 ? std::max(static_cast<double>(ready) - ChestTime(), 0.0) : 0;
}

bool VipManager::IsAnyChestCoolingDown() const {
    return std::ranges::any_of(ChestTypes, [this](VipChestType type) { return ClaimedChestToday(type); });
}

std::optional<ChestRewards> VipManager::GetChestRewards(VipChestType type) const {
    if (type != VipChestType::Regular)
        return VipBalance::GetChestRewards(type, std::min(CurrentLevel(), MaxLevel()));
    ChestRewards rewards;
    // This branch returns a list at any level, which is why ClaimChest tests only the perks chest
    // for rewards.
    for (const Price& price : GDStuff::GetDailyRewards(CurrentLevel()))
        rewards.push_back(std::make_shared<CurrencyReward>(price));
    return rewards;
}

int VipManager::GetPerkLevel(const VipBenefitItem& perk) {
    if (perk.upgrades.empty() || !perk.upgrades.front().savedLevel.IsCreated())
        return 0;
    return perk.upgrades.front().savedLevel.Value();
}

bool VipManager::TryUpgradePerk(VipBenefitItem& perk) {
    const int level = GetPerkLevel(perk);
    const Price price = GDStuff::GetVipPerkUpgradePrice(level);
    if (level >= GDStuff::VipPerkMaxLevel || !Bag::Instance()->CanWaste(price))
        return false;
    Bag::Instance()->WastePrice(price);
    for (VipBenefitUpgrade& upgrade : perk.upgrades) {
        // PutOnHero sets the modifier and the saved level together, so a created level also means
        // that the modifier below is there.
        if (!upgrade.savedLevel.IsCreated())
            continue;
        upgrade.savedLevel.Add(1);
        upgrade.statModifier->SetLevel(upgrade.savedLevel.Value());
    }
    Analytics::SendEvent({"vip_perk_upgrade", {fmt::format("key_{}_level_{}", perk.key, GetPerkLevel(perk))}});
    return true;
}
