#pragma once

#include "engine/base/Event.h"
#include "game/types/Elements.h"
#include "game/types/Pets.h"
#include "game/types/Stats.h"

#include <optional>
#include <string>

class StatModifier;

/// One stat of a pet: a percentage on the hero's stat of the same type, levelled with essence.
class PetStat {
public:
    PetStat(StatType type, PetRank rank, int level, bool isAvailable)
        : type(type), rank(rank), level(level), isAvailable(isAvailable) {}

    /// Makes the modifier.
    void Initialize();

    StatType Type() const { return type; }
    /// The higher the rank, the cheaper the levels.
    PetRank Rank() const { return rank; }
    /// Growth: what the levels so far would have cost less at the new rank comes back as levels.
    void SetRank(PetRank newRank);
    bool IsMaxRank() const;
    int Level() const { return level; }
    void SetLevel(int newLevel);
    /// A stat that is not available cannot be levelled.
    bool IsAvailable() const { return isAvailable; }
    void SetIsAvailable(bool available) { isAvailable = available; }

    double CurrentValue() const;
    double NextValue() const;
    double UpgradePrice() const;
    /// What all its levels cost at its present rank.
    double CumulativePrice() const;
    const std::shared_ptr<StatModifier>& Modifier() const { return modifier; }

    Event<> Upgraded;
    /// Carries the levels gained.
    Event<int> Grown;

private:
    StatType type;
    PetRank rank;
    int level;
    bool isAvailable;
    std::shared_ptr<StatModifier> modifier;
};

/// A companion whose stats, level and perk strengthen the hero while it is the inventory's current pet.
/// Each level of one of its stats is a point of experience.
class Pet : public Owner, public std::enable_shared_from_this<Pet> {
public:
    using StatList = std::vector<std::shared_ptr<PetStat>>;

    Pet(int id, ::ElementType elementType, PetRarity rarity, PetPerk perkType, PetRank rank, StatList stats,
        bool wasGrown = false);

    /// Throws for a text that is not a pet's record.
    static std::shared_ptr<Pet> FromRecord(int id, std::string_view text);
    /// The record of a pet with each number brought into its range, or nothing when all were.
    static std::optional<std::string> FitRecord(int id, std::string_view text);
    std::string ToRecord() const;

    /// Makes the modifiers and starts to follow the stats.
    void Initialize();
    /// Stops following them.
    void Dispose();

    int Id() const { return id; }
    ::ElementType ElementType() const { return elementType; }
    PetRarity Rarity() const { return rarity; }
    PetPerk PerkType() const { return perkType; }
    PetRank Rank() const { return rank; }
    bool WasGrown() const { return wasGrown; }

    int Level() const { return level; }
    int Experience() const { return experience; }
    /// Reaching ExperienceNeeded gives one level and starts again from 0.
    void SetExperience(int value);
    int ExperienceNeeded() const;

    const StatList& Stats() const { return stats; }
    /// The first of those with the highest level.
    std::shared_ptr<PetStat> MostDevelopedStat() const;

    int StarsCount() const;
    /// These three are percentages of the hero's power.
    int StarsPowerBonus() const;
    double CurrentPowerBonus() const { return PowerBonusAt(level); }
    double NextPowerBonus() const { return PowerBonusAt(level + 1); }
    const std::shared_ptr<StatModifier>& PowerModifier() const { return powerModifier; }

    /// Experience, level or growth has changed.
    Event<std::shared_ptr<Pet>> Updated;

private:
    double PowerBonusAt(int atLevel) const;
    void OnStatUpgraded();
    void OnStatGrown(int levelsGained);

    int id;
    ::ElementType elementType;
    PetRarity rarity;
    PetPerk perkType;
    PetRank rank;
    int level = 0;
    int experience = 0;
    bool wasGrown;
    StatList stats;
    std::shared_ptr<StatModifier> powerModifier;
};
