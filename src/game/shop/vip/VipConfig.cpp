/*
 * Describes the VIP table with its chests and perks, and works out which benefits to list for a
 * level. GetBenefitsForLevel takes its rows from the balance, whereas the validation and the
 * summary look at the table's own benefits list. The validation runs as a rule of the type. The
 * chest getters share GetChestConfig, and each has its own answer for a type that is not
 * configured.
 */
#include "game/shop/vip/VipConfig.h"

#include "engine/base/Log.h"
#include "engine/scene/Register.h"
#include "game/balance/vip/VipBenefits.h"
#include "game/shop/vip/VipBalance.h"
#include "game/types/StatModifier.h"

#include <set>

namespace {

using BenefitList = std::vector<VipBenefitItem>;

BenefitList ToItems(const std::vector<Balance::GDStuff::VipBenefitRow>& rows) {
    BenefitList items;
    for (const auto& row : rows)
        items.push_back({.key = row.key, .title = row.title, .description = row.description});
    return items;
}

BenefitList Numbered(BenefitList items) {
    // The index starts at 0 and follows the list's present order, so a list has to be sorted
    // before it is numbered.
    for (int index = 0; VipBenefitItem & item : items)
        item.index = index++;
    return items;
}

std::string Section(std::string_view heading, std::string_view mark, const std::vector<std::string>& lines) {
    // Without lines the heading is dropped too, and the section comes out empty.
    std::string text(lines.empty() ? "" : heading);
    for (const std::string& line : lines)
        text += fmt::format("  {} {}\n", mark, line);
    return text;
}

} // namespace

void VipChestConfig::Describe(Fields<VipChestConfig>& fields) {
    fields.Required("chestType", &VipChestConfig::chestType);
    fields.Optional("minimalLevel", &VipChestConfig::minimalLevel, Within(1, VipBalance::GetMaxLevel()));
    // A chest shut for more than a month is lost to the player; one without a cooldown pays at every tap.
    fields.Optional("cooldownHours", &VipChestConfig::cooldownHours, Within(1, 31 * 24));
}

REGISTER_TYPE(VipConfig) {
    // Without its chests and perks the table would shut them all without a word.
    fields.Required("levelForUnlockPerks", &VipConfig::levelForUnlockPerks, Within(1, VipBalance::GetMaxLevel()));
    fields.Optional("benefits", &VipConfig::benefits);
    fields.Required("perks", &VipConfig::perks);
    fields.Required("chestConfigs", &VipConfig::chestConfigs);
    // The checker gets one general message. Which level is at fault can be read in the warning
    // that ValidateBenefits logs.
    fields.Rule([](const VipConfig& self, const Checker& checker) {
        if (!self.ValidateBenefits())
            checker.Fault("every VIP level needs its benefits");
    });
}

std::optional<VipChestConfig> VipConfig::GetChestConfig(VipChestType type) const {
    // If a type is listed more than once, the first entry counts.
    const auto config = std::ranges::find(chestConfigs, type, &VipChestConfig::chestType);
    return config == chestConfigs.end() ? std::nullopt : std::optional(*config);
}

int VipConfig::GetMinimalLevelForChest(VipChestType type) const {
    const auto config = GetChestConfig(type);
    // A chest that is not configured asks for the last level of the balance.
    return config ? config->minimalLevel : VipBalance::GetMaxLevel();
}

int VipConfig::GetChestCooldownSeconds(VipChestType type) const {
    // A type that is not configured gets the cooldown of a default VipChestConfig.
    return GetChestConfig(type).value_or(VipChestConfig()).CooldownSeconds();
}

BenefitList VipConfig::GetBenefitsForLevel(int level, bool includePrev) {
    const auto levels = Balance::GDStuff::GetVipBenefitsTemplate();
    const int levelCount = static_cast<int>(levels.size());
    // Level 0 is treated as level 1. A level past the last row still merges all rows when
    // includePrev is set, but gives an empty list when it is not.
    const int count = std::clamp(level, 1, levelCount);
    if (!includePrev)
        return level > levelCount ? BenefitList() : Numbered(ToItems(levels[count - 1]));

    struct History {
        VipBenefitItem latest;
        int firstLevel = 0, lastLevel = 0;
    };
    // Merges the rows of all levels up to the asked one, a single entry for each benefit. The
    // newest row supplies the item, while firstLevel and lastLevel remember where the benefit was
    // listed: one found at 2 and 5 ends as the row of 5 with the levels 2 and 5.
    OrderedMap<std::string, History> histories;
    for (int listedAt = 1; listedAt <= count; ++listedAt) {
        for (const VipBenefitItem& item : ToItems(levels[listedAt - 1])) {
            History& history = histories.GetOrAdd(GetBenefitKey(item));
            // The right side is worked out before the assignment, so it still reads the old
            // firstLevel. There 0 means that the benefit was not seen before.
            history = {item, history.firstLevel > 0 ? history.firstLevel : listedAt, listedAt};
        }
    }

    BenefitList items;
    for (const auto& [key, history] : histories) {
        using enum VipBenefitType;
        VipBenefitItem& item = items.emplace_back(history.latest);
        item.title = item.Title();
        // Asked for level 5, a benefit first listed at 5 is New, one listed at 2 and again at 5 is
        // Up, and one last listed at 4 stays Default.
        item.type = history.firstLevel == count ? New : history.lastLevel == level ? Up : Default;
    }
    // Puts the highest type value first. The sort is stable, so benefits of one type keep their
    // order from the merge.
    std::ranges::stable_sort(items, std::greater(), &VipBenefitItem::type);
    return Numbered(std::move(items));
}

std::string VipConfig::GetBenefitKey(const VipBenefitItem& item) {
    // The key ties a benefit's rows together across levels. Rows without one are matched by their
    // resolved description, so two that read the same count as one benefit.
    if (!item.key.empty())
        return item.key;
    const std::string description = item.Description();
    return description.empty() ? std::to_string(std::hash<const void*>()(&item)) : description;
}

// Keeps the first upgrade for each pair of stat and modifier type, and drops those without a live
// modifier. The copies point to the same StatModifier as the originals, so a change to its level
// shows in both.
std::vector<VipBenefitUpgrade> VipConfig::CloneUpgradesUnique(const std::vector<VipBenefitUpgrade>& upgrades) {
    std::vector<VipBenefitUpgrade> unique;
    std::set<std::pair<StatType, ModifierType>> taken;
    for (const VipBenefitUpgrade& upgrade : upgrades)
        if (const auto& modifier = upgrade.statModifier)
            if (taken.emplace(modifier->statType, modifier->modifierType).second)
                unique.push_back(upgrade);
    return unique;
}

// Warnings fail the check just as errors do: nine entries against a highest level of 10 return
// false, and so does a level without items.
bool VipConfig::ValidateBenefits() const {
    std::vector<std::string> errors, warnings;
    if (benefits.empty())
        errors.push_back("Benefits list is empty!");
    for (std::size_t i = 0; i < benefits.size(); ++i) {
        // The null test comes first because the next branch reads through the pointer. Index 0 is
        // reported as level 1.
        if (!benefits[i])
            errors.push_back(fmt::format("Benefits[{}] (VIP Level {}) is NULL!", i, i + 1));
        else if (benefits[i]->items.empty())
            warnings.push_back(fmt::format("VIP Level {} has no benefit items.", i + 1));
    }
    if (std::ssize(benefits) < VipBalance::GetMaxLevel())
        warnings.push_back(fmt::format("Benefits count ({}) is less than max VIP level ({}).", benefits.size(),
                                       VipBalance::GetMaxLevel()));

    if (errors.empty() && warnings.empty()) {
        Log::Info("VIP config validation passed; total levels configured: {}", benefits.size());
        return true;
    }
    Log::Warning("=== VIP CONFIG VALIDATION ===\n\n{}{}{}", Section("ERRORS:\n", "✗", errors),
                 errors.empty() ? "" : "\n", Section("WARNINGS:\n", "⚠", warnings));
    return false;
}

void VipConfig::ShowSummary() const {
    std::string text =
        fmt::format("=== VIP CONFIG SUMMARY ===\n\nTotal VIP Levels: {}\nMax VIP Level (Balance): {}\n\n",
                    benefits.size(), VipBalance::GetMaxLevel());
    for (std::size_t i = 0; i < benefits.size(); ++i) {
        // A null entry gets its own line and is passed over, since all that follows reads its name
        // and items.
        if (!benefits[i]) {
            text += fmt::format("Level {}: NULL\n", i + 1);
            continue;
        }
        text += fmt::format("Level {} ({}):\n  - VipLevel property: {}\n  - Benefits count: {}\n", i + 1,
                            benefits[i]->name, i, benefits[i]->items.size());
        for (const VipBenefitItem& item : benefits[i]->items)
            text += fmt::format("    • {}\n", item.Description());
        text += '\n';
    }
    Log::Info("{}", text);
}
