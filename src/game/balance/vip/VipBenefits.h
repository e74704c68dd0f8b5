#pragma once

#include <optional>
#include <string>
#include <vector>

/// What each VIP level brings. Lookups clamp the level to 1..10.
namespace Balance::GDStuff {

/// One line in a VIP level's list of benefits.
struct VipBenefitRow {
    std::string key;
    std::string title;
    /// The benefit's numbers: "parameter", "parameter|multiplier" or nothing.
    std::string description;

    bool operator==(const VipBenefitRow&) const = default;
};

/// The chance that a gain is paid several times over.
struct VandrelConfig {
    float chancePercent = 0;
    int multiplier = 1;

    bool operator==(const VandrelConfig&) const = default;
};

/// For VIP levels 1 to 10, the benefits that the level adds or improves.
std::vector<std::vector<VipBenefitRow>> GetVipBenefitsTemplate();

/// Always has an answer, since the level is clamped.
VandrelConfig TryGetVandrelConfig(int level);
/// Empty for a player without VIP.
std::optional<VandrelConfig> TryGetVandrelInfo(int currentVipLevel);

double GetVipDailyChestBonusPercent(int vipLevel);
/// 0 without VIP.
double GetDailyChestRewardMultiplier(int vipLevel);
float GetVipCashbackPercent(int vipLevel);
double GetVipReligionRewardBoostPercent(int vipLevel);

} // namespace Balance::GDStuff
