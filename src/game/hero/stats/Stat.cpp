/*
 * Works out a stat's value from the balance curve and its modifiers, and turns it into text for
 * the windows. Initialize has to run before anything reads the level, and Dispose empties the stat
 * of modifiers when the location ends. The getters share Evaluate, which computes the value anew
 * on each call, so nothing cached can go stale. Changes to the level, the base value or the
 * modifiers raise StatChanged after they are made, with Dispose as the silent exception.
 */
#include "game/hero/stats/Stat.h"

#include "engine/base/Log.h"
#include "engine/base/Strings.h"
#include "game/balance/age/StatBalance.h"
#include "game/core/analytics/Analytics.h"
#include "game/core/analytics/PlaytimeCounter.h"
#include "game/core/tools/Formatting.h"
#include "game/hero/stats/HeroStats.h"
#include "game/types/StatModifier.h"

#include <algorithm>
#include <array>
#include <span>

void Stat::Initialize() {
    // The human form adds no prefix, so Attack is saved under one key on foot and another,
    // starting with the form's name, on the boat. Renaming a form or a type would cut the link to
    // levels already saved.
    const std::string form = Form() == StatForm::Human ? "" : EnumName(Form());
    // Cheats may pass the cap, but no level of a sound save is below the first or past the cap. Far past the
    // levels that anyone pays for, the curves leave the numbers.
    constexpr int mostUncappedLevel = 1000;
    // A cap of 20 gives a range from the default level to 20; a cap of 0 means none, and the range
    // then ends at 1000.
    level = SavedInt(fmt::format("{}{} level", form, Type()), row.defaultLevel,
                     Within(row.defaultLevel, MaxLevel() > 0 ? MaxLevel() : mostUncappedLevel));
    if (row.isPersistent)
        level.Persistent();
}

void Stat::Dispose() {
    // Modifiers are shared and can outlive this use of the stat. Cancelling keeps their later
    // changes from calling back into it.
    std::ranges::for_each(subscriptions, &Subscription::Cancel);
    subscriptions.clear();
    modifiers.clear();
}

void Stat::SetLevel(int newLevel) {
    // This has to come before the assignment, as it compares the old level with the new one. A
    // reset to a lower level is not reported.
    if (Level() < newLevel && Visibility() == StatVisibility::UpgradeWindow)
        ReportLevelUp(newLevel);
    level.SetValue(newLevel);
    // Both events follow the assignment, so that listeners read the new level. They are raised
    // even if the level stays the same.
    StatChanged.Raise();
    StatUpgradedStatic->Raise(Type());
}

void Stat::ReportLevelUp(int newLevel) const {
    const auto minutes = PlaytimeCounter::Playtime();
    Analytics::SendEvent(
        {"Core_Stat_LVLUP",
         {EnumName(Form()), EnumName(Type()), "Level", std::to_string(newLevel), "Playtime", std::to_string(minutes)}},
        AnalyticsProvider::AppMetrica);
}

void Stat::SetBaseValue(double value) {
    // Only the row in memory changes; unlike the level, the base value is not a saved variable.
    row.baseValue = value;
    StatChanged.Raise();
}

void Stat::AddModifier(std::shared_ptr<StatModifier> modifier) {
    // The subscription comes first because the next line moves the pointer away and leaves it
    // null.
    subscriptions.push_back(modifier->Changed.Subscribe(this, [this] { StatChanged.Raise(); }));
    modifiers.push_back(std::move(modifier));
    StatChanged.Raise();
}

void Stat::RemoveModifier(const std::shared_ptr<StatModifier>& modifier) {
    // The search compares pointers, not contents, and stops at the first match, so a modifier that
    // was added twice still counts once afterwards.
    const auto found = std::ranges::find(modifiers, modifier);
    if (found == modifiers.end())
        return;
    // Both lists are in the same order, so the modifier's index also finds its subscription. It is
    // worked out before either list is changed.
    const auto subscription = subscriptions.begin() + (found - modifiers.begin());
    subscription->Cancel();
    subscriptions.erase(subscription);
    modifiers.erase(found);
    StatChanged.Raise();
}

void Stat::RemoveModifiersOf(std::string_view source) {
    // The loop runs over a copy because RemoveModifier erases from the real list. StatChanged is
    // raised once for each modifier removed.
    for (const auto& modifier : std::vector(modifiers))
        if (modifier->source == source)
            RemoveModifier(modifier);
}

double Stat::GetValueByLevel(int atLevel, std::string_view ignoreSource, StatInfoMode mode) const {
    return Evaluate(atLevel, ignoreSource, mode, nullptr);
}

double Stat::GetUpgradeMenuValueByCurrentLevel() const {
    // Evaluate returns before it looks at modifiers in this mode, so the ignored source has no
    // effect here.
    return GetValueByLevel(Level(), testSource, StatInfoMode::UpgradeMenuOnly);
}

double Stat::GetValueWithNextLevelOf(const StatModifier& raised) const {
    // The raised modifier is recognised by its address. If it is not one of this stat's own, the
    // result is simply the current value.
    return Evaluate(Level(), testSource, StatInfoMode::All, &raised);
}

double Stat::Evaluate(int atLevel, std::string_view ignoreSource, StatInfoMode mode, const StatModifier* raised) const {
    double value = Balance::Stats::GetValueByLevel(Type(), BaseValue(), atLevel);
    if (mode == StatInfoMode::UpgradeMenuOnly)
        return value;

    const auto forEach = [&](ModifierType type, auto apply) {
        // An empty source to ignore lets every modifier through, including those from the test
        // source.
        for (const auto& modifier : modifiers)
            if (modifier->modifierType == type && (ignoreSource.empty() || modifier->source != ignoreSource))
                apply(modifier.get() == raised ? modifier->NextLevelValue() : modifier->Value());
    };
    const auto addFlat = [&](double amount) { value += amount; };
    forEach(ModifierType::FlatAddBefore, addFlat);
    // The percentages all refer to the value after the first flat additions, kept in `whole`, so
    // they add up and do not compound. With 100 from the curve, 20 flat before, 10 and 30 percent,
    // and 5 flat after, the result is 120 + 12 + 36 + 5 = 173; OnlyFlat gives 125.
    if (mode != StatInfoMode::OnlyFlat)
        forEach(ModifierType::PercentAdd, [&, whole = value](double percent) { value += whole * percent / 100; });
    forEach(ModifierType::FlatAddAfter, addFlat);
    return value;
}

Price Stat::GetPriceByLevel(int atLevel) const {
    // The boat follows the same price curves.
    return Balance::Stats::GetPriceByLevel(Type(), row.basePrice, atLevel, StatForm::Human);
}

std::string Stat::GetDescription(std::string_view rawDescription, bool justValues) const {
    // The next value is worked out even at the top level, since NextLevel does not look at the
    // cap.
    const auto texts =
        Tools::FormatAdaptiveStatsPair(ShownValue(GetValueByCurrentLevel()), ShownValue(GetValueByNextLevel()));
    const std::string now = texts.first + ShownSuffix();
    const std::string next = "<color=#30D05D>" + texts.second + ShownSuffix() + "</color>";
    if (justValues)
        return now + " > " + next;
    return Strings::Replace(Strings::Replace(rawDescription, "[stat_now]", now), "[stat_after_level_up]", next);
}

std::string Stat::ShownText() const {
    return Tools::FormatNumberForStats(ShownValue(GetValueByCurrentLevel())) + ShownSuffix();
}

namespace {

using enum StatType;

/// Multipliers of the age-mode income, 1 being the income as it is.
constexpr std::array incomes{FoodIncome,   WoodIncome, StoneIncome, CopperIncome, IronIncome,
                             ScrollIncome, GoldIncome, CoalIncome,  OilIncome};

/// Shares: of the base speed, of one blow a second, of a hit, of health, of the income, of the healing.
constexpr std::array percents{MoveSpeed,
                              AttackSpeed,
                              CritChance,
                              CritDamage,
                              CombatHealthRegeneration,
                              CounterDamageMultiply,
                              PetsAttack,
                              MeditationRegenMultiplier,
                              LifeSteal,
                              SoulHarvestPercent,
                              OverHealShieldPercent,
                              DaggerPercent,
                              LightningStrikeChance,
                              LightningStrikeDamage,
                              BerserkHpThreshold,
                              BerserkAttackSpeedBonus,
                              TotemChance,
                              TotemDamagePercent,
                              FlashChance,
                              FlashDamagePercent,
                              RebirthHpPercent,
                              RebirthChance,
                              BloodMagicPercent};

bool IsAmong(StatType type, std::span<const StatType> types) {
    return std::ranges::find(types, type) != types.end();
}

} // namespace

double Stat::ShownValue(double value) const {
    switch (Type()) {
    // The factor is taken from the table on foot for the boat's Attack too, so this text can only
    // be made while a HeroStats exists.
    case Attack: return HeroStats::OnFoot()[BonusPowerCoef].GetValueByCurrentLevel() * value;
    // Shown relative to the base: with a base of 3, a value of 3.6 becomes 120.
    case MoveSpeed: return value / BaseValue() * 100;
    case CounterDamageMultiply:
    case PetsAttack:
    case MeditationRegenMultiplier: return value * 100;
    default: return IsAmong(Type(), incomes) ? value * 100 : value;
    }
}

std::string Stat::ShownSuffix() const {
    // A stat that ShownValue scales by 100 must also be in one of these lists, or its number would
    // appear without the percent sign.
    if (IsAmong(Type(), percents) || IsAmong(Type(), incomes))
        return "%";
    return Type() == BerserkDuration || Type() == RebirthCooldown ? "s" : "";
}
