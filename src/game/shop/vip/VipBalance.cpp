/*
 * Answers lookups on fixed VIP tables: experience thresholds, the experience of a product, chest
 * contents and perk prices. Reward lists are built anew at each call. GetAllChestReward goes
 * through GetChestRewards level by level, so a level has a row in the full table exactly when the
 * single lookup gives one.
 */
#include "game/shop/vip/VipBalance.h"

#include "engine/base/Console.h"
#include "engine/base/Math.h"
#include "game/economy/rewards/Rewards.h"

#include <array>
#include <span>

namespace VipBalance {
namespace {

constexpr int maxLevel = 10;
// Index 0 belongs to level 1, so level 3 is reached at 200 in total.
constexpr std::array<double, maxLevel> ExpToLevel{20, 80, 200, 350, 600, 1000, 1500, 2500, 5000, 8000};
constexpr double growthPastTable = 1.2;

/// Products whose ids are a prefix and a two-digit number from 01 on.
struct ProductFamily {
    std::string_view prefix;
    std::span<const float> experience;
};

constexpr float gemPackExp[] = {20, 50, 100, 200, 500, 1000};
constexpr float agePackExp[] = {20, 50, 120, 140, 190, 190, 190, 190, 190, 190};
constexpr float greatPackExp[] = {20, 100, 200, 280, 370, 460, 550, 640, 730, 820};
constexpr ProductFamily IapExp[] = {{"gems_pack_", gemPackExp},
                                    {"age_pack_", agePackExp},
                                    {"age_great_pack_", greatPackExp},
                                    {"qin_age_pack_", agePackExp},
                                    {"qin_age_great_pack_", greatPackExp}};
constexpr float noAdsExp = 400;

// Evaluated while compiling, so a table entry above the limit stops the build.
constexpr bool IsWithinTheMostOfAPurchase() {
    for (const ProductFamily& family : IapExp)
        for (const float experience : family.experience)
            if (experience > mostVipExperienceOfAPurchase)
                return false;
    return noAdsExp <= mostVipExperienceOfAPurchase;
}
// A save that owes more for one purchase is damaged.
static_assert(IsWithinTheMostOfAPurchase());

constexpr double regularAmount = 100, regularRunes = 10;
constexpr int firstLevelWithRunes = 6;
constexpr int firstPerksLevel = 4;
// An entry for each level from 4 to 10. The size follows from the two level constants: after
// moving one, too many numbers fail to compile, and too few leave zeros at the end.
constexpr std::array<double, maxLevel - firstPerksLevel + 1> perksRunes{500, 1000, 1500, 2000, 3000, 3500, 5000};

std::shared_ptr<IReward> Reward(Currency currency, double amount) {
    return std::make_shared<CurrencyReward>(Price(currency, amount, true));
}

ChestRewards RegularRewards(int level) {
    ChestRewards rewards;
    for (const Currency currency : {Currency::Food, Currency::Gold, Currency::Bandages})
        rewards.push_back(Reward(currency, regularAmount));
    if (level >= firstLevelWithRunes)
        rewards.push_back(Reward(Currency::Vip_Rune, regularRunes));
    return rewards;
}

} // namespace

double GetExpToLevel(int level) {
    // A level below 1 reads the first entry. Past the table each level costs a fifth more than the
    // one before: 9600 or so for level 11, about 11520 for level 12.
    if (level <= maxLevel)
        return ExpToLevel[std::max(level, 1) - 1];
    return std::ceil(ExpToLevel.back() * std::pow(growthPastTable, level - maxLevel));
}

int GetMaxLevel() {
    return maxLevel;
}

double GetExpForIap(std::string_view productId) {
    for (const auto& [prefix, experience] : IapExp)
        for (std::size_t i = 0; i < experience.size(); ++i)
            if (productId == fmt::format("{}{:02}", prefix, i + 1))
                return experience[i];
    return productId == "no_ads" ? noAdsExp : 0;
}

std::optional<ChestRewards> GetChestRewards(VipChestType type, int level) {
    if (level < 1 || level > maxLevel)
        return std::nullopt;
    if (type == VipChestType::Regular)
        return RegularRewards(level);
    // Level 4 reads entry 0, which is 500 runes, and level 10 reads entry 6, which is 5000.
    if (type == VipChestType::Perks && level >= firstPerksLevel)
        return ChestRewards{Reward(Currency::Vip_Rune, perksRunes[level - firstPerksLevel])};
    return std::nullopt;
}

std::vector<ChestRewardDefinition> GetAllChestReward(VipChestType type) {
    std::vector<ChestRewardDefinition> rows;
    for (int level = 1; level <= maxLevel; ++level)
        if (auto rewards = GetChestRewards(type, level))
            rows.push_back({level, std::move(*rewards)});
    return rows;
}

Price GetPerkUpgradePrice(int currentLevel) {
    // Triples with each level: 100 at level 0, 300 at 1, 900 at 2.
    return Price(Currency::Vip_Rune, Math::Round(100 * std::pow(3.0, currentLevel)));
}

} // namespace VipBalance

namespace VipConsoleVars {

[[maybe_unused]] const bool isOffsetRegistered =
    Console::Register(chestCooldownTimeOffsetName, ChestCooldownTimeOffset);

} // namespace VipConsoleVars
