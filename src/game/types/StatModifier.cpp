/*
 * Builds a stat bonus, works out its value at the next level and reports changes to listeners.
 * Both setters store the new number before raising Changed, so a listener that calls Value() or
 * ValueText() already reads the new bonus.
 */
#include "game/types/StatModifier.h"

#include "engine/base/Math.h"
#include "game/core/tools/Formatting.h"

StatModifier::StatModifier(StatType statType, ModifierType modifierType, float value, std::string source)
    : statType(statType), modifierType(modifierType), value(value), source(std::move(source)) {}

// Passes a null progression, so the bonus stays at the raw value at every level. The prefix and
// postfix trade places in the call because the target constructor takes the postfix first.
StatModifier::StatModifier(StatType statType, ModifierType modifierType, float value, std::string prefix,
                           std::string postfix, std::string source)
    : StatModifier(statType, modifierType, value, nullptr, std::move(postfix), std::move(prefix), std::move(source)) {}

StatModifier::StatModifier(StatType statType, ModifierType modifierType, float value, Progression progression,
                           std::string postfix, std::string prefix, std::string source)
    : statType(statType),
      modifierType(modifierType),
      value(value),
      source(std::move(source)),
      prefix(std::move(prefix)),
      postfix(std::move(postfix)),
      progression(std::move(progression)) {}

double StatModifier::NextLevelValue() const {
    // Adding 1.0 makes the sum a double, so even the largest int level does not overflow here.
    return ValueAt(Math::Truncate(level + 1.0));
}

std::string StatModifier::ValueText() const {
    return Tools::FormatNumberForStats(Value());
}

std::string StatModifier::NextLevelValueText() const {
    return Tools::FormatNumberForStats(NextLevelValue());
}

void StatModifier::SetValue(double rawValue) {
    value = rawValue;
    Changed.Raise();
}

void StatModifier::SetLevel(int newLevel) {
    // Setting the same level again raises nothing, unlike SetValue.
    if (newLevel == level)
        return;
    level = newLevel;
    Changed.Raise();
}
