#pragma once

#include "game/types/Currencies.h"
#include "game/types/Elements.h"
#include "game/types/Pets.h"
#include "game/types/Stats.h"

#include <array>
#include <map>
#include <string>
#include <vector>

/// A first model of pets with ranked characteristics, kept apart from the game's own pets.

/// One characteristic of a pet: the hero stat it raises, its rank and its level.
struct Characteristic {
    Characteristic(StatType statType, PetRank rank, bool isMostDeveloped, int level)
        : statType(statType), rank(rank), isMostDeveloped(isMostDeveloped), level(level) {}

    static double GetLVLUPCostByLevelAndRank(int level, PetRank rank);
    double GetNextLVLUPCost() const { return GetLVLUPCostByLevelAndRank(level + 1, rank); }
    /// What levels 1 to the current one cost together.
    double CalculateCumulativeStatSpend() const;
    double GetStatValue() const;

    StatType statType;
    PetRank rank;
    bool isMostDeveloped;
    int level;
};

/// The pet's power, whose level follows the total level of its characteristics.
struct PowerCharacteristic {
    explicit PowerCharacteristic(PetRank rank) : rank(rank) {}

    int GetExperienceNeededByRank() const;

    PetRank rank;
    int level = 1;
    int experience = 0;
};

struct PetCharacteristics {
    static constexpr std::array relevantStatTypes{StatType::Attack, StatType::Health, StatType::HealthRegeneration,
                                                  StatType::GoldIncome};
    static const std::map<StatType, KorvCurrencies>& UpgradeCurrenciesByStat();

    explicit PetCharacteristics(PetRank powerCharacteristicRank) : powerCharacteristic(powerCharacteristicRank) {}

    /// Nothing when it has no characteristic of that type.
    void UpdateCharacteristic(StatType type, PetRank rank, bool isMostDeveloped, int level);
    /// Raises the marked characteristic by one rank, up to F.
    void Evolve();
    void MarkMostDeveloped(StatType chosenType);
    int GetPowerCharacteristicLevel() const;
    double GetPowerCharacteristicValue() const;

    PowerCharacteristic powerCharacteristic;
    std::vector<Characteristic> otherCharacteristics;
    bool isEvolved = false;
};

struct PetTest {
    /// Without `isBreeded`, one characteristic per relevant stat is rolled by rarity.
    PetTest(int id, PetRarity rarity, bool isBreeded, std::vector<Characteristic> characteristics,
            PetRank powerCharacteristicRank);
    /// From the parts of its text, up to the first fault, which is logged.
    explicit PetTest(const std::vector<std::string>& data);

    void Evolve();
    void MarkMostDeveloped(StatType chosenType) { petCharacteristics.MarkMostDeveloped(chosenType); }
    void UpdateCharacteristic(StatType type, PetRank rank, bool isMostDeveloped, int level) {
        petCharacteristics.UpdateCharacteristic(type, rank, isMostDeveloped, level);
    }
    int CalculateTotalLevel() const;
    /// "0;Common;False;A;Attack;A;0;...;", every part followed by ";".
    std::string ToText() const;

    int id = 0;
    PetRarity rarity = PetRarity::Common;
    PetCharacteristics petCharacteristics{PetRank::A};
    bool isEvolved = false;
    ElementType elementType = ElementType::Fire;

private:
    void Read(const std::vector<std::string>& data);
};

/// The weights of two parents' ranks in a breeding.
namespace PetTestBreeder {

int CalculateRankDistance(PetRank rank1, PetRank rank2);
std::pair<double, double> CalculateWeights(PetRank rank1, PetRank rank2, double recessiveness_coef);

} // namespace PetTestBreeder
