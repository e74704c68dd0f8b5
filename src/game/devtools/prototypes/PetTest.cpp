/*
 * Models a prototype pet: stats with ranks and levels, a power derived from them, and a text form.
 * Prices, values and rolled ranks come from KorvathBalance, while the rules for marking, evolving
 * and parsing are here. Power is worked out on request from the levels of the other
 * characteristics. ToText and Read must agree on the order and spelling of the parts.
 */
#include "game/devtools/prototypes/PetTest.h"

#include "engine/base/Enum.h"
#include "engine/base/Log.h"
#include "engine/base/Strings.h"
#include "game/balance/hero/PetBalance.h"

#include <cmath>
#include <cstdlib>

double Characteristic::GetLVLUPCostByLevelAndRank(int level, PetRank rank) {
    return KorvathBalance::GetPetStatLVLUPCost(level, rank);
}

// Level 3 adds the prices of levels 1, 2 and 3, and level 0 costs nothing. All of them are priced
// at the present rank, whatever the rank was when they were bought.
double Characteristic::CalculateCumulativeStatSpend() const {
    double spent = 0;
    for (int paid = 1; paid <= level; ++paid)
        spent += GetLVLUPCostByLevelAndRank(paid, rank);
    return spent;
}

double Characteristic::GetStatValue() const {
    return KorvathBalance::GetPetStatValue(statType, level);
}

// The total levels that make one level of power: 10 at rank A, otherwise 10 less the rank's number
// in the enum. GetPowerCharacteristicLevel divides by this, so it must not become zero.
int PowerCharacteristic::GetExperienceNeededByRank() const {
    return rank == PetRank::A ? 10 : 10 - static_cast<int>(rank);
}

const std::map<StatType, KorvCurrencies>& PetCharacteristics::UpgradeCurrenciesByStat() {
    static const std::map<StatType, KorvCurrencies> currencies{
        {StatType::Attack, KorvCurrencies::FireEssence},
        {StatType::Health, KorvCurrencies::EarthEssence},
        {StatType::HealthRegeneration, KorvCurrencies::WaterEssence},
        {StatType::GoldIncome, KorvCurrencies::LightningEssence},
    };
    return currencies;
}

void PetCharacteristics::UpdateCharacteristic(StatType type, PetRank rank, bool isMostDeveloped, int level) {
    for (Characteristic& characteristic : otherCharacteristics)
        if (characteristic.statType == type) {
            characteristic.rank = rank;
            characteristic.isMostDeveloped = isMostDeveloped;
            characteristic.level = level;
            return;
        }
}

// Acts on the first marked characteristic and changes nothing without one. E becomes F and sets
// the flag; F is left alone, and so is the flag. Adding one relies on the ranks being numbered in
// order without gaps.
void PetCharacteristics::Evolve() {
    Log::Info("Evolving a pet, evolved before: {}", isEvolved);
    for (Characteristic& characteristic : otherCharacteristics)
        if (characteristic.isMostDeveloped) {
            if (characteristic.rank <= PetRank::E) {
                characteristic.rank = static_cast<PetRank>(static_cast<int>(characteristic.rank) + 1);
                isEvolved = true;
            }
            return;
        }
}

// Old marks go first, so at most one characteristic is marked afterwards; a type the pet lacks
// leaves none.
void PetCharacteristics::MarkMostDeveloped(StatType chosenType) {
    for (Characteristic& characteristic : otherCharacteristics)
        characteristic.isMostDeveloped = false;
    for (Characteristic& characteristic : otherCharacteristics)
        if (characteristic.statType == chosenType) {
            characteristic.isMostDeveloped = true;
            return;
        }
}

// Whole division drops the remainder: levels 7, 8, 9 and 10 total 34, which at rank A gives 34 /
// 10 = 3.
int PetCharacteristics::GetPowerCharacteristicLevel() const {
    int total = 0;
    for (const Characteristic& characteristic : otherCharacteristics)
        total += characteristic.level;
    return total / powerCharacteristic.GetExperienceNeededByRank();
}

double PetCharacteristics::GetPowerCharacteristicValue() const {
    return KorvathBalance::GetPetPowerBonusPercent(GetPowerCharacteristicLevel());
}

PetTest::PetTest(int id, PetRarity rarity, bool isBreeded, std::vector<Characteristic> characteristics,
                 PetRank powerCharacteristicRank)
    : id(id), rarity(rarity), petCharacteristics(powerCharacteristicRank) {
    // Only a bred pet uses the characteristics argument; for others it is ignored, and the rolled
    // ones start unmarked at level 0.
    if (isBreeded) {
        petCharacteristics.otherCharacteristics = std::move(characteristics);
        return;
    }
    for (const StatType type : PetCharacteristics::relevantStatTypes)
        petCharacteristics.otherCharacteristics.emplace_back(type, KorvathBalance::GenerateRankBasedOnRarity(rarity),
                                                             false, 0);
}

PetTest::PetTest(const std::vector<std::string>& data) {
    Read(data);
}

// Fields are assigned as they parse, so a bad rarity keeps the new id but leaves the rarity Common
// and the characteristics empty. Missing parts read as empty text, which ends in a logged fault
// instead of an access past the end.
void PetTest::Read(const std::vector<std::string>& data) {
    const auto part = [&](std::size_t index) { return index < data.size() ? data[index] : std::string(); };
    const auto parsedId = Strings::Parse<int>(part(0));
    if (!parsedId)
        return Log::Error("Invalid format for ID: {}", part(0));
    id = *parsedId;
    const auto parsedRarity = ParseEnum<PetRarity>(part(1));
    if (!parsedRarity)
        return Log::Error("Invalid format for Rarity: {}", part(1));
    rarity = *parsedRarity;
    if (part(2) != "True" && part(2) != "False")
        return Log::Error("Invalid format for IsEvolved: {}", part(2));
    isEvolved = part(2) == "True";
    const auto powerRank = ParseEnum<PetRank>(part(3));
    if (!powerRank)
        return Log::Error("Invalid format for PowerRank: {}", part(3));
    petCharacteristics = PetCharacteristics(*powerRank);

    constexpr int mostTriples = 5;
    std::vector<Characteristic> read;
    // Triples follow the four leading parts, so four of them fill indexes 4 to 15. An empty part
    // ends the loop, because splitting text that closes with ";" can leave one at the end.
    for (std::size_t index = 4; read.size() < mostTriples && index < data.size() && !data[index].empty(); index += 3) {
        const auto statType = ParseEnum<StatType>(data[index]);
        if (!statType)
            return Log::Error("Invalid format for characteristic statType at index {}", index);
        const auto rank = ParseEnum<PetRank>(part(index + 1));
        if (!rank)
            return Log::Error("Invalid format for characteristic rank at index {}", index + 1);
        const auto level = Strings::Parse<int>(part(index + 2));
        if (!level)
            return Log::Error("Invalid format for characteristic level at index {}", index + 2);
        read.emplace_back(*statType, *rank, false, *level);
    }
    // Stored only after the whole list has parsed, so a fault in the third triple leaves no
    // characteristics instead of two.
    petCharacteristics.otherCharacteristics = std::move(read);
}

void PetTest::Evolve() {
    petCharacteristics.Evolve();
    isEvolved = petCharacteristics.isEvolved;
}

int PetTest::CalculateTotalLevel() const {
    int total = 0;
    for (const Characteristic& characteristic : petCharacteristics.otherCharacteristics)
        total += characteristic.level;
    return total;
}

std::string PetTest::ToText() const {
    std::string text = fmt::format("{};{};{};{};", id, rarity, isEvolved ? "True" : "False",
                                   petCharacteristics.powerCharacteristic.rank);
    for (const Characteristic& characteristic : petCharacteristics.otherCharacteristics)
        text += fmt::format("{};{};{};", characteristic.statType, characteristic.rank, characteristic.level);
    return text;
}

int PetTestBreeder::CalculateRankDistance(PetRank rank1, PetRank rank2) {
    return std::abs(static_cast<int>(rank1) - static_cast<int>(rank2));
}

// The higher rank weighs the coefficient to the power of the distance, and the lower one weighs 1.
// With 0.5 and ranks two apart, that is 0.25 against 1. The pair keeps the order of the arguments.
std::pair<double, double> PetTestBreeder::CalculateWeights(PetRank rank1, PetRank rank2, double recessiveness_coef) {
    const double weight = std::pow(recessiveness_coef, CalculateRankDistance(rank1, rank2));
    if (rank1 > rank2)
        return {weight, 1};
    if (rank2 > rank1)
        return {1, weight};
    return {1, 1};
}
