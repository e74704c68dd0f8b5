/*
 * Turns a rarity, level and element into an item's cost, a glove's damage and a ring's buff
 * through fixed formulas and tables. Damage and buff have their own formulas for Common and
 * Uncommon and share one helper from Rare up, where Epic and Legendary read percentages from
 * checked lists. A cost starts from the rarity's price for level 2 and is checked against the
 * level cap first. Nothing here keeps state, so calls can come in any order.
 */
#include "game/balance/hero/EquipmentBalance.h"

#include "game/balance/hero/BossBalance.h"
#include "game/balance/hero/ElementTables.h"

#include <array>
#include <span>
#include <stdexcept>

namespace KorvathBalance {
namespace {

using enum ItemRarity;

// Index 0 is level 1. The list holds 31 entries for a cap of 30, and the last one repeats the
// cap's value, so the preview past the cap shows no gain. Raising the cap in
// GetMaxEquipmentItemLevel needs more entries here too.
constexpr int epicValues[] = {30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 44, 45,
                              46, 47, 48, 49, 51, 53, 55, 57, 59, 61, 63, 65, 67, 70, 70};
// Built like the Epic list: 36 entries for a cap of 35, with 90 twice at the end.
constexpr int legendaryValues[] = {45, 46, 47, 48, 49, 50, 51, 52, 53, 54, 55, 56, 57, 58, 59, 60, 61, 62,
                                   63, 64, 65, 66, 67, 68, 69, 71, 73, 75, 77, 79, 81, 83, 85, 87, 90, 90};

constexpr int islandsPerFloor = 11;
// Together with islandsPerFloor this limits the drops to indexes 0 to 32; the same eleven rows
// serve each of these floors.
constexpr int floorsWithGloves = 3;
// clang-format off
constexpr std::array<float, 5> gloveDropChances[islandsPerFloor] = {
//   Common Uncommon Rare   Epic   Legendary
    {},
    {0.95f, 0.05f,   0,     0,     0},
    {0.8f,  0.2f,    0,     0,     0},
    {0.65f, 0.3f,    0,     0,     0},
    {0.55f, 0.35f,   0,     0,     0},
    {0.5f,  0.4f,    0.1f,  0,     0},
    {0,     0.7f,    0.25f, 0,     0},
    {0,     0.6f,    0.3f,  0.1f,  0},
    {0,     0.5f,    0.35f, 0.15f, 0},
    {0,     0,       0.5f,  0.4f,  0.1f},
    {},
};
// clang-format on

int ValueAtLevel(std::span<const int> values, int level, ItemRarity rarity) {
    // std::ssize is signed, so the comparison with an int level involves no unsigned conversion.
    if (level < 1 || level > std::ssize(values))
        throw std::out_of_range(fmt::format("Unsupported input for {} Item.", rarity));
    return values[level - 1];
}

/// Nothing for a rarity without a table of costs.
std::optional<int> SecondLevelCost(KorvathItemType type, ItemRarity rarity) {
    switch (rarity) {
    case Uncommon: return type == KorvathItemType::Ring ? 6 : 1;
    case Rare: return 10;
    case Epic: return 21;
    case Legendary: return 35;
    default: return std::nullopt;
    }
}

// Doubles the percentage, not the whole factor, for an element that is not a base one.
double ElementFactor(ElementType elementType) {
    return IsBaseElement(elementType) ? 1 : 2;
}

/// Gloves and rings share it from Rare to Legendary.
std::optional<double> HighRarityFactor(ItemRarity rarity, int level, ElementType elementType) {
    // A Rare item at level 5 has 20 percent: 1.2 for a base element and 1.4 for another.
    const auto factor = [elementType](double percent) { return 1 + ElementFactor(elementType) * percent / 100; };
    switch (rarity) {
    case Rare: return factor(15.0 + level);
    case Epic: return factor(GetValueForEpicRingAndGLoves(level));
    case Legendary: return factor(GetValueForLegendaryRingAndGLoves(level));
    default: return std::nullopt;
    }
}

} // namespace

double GetEquipmentItemCost(KorvathItemType korvathItemType, ItemRarity rarity, int level, ElementType elementType) {
    const auto start = SecondLevelCost(korvathItemType, rarity);
    // Common leaves before the level check, so it costs 100 at whatever level is passed.
    if (!start)
        return 100;
    const int maxLevel = GetMaxEquipmentItemLevel(korvathItemType, rarity);
    if (level < 2 || level > maxLevel)
        throw std::invalid_argument(fmt::format("Input number must be between 2 and {}.{}", maxLevel,
                                                rarity == Uncommon ? fmt::format(" {}", level) : ""));
    // Integer division raises the cost by 1 every second level. For Epic, levels 2 and 3 cost 21,
    // level 4 costs 22 and level 30 costs 21 + 14 = 35.
    const int cost = *start + (level - 2) / 2;
    return IsSecondGenElement(elementType) ? 3 * cost : cost;
}

int GetMaxEquipmentItemLevel(KorvathItemType type, ItemRarity rarity) {
    switch (rarity) {
    case Common: return 1;
    case Uncommon: return type == KorvathItemType::Ring ? 10 : 20;
    case Rare: return 25;
    case Epic: return 30;
    case Legendary: return 35;
    default: return 20;
    }
}

// An Uncommon base glove at level 5 gives 20 + 15 = 35 points, and 350 with another element. From
// Rare on the tenfold pointsFactor is not applied, because the result is a factor and
// ElementFactor already covers the element.
double GetGloveItemDamage(ItemRarity rarity, int level, ElementType elementType) {
    const double pointsFactor = IsBaseElement(elementType) ? 1 : 10;
    switch (rarity) {
    case Common: return 20 * pointsFactor;
    case Uncommon: return (20 + 3.0 * level) * pointsFactor;
    default: return HighRarityFactor(rarity, level, elementType).value_or(0);
    }
}

double GetRingItemElementiesBuff(ItemRarity rarity, int level, ElementType elementType) {
    const double x = ElementFactor(elementType);
    switch (rarity) {
    case Common: return 1 + 0.05 * x;
    // Level 10, the cap for an Uncommon ring, gets a small extra: a base element has 1.13 at level
    // 9 and 1.15 at level 10, where the running formula would give 1.14.
    case Uncommon: return level == 10 ? 1 + 0.15 * x : 1 + 0.04 * x + 0.01 * level * x;
    default: return HighRarityFactor(rarity, level, elementType).value_or(0.1 * level);
    }
}

int GetValueForEpicRingAndGLoves(int level) {
    return ValueAtLevel(epicValues, level, Epic);
}

int GetValueForLegendaryRingAndGLoves(int level) {
    return ValueAtLevel(legendaryValues, level, Legendary);
}

EmblemBossID GetEquipmentItemSlotCondition(KorvathItemType type) {
    switch (type) {
    case KorvathItemType::Glove: return {ElementType::Water, -1};
    case KorvathItemType::Ring: return {ElementType::Water, 6};
    default: return fallbackCondition;
    }
}

EmblemBossID GetElementieItemSlotCondition(int statLevel) {
    switch (statLevel) {
    case 0: return {ElementType::Fire, 0};
    case 1: return {ElementType::Fire, 5};
    case 2: return {ElementType::Fire, 9};
    default: return fallbackCondition;
    }
}

std::vector<float> GetGlovesDropChances(int bossIslandIndex) {
    // The range check has to come before the remainder, which would be negative for a negative
    // index. Index 12 reads row 1, while -1 and 33 fall back to row 0, whose weights are all zero.
    const bool listed = bossIslandIndex >= 0 && bossIslandIndex < floorsWithGloves * islandsPerFloor;
    const auto& row = gloveDropChances[listed ? bossIslandIndex % islandsPerFloor : 0];
    return {row.begin(), row.end()};
}

} // namespace KorvathBalance
