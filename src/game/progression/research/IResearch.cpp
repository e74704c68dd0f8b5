/*
 * Turns a research's level into changes to the hero's on-foot stats and into the texts and prices
 * shown for it. A stat research sets the level of the stat itself, while a modifier research hands
 * the stat one shared modifier and from then on changes that modifier's level. Without a HeroStats
 * instance, names, icons and descriptions come out empty, but setting a stat's level or reading
 * its price needs the stats to exist.
 */
#include "game/progression/research/IResearch.h"

#include "game/balance/age/AgeEconomy.h"
#include "game/core/tools/Formatting.h"
#include "game/hero/stats/HeroStats.h"

namespace {

StatData DisplayOf(StatType type) {
    return HeroStats::Instance() ? HeroStats::OnFoot().Data().At(type) : StatData();
}

std::string NowAndNext(double now, double next, std::string_view prefix, std::string_view postfix) {
    const auto [nowText, nextText] = Tools::FormatAdaptiveStatsPair(now, next);
    // A pair of 10 and 12 with a plus sign and a percent sign reads +10% > +12%, the second part
    // in green.
    return fmt::format("{0}{1}{3} > <color=#35FB2B>{0}{2}{3}</color>", prefix, nowText, nextText, postfix);
}

} // namespace

std::string AStatResearch::GetName() const {
    return DisplayOf(statType).name;
}

Sprite AStatResearch::GetIcon() const {
    return DisplayOf(statType).icon;
}

std::string StatResearch::GetDescription() const {
    if (!HeroStats::Instance())
        return "";
    return HeroStats::OnFoot()[statType].GetDescription(DisplayOf(statType).description, false);
}

void StatResearch::SetLevel(int level) {
    HeroStats::OnFoot()[statType].SetLevel(level);
}

Price StatResearch::GetPriceByLevel(int level) const {
    const Stat& stat = HeroStats::OnFoot()[statType];
    return priceFunc ? priceFunc(stat.GetBasePrice(), level) : stat.GetPriceByLevel(level);
}

// The price function must be set, since GetPriceByLevel calls it without falling back on the
// stat's own prices as StatResearch does. StatModifier takes the postfix before the prefix, the
// reverse of the order here.
StatModifierResearch::StatModifierResearch(StatType statType, ModifierType modifierType, float baseValue,
                                           StatModifier::Progression valueFunc, Price basePrice, PriceFunc priceFunc,
                                           std::string prefix, std::string postfix, std::string source)
    : AStatResearch(statType),
      basePrice(std::move(basePrice)),
      priceFunc(std::move(priceFunc)),
      modifier(std::make_shared<StatModifier>(statType, modifierType, baseValue, std::move(valueFunc),
                                              std::move(postfix), std::move(prefix), std::move(source))) {}

void StatModifierResearch::Initialize() {
    HeroStats::OnFoot().AddModifier(modifier);
}

bool StatModifierResearch::IsPercent() const {
    return modifier->postfix.find('%') != std::string::npos;
}

std::string StatModifierResearch::GetDescription() const {
    if (!HeroStats::Instance())
        return "";
    // A percent bonus shows a plus sign in place of its own prefix.
    const std::string bonus = NowAndNext(modifier->Value(), modifier->NextLevelValue(),
                                         IsPercent() ? "+" : modifier->prefix, modifier->postfix);
    const std::string totals = TotalsLine();
    return totals.empty() ? bonus : bonus + "\n" + totals;
}

std::string StatModifierResearch::TotalsLine() const {
    const Stat& stat = HeroStats::OnFoot()[statType];
    // The scale is chosen from the current total and used for both numbers, so a factor going from
    // 1.9 to 2.1 reads 190 > 210 instead of changing its unit midway.
    const double total = stat.GetValueByCurrentLevel();
    // A total this small is a factor, such as an income's 1.2, which reads better as 120%.
    const double scale = total < 2 && IsPercent() ? 100 : 1;
    // When the total equals the bonus, this line would only repeat the one above it.
    if (statType == StatType::MoveSpeed || total * scale == modifier->Value())
        return "";
    const std::string postfix = Balance::GDStuff::IsBaseStat(statType) ? "" : modifier->postfix;
    return "(" + NowAndNext(total * scale, stat.GetValueWithNextLevelOf(*modifier) * scale, "", postfix) + ")";
}

std::shared_ptr<StatModifier> StatModifierResearch::GetStatModifierForSim(int level) const {
    // A separate modifier that holds the value already worked out for the level, so the one
    // attached to the hero keeps its own level. It is marked with researchSource whatever source
    // the constructor was given.
    return std::make_shared<StatModifier>(statType, modifier->modifierType, static_cast<float>(GetValueSim(level)),
                                          researchSource);
}
