/*
 * Builds the rich text that describes an item's price and stats. StatLines shows a modifier's
 * value now and at the next level and, where that adds something, a second line with the hero's
 * total for both. The totals are calculated from the stat's present modifiers as if the item were
 * worn, without changing the hero.
 */
#include "game/economy/bag/windows/ItemTexts.h"

#include "game/balance/age/AgeEconomy.h"
#include "game/core/tools/Formatting.h"
#include "game/economy/bag/Item.h"
#include "game/hero/stats/HeroStats.h"
#include "game/types/StatModifier.h"

namespace {

/// A total below this, of a stat that is given in percent, is a factor.
constexpr double smallestPercentTotal = 2;

bool IsPercent(const StatModifier& modifier) {
    return modifier.postfix.find('%') != std::string::npos;
}

bool AreAlike(float a, float b) {
    // The tolerance is relative: around 1000 it is about 0.001. The tiny lower limit lets two
    // zeros count as alike, which a tolerance of 0 would not.
    const float tolerance = 1e-6f * std::max(std::abs(a), std::abs(b));
    return std::abs(a - b) < std::max(tolerance, 8 * std::numeric_limits<float>::denorm_min());
}

/// The hero's stat if it had one more modifier of that kind, worth `extra`.
double TotalWith(const StatModifier& kind, double extra) {
    const Stat& stat = HeroStats::OnFoot()[kind.statType];
    const auto sum = [&](ModifierType type) {
        // The extra counts only in the sum of its own type.
        double amount = kind.modifierType == type ? extra : 0;
        for (const auto& modifier : stat.Modifiers())
            if (modifier->modifierType == type)
                amount += modifier->Value();
        return amount;
    };
    const double flat = stat.GetUpgradeMenuValueByCurrentLevel() + sum(ModifierType::FlatAddBefore);
    // Percentages apply to the base and what is added before, not to what is added after: a base
    // of 100 with 20 before, 50 percent and 5 after gives 120 + 60 + 5 = 185.
    return flat + flat * sum(ModifierType::PercentAdd) / 100 + sum(ModifierType::FlatAddAfter);
}

/// Empty where it would say nothing new.
std::string TotalLine(const StatModifier& modifier, bool isEquipped) {
    if (modifier.statType == StatType::MoveSpeed)
        return {};
    // A worn item's modifier is already among the hero's. For a value going from 10 to 12, the
    // extra is then 0 and 2 if worn, but 10 and 12 if not.
    const double counted = isEquipped ? modifier.Value() : 0;
    double now = TotalWith(modifier, modifier.Value() - counted);
    double next = TotalWith(modifier, modifier.NextLevelValue() - counted);
    // A factor of 1.5 is shown as 150. The present total decides for both, so that they stay in
    // the same unit even if the next one reaches 2.
    if (now < smallestPercentTotal && IsPercent(modifier)) {
        now *= 100;
        next *= 100;
    }
    // A total equal to the modifier's own value would only repeat the line above it.
    if (AreAlike(static_cast<float>(now), static_cast<float>(modifier.Value())))
        return {};

    const std::string unit = Balance::GDStuff::IsBaseStat(modifier.statType) ? "" : modifier.postfix;
    // If both totals would read the same, the extended format is used for both to bring out the
    // difference.
    const bool extended = Tools::FormatNumberForStats(now) == Tools::FormatNumberForStats(next);
    return fmt::format("({0}{2} <color=#35FB2B>> {1}{2}</color>)", Tools::FormatNumberForStats(now, extended),
                       Tools::FormatNumberForStats(next, extended), unit);
}

} // namespace

std::string ItemTexts::SpriteTag(const Item& item) {
    // The sprite's name is the age, type and set joined in that order without separators, so the
    // sprites have to be named the same way.
    return Tools::SpriteTag(fmt::format("{}{}{}", item.Age(), item.Type(), item.SetTag()));
}

std::string ItemTexts::MergePrice(const Item& item) {
    return SpriteTag(item) + std::to_string(item.MaxLevelMergePrice());
}

std::string ItemTexts::StatLines(const StatModifier& modifier, bool isEquipped) {
    // A percentage takes a plus in place of its own prefix: texts of 10 and 12 with the postfix %
    // read as +10% > +12%, the second in green.
    const std::string line =
        fmt::format("{0}{1}{3} > <color=#35FB2B>{0}{2}{3}</color>", IsPercent(modifier) ? "+" : modifier.prefix,
                    modifier.ValueText(), modifier.NextLevelValueText(), modifier.postfix);
    const std::string total = TotalLine(modifier, isEquipped);
    return total.empty() ? line : line + "\n" + total;
}
