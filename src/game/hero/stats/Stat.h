#pragma once

#include "engine/base/Event.h"
#include "engine/base/Global.h"
#include "game/core/saves/SavedVar.h"
#include "game/types/Ages.h"
#include "game/types/Price.h"
#include "game/types/Stats.h"

class StatModifier;

/// One row of a stat table.
struct StatRow {
    StatType statType = StatType::Health;
    StatVisibility statVisibility = StatVisibility::Disabled;
    double baseValue = 0;
    Price basePrice;
    int defaultLevel = 0;
    bool isPersistent = false;
    int maxLevel = 0;
    Age unlockAge = Age::PrimalAge;
    bool showInWindow = false;
    StatForm statForm = StatForm::Human;
};

/// One number that describes the hero: the balance curve's value at a saved level, changed by modifiers.
class Stat : public Owner {
public:
    /// Raised by every assignment of any stat's level.
    static inline Global<Event<StatType>> StatUpgradedStatic;

    explicit Stat(StatRow row) : row(std::move(row)) {}

    /// Opens the saved level, which cannot be read before.
    void Initialize();
    /// Drops every modifier, without an event.
    void Dispose();

    StatType Type() const { return row.statType; }
    StatForm Form() const { return row.statForm; }
    StatVisibility Visibility() const { return row.statVisibility; }
    /// The highest level on sale; 0 for no cap.
    int MaxLevel() const { return row.maxLevel; }
    Age UnlockAge() const { return row.unlockAge; }
    bool ShowInWindow() const { return row.showInWindow; }

    int Level() const { return level.Value(); }
    /// Takes no payment and ignores the cap.
    void SetLevel(int newLevel);
    double BaseValue() const { return row.baseValue; }
    void SetBaseValue(double value);

    /// A modifier that is added twice counts twice.
    void AddModifier(std::shared_ptr<StatModifier> modifier);
    void RemoveModifier(const std::shared_ptr<StatModifier>& modifier);
    void RemoveModifiersOf(std::string_view source);
    const std::vector<std::shared_ptr<StatModifier>>& Modifiers() const { return modifiers; }

    double GetValueByLevel(int atLevel, std::string_view ignoreSource = testSource,
                           StatInfoMode mode = StatInfoMode::All) const;
    double GetValueByFirstLevel() const { return GetValueByLevel(0); }
    /// The value that the game's rules use.
    double GetValueByCurrentLevel() const { return GetValueByLevel(Level()); }
    double GetValueByNextLevel() const { return GetValueByLevel(NextLevel()); }
    /// Without modifiers.
    double GetUpgradeMenuValueByCurrentLevel() const;
    /// What the current value would be if one of the modifiers were a level higher.
    double GetValueWithNextLevelOf(const StatModifier& raised) const;

    const Price& GetBasePrice() const { return row.basePrice; }
    Price GetPriceByLevel(int atLevel) const;
    Price GetPriceByNextLevel() const { return GetPriceByLevel(NextLevel()); }

    /// Fills in "[stat_now]" and "[stat_after_level_up]"; `justValues` gives only "now > next".
    std::string GetDescription(std::string_view rawDescription, bool justValues) const;
    /// The current value in the form and with the unit of the description, for every window that lists the stat.
    std::string ShownText() const;

    /// The level, the base value or a modifier has changed.
    Event<> StatChanged;

private:
    /// Modifiers from this source stay out of the effective value.
    static constexpr std::string_view testSource = "test";

    int NextLevel() const { return Math::Truncate(Level() + 1.0); }
    double Evaluate(int atLevel, std::string_view ignoreSource, StatInfoMode mode, const StatModifier* raised) const;
    std::string ShownSuffix() const;
    double ShownValue(double value) const;
    void ReportLevelUp(int newLevel) const;

    StatRow row;
    SavedInt level;
    std::vector<std::shared_ptr<StatModifier>> modifiers;
    /// One for each entry of `modifiers`.
    std::vector<Subscription> subscriptions;
};
