/*
 * Turns catalogue rows into live bonuses on the hero's stats. ElementalUpgrades walks the
 * catalogue when it is created and makes one ElementalUpgrade per row, in the same order. Each
 * upgrade restores its saved level, builds a stat modifier from it and keeps that modifier on
 * HeroStats while the level is above 0. Later changes go through SetLevel, which brings level,
 * modifier and attachment into line before it tells listeners. Bonuses and prices are worked out
 * from the row and the level on demand, so the level is what gets saved.
 */
#include "game/progression/elemental/ElementalUpgrade.h"

#include "engine/data/Checker.h"
#include "engine/scene/Register.h"
#include "game/core/DataManager.h"
#include "game/core/localization/TMPLocalizeTextStyle.h"
#include "game/core/tools/Formatting.h"
#include "game/hero/stats/HeroStats.h"
#include "game/progression/elemental/ElementalUpgradesConfig.h"
#include "game/types/StatModifier.h"

#include <cmath>

namespace {

// One tag shared by the modifiers of all upgrades, so it cannot tell two upgrades on the same stat
// apart.
constexpr const char* modifierSource = "elemental_upgrade";
/// Far beyond the 25 levels that the longest upgrade has.
constexpr int mostUpgradeLevel = 1000;

/// The stats whose plain "stat: now > next" line reads wrong for a bonus, so the bonus says what it adds.
std::optional<std::string_view> OwnTemplateKey(StatType type) {
    // An empty result sends Description to the general line, which names the stat itself.
    switch (type) {
    case StatType::MoveSpeed: return "ElementalUpgradeMoveSpeed";
    case StatType::CritChance: return "ElementalUpgradeCritChance";
    case StatType::CritDamage: return "ElementalUpgradeCritDamage";
    case StatType::GoldIncome: return "ElementalUpgradeGoldIncome";
    default: return std::nullopt;
    }
}

bool IsShownInPercent(StatType stat, ModifierType kind) {
    using enum StatType;
    // In per cent whatever the modifier kind; for the stats in the switch below the kind decides.
    if (stat == CritChance || stat == CritDamage || stat == PetsAttack)
        return true;
    const bool isPercentKind = kind == ModifierType::PercentAdd;
    switch (stat) {
    case Health:
    case HealthRegeneration:
    case MoveSpeed:
    case GoldIncome:
    case Attack: return isPercentKind;
    default: return false;
    }
}

} // namespace

void ElementalUpgradeDefinition::Describe(Fields<ElementalUpgradeDefinition>& fields) {
    fields.Required("element", &ElementalUpgradeDefinition::element);
    // A level costs something, and no less than the one before; a bonus is a gain.
    fields.Optional("defaultLevel", &ElementalUpgradeDefinition::defaultLevel, Within(0, mostUpgradeLevel));
    fields.Optional("maxLevel", &ElementalUpgradeDefinition::maxLevel, Within(1, mostUpgradeLevel));
    fields.Optional("isBigCard", &ElementalUpgradeDefinition::isBigCard);
    fields.Required("statType", &ElementalUpgradeDefinition::statType);
    fields.Required("modifierType", &ElementalUpgradeDefinition::modifierType);
    // The lower bound stays above zero because Description divides by this value for MoveSpeed.
    fields.Required("baseValue", &ElementalUpgradeDefinition::baseValue, Within(0.001, 1000));
    fields.Required("basePrice", &ElementalUpgradeDefinition::basePrice, Within(1, 1e9));
    fields.Optional("priceGrowth", &ElementalUpgradeDefinition::priceGrowth, Within(1, 10));
    // The ranges above judge one field at a time; comparing two needs a rule. Starting at the top
    // is allowed: 5 of 5 passes, 6 of 5 is a fault. The constructor builds the saved level's range
    // from the same two numbers.
    fields.RuleOnEveryRead([](const ElementalUpgradeDefinition& definition, const Checker& checker) {
        if (definition.defaultLevel > definition.maxLevel)
            checker.Fault("an upgrade starts above its top level");
    });
}

// Keeps its own copy of the row. The order matters: the modifier's first value needs the level,
// and attaching needs both.
ElementalUpgrade::ElementalUpgrade(ElementalUpgradeID upgradeId, const ElementalUpgradeDefinition& shape)
    : id(std::move(upgradeId)), definition(shape) {
    // The id is the save key, so renaming an id in the catalogue leaves the player's level behind
    // under the old one.
    level =
        SavedInt(id.value, definition.defaultLevel, Within(definition.defaultLevel, definition.maxLevel)).Persistent();
    modifier = std::make_shared<StatModifier>(definition.statType, definition.modifierType,
                                              static_cast<float>(ValueAt(Level())), modifierSource);
    AttachWhileBought();
}

// Callers check IsMaxLevel first. The modifier gets its new value before it may be attached, and
// Changed comes last, so a listener finds the stat already up to date.
void ElementalUpgrade::SetLevel(int value) {
    level.SetValue(value);
    modifier->SetValue(ValueAt(value));
    AttachWhileBought();
    Changed.Raise(*this);
}

// Acts only when the level crosses zero. From 0 to 1 it adds the modifier; from 1 to 2 it does
// nothing, since the stat already holds the shared modifier whose value SetLevel has just changed.
// Without the flag each new level would add it again.
void ElementalUpgrade::AttachWhileBought() {
    // A level-0 upgrade adds nothing, and a zero would only clutter the stat's explanation.
    const bool bought = Level() > 0;
    if (bought == attached)
        return;
    auto& stat = HeroStats::OnFoot()[definition.statType];
    if (bought)
        stat.AddModifier(modifier);
    else
        stat.RemoveModifier(modifier);
    attached = bought;
}

// The price of reaching `level`, not of leaving it. With a base of 10 and a growth of 1.5, level 1
// costs 10, level 2 costs 15 and level 3 costs 22.5, rounded to 23. The exponent stops at 0, so
// level 0 is priced like level 1.
double ElementalUpgradeDefinition::PriceAt(double basePrice, double priceGrowth, int level) {
    return std::round(basePrice * std::pow(priceGrowth, std::max(level - 1, 0)));
}

double ElementalUpgrade::PriceByLevel(int atLevel) const {
    return ElementalUpgradeDefinition::PriceAt(definition.basePrice, definition.priceGrowth, atLevel);
}

std::string ElementalUpgrade::Description() const {
    const StatType type = definition.statType;
    // At the last level the bonus stays what it is.
    double now = ValueAt(Level()), next = ValueAt(IsMaxLevel() ? Level() : Level() + 1);
    // The scaling below touches only the text, not the modifier. For MoveSpeed the base value
    // cancels out: level 2 reads 200 now and 300 next, whatever one level gives.
    if (type == StatType::MoveSpeed) {
        // As a share of one level's bonus, so a doubling reads 200%.
        now = now / definition.baseValue * 100;
        next = next / definition.baseValue * 100;
    } else if (type == StatType::PetsAttack && definition.modifierType != ModifierType::PercentAdd) {
        // The team's blows are a multiplier, read in per cent.
        now *= 100;
        next *= 100;
    }
    const std::string sign = IsShownInPercent(type, definition.modifierType) ? "%" : "";
    const TextVariables values{
        {"now", Tools::FormatNumberForStats(now) + sign},
        {"next", fmt::format("<color=#30D05D>{}{}</color>", Tools::FormatNumberForStats(next), sign)}};
    // These templates take only the two numbers and serve the last level too, where both are
    // equal.
    if (const auto key = OwnTemplateKey(type))
        return TMPLocalizeTextStyle::GetLocalizedString(*key, values);
    // The general line also needs the stat's translated name, and has a separate template for the
    // last level.
    TextVariables line = values;
    line.emplace_back("stat", TMPLocalizeTextStyle::GetLocalizedString(EnumName(type)));
    return TMPLocalizeTextStyle::GetLocalizedString(
        IsMaxLevel() ? "ElementalUpgradeStatLineMax" : "ElementalUpgradeStatLine", line);
}

REGISTER_TYPE(ElementalUpgradesCatalogue) {
    fields.Required("upgrades", &ElementalUpgradesCatalogue::upgrades);
}

REGISTER_COMPONENT(ElementalUpgrades) {
    fields.Required("catalogue", &ElementalUpgrades::catalogue);
    fields.Required("config", &ElementalUpgrades::config);
    // A card shows its row of the config, so a row missing there would fail only as the window opens.
    fields.Rule([](const ElementalUpgrades& upgrades, const Checker& checker) {
        for (const auto& [id, definition] : upgrades.catalogue->Upgrades())
            if (!upgrades.config->Contains(id))
                checker.Fault(fmt::format("the elemental upgrade '{}' of the catalogue has no row in the config", id));
    });
}

// Only one instance stays registered: an older one is destroyed before this one takes its place.
void ElementalUpgrades::OnCreate() {
    if (const Ref<ElementalUpgrades> older = Instance())
        older->Object().Destroy();
    Service<ElementalUpgrades>::Set(this);
    // The constructors reach into HeroStats at once, so the stats must exist before this component
    // is created.
    for (const auto& [id, definition] : catalogue->Upgrades())
        upgrades.push_back(std::make_shared<ElementalUpgrade>(id, definition));
}

std::shared_ptr<ElementalUpgrade> ElementalUpgrades::Find(const ElementalUpgradeID& id) const {
    const auto found = std::ranges::find(upgrades, id, &ElementalUpgrade::Id);
    return found == upgrades.end() ? nullptr : *found;
}
