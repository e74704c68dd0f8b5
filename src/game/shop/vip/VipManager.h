#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Singleton.h"
#include "game/shop/vip/VipBalance.h"
#include "game/shop/vip/VipConfig.h"

#include <array>

/// The loyalty track that purchases feed: experience, level, the two chests' cooldowns and the perks.
/// A prestige keeps all but the perks' levels.
class VipManager : public Component, public Singleton<VipManager> {
public:
    static constexpr std::array ChestTypes{VipChestType::Regular, VipChestType::Perks};
    static constexpr const char* VIP_PERKS_LEVEL_ = "VIP_PERKS_LEVEL_";

    static void Describe(Fields<VipManager>& fields);

    /// 0 is no VIP.
    int CurrentLevel() const { return currentLevel.Value(); }
    /// The total, as the thresholds are.
    double CurrentExp() const { return currentExp.Value(); }
    static int MaxLevel() { return VipBalance::GetMaxLevel(); }
    bool AtMaxLevel() const { return CurrentLevel() == MaxLevel(); }
    double ExpToNextLevel() const { return GetExpToLevel(Math::Truncate(CurrentLevel() + 1.0)); }
    static double GetExpToLevel(int level) { return VipBalance::GetExpToLevel(level); }
    /// The game calls this through the VipPopup.
    void AddExp(double amount, const std::string& source);

    /// Starts the cooldown; granting the rewards and minding the level and a running cooldown are up to the caller.
    /// A chest that holds nothing at this level is not claimed.
    void ClaimChest(VipChestType type);
    bool ClaimedChestToday(VipChestType type) const { return GetChestCooldownRemaining(type) > 0; }
    /// In seconds.
    double GetChestCooldownRemaining(VipChestType type) const;
    int GetMinimalLevelForChest(VipChestType type) const { return vipConfig->GetMinimalLevelForChest(type); }
    int GetChestCooldownSeconds(VipChestType type) const { return vipConfig->GetChestCooldownSeconds(type); }
    std::optional<VipChestConfig> GetChestConfig(VipChestType type) const { return vipConfig->GetChestConfig(type); }
    /// Each call draws the daily chest anew. Nothing for the perks chest below its first level.
    std::optional<ChestRewards> GetChestRewards(VipChestType type) const;
    static auto GetAllChestRewards(VipChestType type) { return VipBalance::GetAllChestReward(type); }

    static auto GetBenefitsForLevel(int level, bool includePrev) {
        return VipConfig::GetBenefitsForLevel(level, includePrev);
    }

    int LevelForUnlockPerks() const { return vipConfig->levelForUnlockPerks; }
    std::vector<VipBenefitGroup>& GetPerks() { return perks; }
    static int GetPerkLevel(const VipBenefitItem& perk);
    /// Pays in runes. False at the last level, or if the bag has too few.
    bool TryUpgradePerk(VipBenefitItem& perk);

    /// With the amount and the new total.
    Event<double, double> ExpAdded;
    /// Once for each level that is passed.
    Event<int> LevelChanged;
    Event<> ClaimedChest;
    /// The last running cooldown has ended.
    Event<> RewardReady;

private:
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnFrame() override;

    void ProcessLevelUps();
    bool IsAnyChestCoolingDown() const;

    Asset<VipConfig> vipConfig;

    SavedDouble currentExp;
    SavedInt currentLevel;
    std::shared_ptr<StatModifier> vipCashbackModifier;
    /// When each can be claimed again, in Unix seconds; 0 if it never was.
    OrderedMap<VipChestType, SavedLong> chestCooldownTimestamps;
    bool needToCallRewardReady = false;
    /// The asset's, with their saved levels.
    std::vector<VipBenefitGroup> perks;
};
