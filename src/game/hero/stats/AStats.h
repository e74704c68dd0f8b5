#pragma once

#include "engine/ui/paint/Sprite.h"
#include "game/hero/stats/Stat.h"

/// How a stat is shown.
struct StatData {
    static void Describe(Fields<StatData>& fields);

    Sprite icon;
    /// Without its blanks it is a text key.
    std::string name;
    /// A template for Stat::GetDescription.
    std::string description;
};

using StatsData = OrderedMap<StatType, StatData>;

/// The data asset that holds the stats of one form of the hero. The rows are built in code; the file says how they are
/// shown. The set of stats is fixed, but each of them can change.
class AStats : public Owner {
public:
    static void Describe(Fields<AStats>& fields);

    const StatsData& Data() const { return statsData; }

    /// Throws for a type that the table lacks.
    Stat& operator[](StatType type) const { return *stats.At(type); }
    /// False for a type that the table lacks.
    Ref<Stat> TryGetValue(StatType type) const;

    /// These find the stat by the modifier's own type.
    void AddModifier(const std::shared_ptr<StatModifier>& modifier) const;
    void RemoveModifier(const std::shared_ptr<StatModifier>& modifier) const;

    /// Pairs of a type and a pointer to its stat, in the table's order.
    auto begin() const { return stats.begin(); }
    auto end() const { return stats.end(); }

protected:
    void Add(StatRow row);

private:
    StatsData statsData;
    OrderedMap<StatType, std::unique_ptr<Stat>> stats;
};

/// The stats of the hero on foot and on the mount.
class PlayerStats : public AStats {
public:
    static void Describe(Fields<PlayerStats>& fields);

    PlayerStats();

private:
    void AddCombatRows();
    void AddPerkRows();
    void AddIncomeRows();
    void AddHiddenRows();
};

/// The stats of the boat.
class BoatStats : public AStats {
public:
    static void Describe(Fields<BoatStats>& fields);

    BoatStats();
};
