/*
 * Answers lookups about bosses from fixed tables and rolls the kind of group a spawner holds. Boss
 * numbers outside a table get a default instead of an error. The doubloon income adds up one table
 * reward for each element found in the caller's map. The group roll first weighs the chance of a
 * special kind, then settles on a single enemy or a larger group.
 */
#include "game/balance/hero/BossBalance.h"

#include "engine/base/Log.h"
#include "engine/base/Math.h"
#include "engine/base/Random.h"
#include "game/balance/hero/ElementTables.h"

namespace KorvathBalance {
namespace {

using enum ElementType;
using enum EnemyStatsPresetType;

constexpr int bossMinutes[] = {45,  65,  85,  110, 130, 155, 180, 205, 230, 270,
                               350, 380, 410, 450, 490, 530, 570, 610, 650};
constexpr int doubloonRewards[] = {10, 10, 12, 15, 20, 25, 30, 35, 40, 45, 50};

const OrderedMap<ElementalUpgradeID, EmblemBossID> abilityConditions{
    {"fire_mantle", {Fire, 4}}, {"water_shield", {Water, 8}},       {"earth_fortitude", {Earth, 9}},
    {"wind_surge", {Wind, 7}},  {"lightning_fist", {Lightning, 5}},
};

constexpr EmblemBossID altarPageConditions[] = {{Fire, 2},   {Wind, 3},   {Lightning, 4}, {Earth, 5}, {Water, 7},
                                                {Scorch, 4}, {Magnet, 5}, {Explosion, 7}, {Wood, 2},  {Boil, 3}};

double DoubloonsPerMinute(const std::vector<ElementType>& elements,
                          const OrderedMap<ElementType, int>& defeatedBosses) {
    double rewards = 0;
    // An element missing from the map adds nothing, while one present with 0 defeats still adds
    // 10. Two elements with 2 and 3 defeats give (12 + 15) / 10 = 2.7 a minute.
    for (const ElementType element : elements)
        if (const int* defeated = defeatedBosses.Find(element))
            rewards += GetEmblemDoubloonsReward(*defeated);
    return rewards / 10;
}

int FirstIslandOfFloor(int floor) {
    if (floor == 1)
        return 6;
    return floor == 2 ? 14 : 0;
}

float SpecialPresetPercent(int floor, std::int64_t island, float spawnerNumberShare) {
    // Both divisions drop the remainder, so the chance climbs in steps of two floors and eight
    // islands. Floor 3, island 17 and a share of 0.5 give 8.4 + 4.2 + 5 + 22.4, about 41 percent
    // less the 1 that rounding never adds: 40.
    const int floorPairs = floor / 2;
    const std::int64_t islandGroups = island / 8;
    return 8.400001f * static_cast<float>(floorPairs) + 8.400001f * spawnerNumberShare + 5
           + 11.2f * static_cast<float>(islandGroups);
}

EnemyStatsPresetType RollSpecialPreset(int floor) {
    constexpr EnemyStatsPresetType presets[] = {FastAndFurious, Vampire, CritGuy};
    // Below floor 1 the bound of 1 leaves only the first preset.
    return presets[Random::Range(0, floor >= 1 ? static_cast<int>(std::size(presets)) : 1)];
}

EnemyStatsPresetType RollGroupPreset() {
    const int roll = Random::Range(0, 100);
    if (roll <= 40)
        return Duo;
    if (roll <= 70)
        return Triple;
    return roll <= 85 ? Quadro : Penta;
}

} // namespace

int GetEmblemBossETM(int index) {
    // Index 0 and below get the same 710 as an index past the end.
    return index >= 1 && index <= std::ssize(bossMinutes) ? bossMinutes[index - 1] : 710;
}

double GetEmblemCoinReward(int index) {
    return index >= 1 && index <= 10 ? index : 0;
}

double GetEmblemDoubloonsReward(int index) {
    return index >= 0 && index < std::ssize(doubloonRewards) ? doubloonRewards[index] : 0;
}

double GetDoubloonsIncomeByNMinute(KorvCurrencies currency, int min,
                                   const OrderedMap<ElementType, int>& defeatedBosses) {
    const double firstGen = DoubloonsPerMinute(baseElementTypeList, defeatedBosses);
    switch (currency) {
    case KorvCurrencies::UniversalGen1Doubloon: return Math::Round(firstGen * min);
    case KorvCurrencies::UniversalGen2Doubloon:
        // The first generation's rate is rounded before it is halved: 2.7 becomes 3 and adds 1.5 a
        // minute.
        return Math::Round((0.5 * Math::Round(firstGen) + DoubloonsPerMinute(gen2ElementTypeList, defeatedBosses))
                           * min);
    default: return 0;
    }
}

std::vector<ElementalUpgradeID> GetLockedElementalUpgradeIDs() {
    return abilityConditions.Keys();
}

EmblemBossID GetAbilityUnlockCondition(const ElementalUpgradeID& id) {
    return abilityConditions.GetOr(id, fallbackCondition);
}

EmblemBossID GetNewAltarPageCondition(ElementType elementType) {
    for (const EmblemBossID& condition : altarPageConditions)
        if (condition.elementType == elementType)
            return condition;
    // Third-generation elements have no entry above and end up here.
    return fallbackCondition;
}

int GetSpawnerBaseCdByFloorAndIndex(int, int index) {
    // Indexes from 7 on start a second count: 8 is treated as 2, and both give 30 * 2 + 20 = 80.
    const int island = index >= 7 ? index - 6 : index;
    return island < 2 ? 10 : Math::Truncate(30.0 * island + 20);
}

EnemyStatsPresetType GetStatsPresetByFloorAndIslandNumber(int floor, int islandIndex, float spawnerNumberShare) {
    // The subtraction is done in 64 bits so that an extreme index cannot overflow.
    const std::int64_t island = std::int64_t{islandIndex} - FirstIslandOfFloor(floor);
    const bool isStartingIsland = floor == 0 && (island == 0 || island == 1);
    const int roll = Random::Range(0, 100);
    // The same roll serves both steps, so the special chance eats into Single first. At 40
    // percent, rolls 0 to 40 are special, 41 to 66 are Single and higher ones a group; from 66
    // percent on, Single no longer comes up.
    if (!isStartingIsland && SpecialPresetPercent(floor, island, spawnerNumberShare) >= static_cast<float>(roll)) {
        Log::Info("A special spawner on floor {}, island {}", floor, island);
        return RollSpecialPreset(floor);
    }
    return roll < 67 ? Single : RollGroupPreset();
}

} // namespace KorvathBalance
