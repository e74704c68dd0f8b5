#pragma once

#include "game/shop/vip/VipBenefitItem.h"

/// From which level a VIP chest can be claimed, and how often.
struct VipChestConfig {
    static void Describe(Fields<VipChestConfig>& fields);

    int CooldownSeconds() const { return cooldownHours * 3600; }

    VipChestType chestType = VipChestType::Regular;
    int minimalLevel = 1;
    int cooldownHours = 24;
};

/// The data asset of the VIP perks and chests. What each level brings comes from the balance.
class VipConfig : public Owner {
public:
    static void Describe(Fields<VipConfig>& fields);

    std::optional<VipChestConfig> GetChestConfig(VipChestType type) const;
    /// A chest without an entry opens at the last level, once a day.
    int GetMinimalLevelForChest(VipChestType type) const;
    int GetChestCooldownSeconds(VipChestType type) const;

    /// With `includePrev`, all that levels 1 to `level` bring: first the new ones, then the improved ones.
    static std::vector<VipBenefitItem> GetBenefitsForLevel(int level, bool includePrev);
    static std::string GetBenefitKey(const VipBenefitItem& item);
    /// The first of each pair of a stat and a kind of modifier.
    static std::vector<VipBenefitUpgrade> CloneUpgradesUnique(const std::vector<VipBenefitUpgrade>& upgrades);

    /// For developers: both report on `benefits` in the log. `--check` runs the first, which says whether all is well.
    bool ValidateBenefits() const;
    void ShowSummary() const;

    int levelForUnlockPerks = 4;
    /// A group for each level.
    std::vector<std::optional<VipBenefitGroup>> benefits;
    std::vector<VipBenefitGroup> perks;
    std::vector<VipChestConfig> chestConfigs;
};
