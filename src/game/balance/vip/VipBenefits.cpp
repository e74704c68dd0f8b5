/*
 * Answers what a VIP level gives, from tables with one value for each level, and builds the list
 * of benefits by level. The lookups share one clamped reader, and the list calls the same lookups
 * for its numbers, so a changed table value shows up in both. Callers that must tell a player
 * without VIP apart need the functions that test the level before they read.
 */
#include "game/balance/vip/VipBenefits.h"

#include <fmt/core.h>

#include <algorithm>
#include <array>

namespace Balance::GDStuff {
namespace {

constexpr int topLevel = 10;

// An initialiser that is too short still compiles and leaves zeros at the high levels, so a new
// top level needs a value in each table.
template <class Value>
using ByVipLevel = std::array<Value, topLevel>;

// The Vandrel chance dips at levels 5 and 8, where its multiplier rises.
// clang-format off
//                                                          VIP level   1   2   3   4     5    6     7    8    9   10
constexpr ByVipLevel<float>  vandrelChanceByLevel                   = { 5, 10, 15, 20, 12.5,  15, 17.5,  13,  15,  17};
// The average payout rises even where the chance dips: level 4 gives 1 + 0.20 * 1 = 1.20 and level
// 5 gives 1 + 0.125 * 2 = 1.25.
constexpr ByVipLevel<int>    vandrelMultiplierByLevel               = { 2,  2,  2,  2,    3,   3,    3,   4,   4,   4};
constexpr ByVipLevel<double> dailyChestRewardBonusPercentByVipLevel = { 0, 25, 50, 75,  100, 125,  125, 150, 200, 250};
constexpr ByVipLevel<float>  vipCashbackPercentByLevel              = { 0,  0, 10, 10,   15,  15,   15,  20,  20,  20};
constexpr ByVipLevel<double> religionRewardBoostPercentByVipLevel   = { 0,  0,  0,  0,  100, 200,  300, 500, 600, 600};
// clang-format on

template <class Value>
Value AtVipLevel(const ByVipLevel<Value>& table, int level) {
    // Level 0 and below read the first value, and level 11 reads the tenth.
    return table[std::clamp(level, 1, topLevel) - 1];
}

struct Benefit {
    const char* key;
    const char* title;
    // Null for a benefit without numbers, whose description is then left empty.
    std::string (*parameters)(int level) = nullptr;
};

// Level 5 gives "12.5|3".
std::string VandrelParameters(int level) {
    const auto [chancePercent, multiplier] = TryGetVandrelConfig(level);
    return fmt::format("{}|{}", chancePercent, multiplier);
}

template <auto getPercent>
std::string PercentParameter(int level) {
    return fmt::format("{}", getPercent(level));
}

constexpr Benefit vandrel{"Vandrel", "Vandrel", VandrelParameters};
constexpr Benefit chestUnlock{"DailyChestUnlock", "Daily Chest"};
constexpr Benefit chestRewards{"DailyChestRewards", "Daily Chest Rewards",
                               PercentParameter<GetVipDailyChestBonusPercent>};
constexpr Benefit cashback{"DailyCashback", "Daily Cashback", PercentParameter<GetVipCashbackPercent>};
constexpr Benefit religion{"Religion", "Religion"};
constexpr Benefit religionBoost{"ReligionRewardBoost", "Religion Rewards",
                                PercentParameter<GetVipReligionRewardBoostPercent>};
constexpr Benefit island3Zone{"Island3Zone", "Pharaoh's Treasury"};
constexpr Benefit island6Zone{"Island6Zone", "Champion's Treasury"};

// Index 0 is level 1. Level 7 lists no chest rewards, as its bonus is still the 125 of level 6.
const ByVipLevel<std::vector<Benefit>> vipBenefitsTemplate = {{
    /*  1 */ {vandrel, chestUnlock},
    /*  2 */ {vandrel, chestRewards, island3Zone},
    /*  3 */ {vandrel, chestRewards, cashback},
    /*  4 */ {vandrel, chestRewards, religion},
    /*  5 */ {vandrel, chestRewards, cashback, religionBoost},
    /*  6 */ {vandrel, chestRewards, island6Zone, religionBoost},
    /*  7 */ {vandrel, religionBoost},
    /*  8 */ {vandrel, chestRewards, cashback, religionBoost},
    /*  9 */ {vandrel, chestRewards, religionBoost},
    /* 10 */ {vandrel, chestRewards, religionBoost},
}};

} // namespace

std::vector<std::vector<VipBenefitRow>> GetVipBenefitsTemplate() {
    std::vector<std::vector<VipBenefitRow>> levels;
    for (int level = 1; level <= topLevel; ++level) {
        auto& rows = levels.emplace_back();
        for (const Benefit& benefit : vipBenefitsTemplate[level - 1])
            rows.push_back({benefit.key, benefit.title, benefit.parameters ? benefit.parameters(level) : ""});
    }
    return levels;
}

VandrelConfig TryGetVandrelConfig(int level) {
    return {AtVipLevel(vandrelChanceByLevel, level), AtVipLevel(vandrelMultiplierByLevel, level)};
}

// The test has to come first, because the clamped lookup would give level 0 the 5 percent chance
// of level 1.
std::optional<VandrelConfig> TryGetVandrelInfo(int currentVipLevel) {
    return currentVipLevel > 0 ? std::optional(TryGetVandrelConfig(currentVipLevel)) : std::nullopt;
}

double GetVipDailyChestBonusPercent(int vipLevel) {
    return AtVipLevel(dailyChestRewardBonusPercentByVipLevel, vipLevel);
}

// Level 3 has a 50 percent bonus and gives 1.5, while level 1 has none and gives 1.
double GetDailyChestRewardMultiplier(int vipLevel) {
    return vipLevel <= 0 ? 0 : 1 + GetVipDailyChestBonusPercent(vipLevel) / 100;
}

float GetVipCashbackPercent(int vipLevel) {
    return AtVipLevel(vipCashbackPercentByLevel, vipLevel);
}

double GetVipReligionRewardBoostPercent(int vipLevel) {
    return AtVipLevel(religionRewardBoostPercentByVipLevel, vipLevel);
}

} // namespace Balance::GDStuff
