#pragma once

#include "engine/base/Event.h"
#include "game/types/Stats.h"

#include <functional>
#include <string>

template <class T>
class Fields;

/// A bonus to one stat that may grow with a level. The stat and whoever granted it share it through a `shared_ptr`.
class StatModifier {
public:
    /// The bonus at a level, from the raw value.
    using Progression = std::function<double(double value, int level)>;

    static void Describe(Fields<StatModifier>& fields);

    StatModifier() = default;
    StatModifier(StatType statType, ModifierType modifierType, float value, std::string source);
    StatModifier(StatType statType, ModifierType modifierType, float value, std::string prefix, std::string postfix,
                 std::string source);
    /// Mind that this one takes the postfix first.
    StatModifier(StatType statType, ModifierType modifierType, float value, Progression progression,
                 std::string postfix, std::string prefix, std::string source);

    double Value() const { return ValueAt(level); }
    double NextLevelValue() const;
    std::string ValueText() const;
    std::string NextLevelValueText() const;

    /// Sets the raw value, and raises Changed even if it is the same.
    void SetValue(double rawValue);
    void SetLevel(int newLevel);
    void SetProgression(Progression newProgression) { progression = std::move(newProgression); }

    StatType statType = StatType::Health;
    ModifierType modifierType = ModifierType::PercentAdd;
    double value = 0;
    /// Who granted it, such as "research" or "pet".
    std::string source;
    std::string prefix = "+";
    std::string postfix = "%";
    int level = 0;
    /// Without one the bonus is the raw value.
    Progression progression;
    Event<> Changed;

private:
    double ValueAt(int atLevel) const { return progression ? progression(value, atLevel) : value; }
};
