#pragma once

#include "game/types/Ids.h"
#include "game/types/Items.h"

#include <vector>

/// Gloves and rings: what they do, what their levels cost, and how they drop.
namespace KorvathBalance {

/// The coins it takes to reach `level`. Throws for a level that the rarity cannot be raised to.
double GetEquipmentItemCost(KorvathItemType korvathItemType, ItemRarity rarity, int level, ElementType elementType);
int GetMaxEquipmentItemLevel(KorvathItemType type, ItemRarity rarity);

/// Attack points for a Common or Uncommon glove; from Rare on, a factor of the hero's attack.
double GetGloveItemDamage(ItemRarity rarity, int level, ElementType elementType);
/// The factor of the elementies' damage.
double GetRingItemElementiesBuff(ItemRarity rarity, int level, ElementType elementType);
/// Percentages. They reach one level past the cap, for the preview of the next level, and throw beyond that.
int GetValueForEpicRingAndGLoves(int level);
int GetValueForLegendaryRingAndGLoves(int level);

/// The boss that opens a slot.
EmblemBossID GetEquipmentItemSlotCondition(KorvathItemType type);
EmblemBossID GetElementieItemSlotCondition(int statLevel);

/// The weights of the rarities Common to Legendary; all zero for an island whose boss drops no gloves.
std::vector<float> GetGlovesDropChances(int bossIslandIndex);

constexpr double GetEquipmentItemElementalDamageFraction(ItemRarity rarity, int /*level*/) {
    return rarity == ItemRarity::Common ? 0 : 1;
}
constexpr double GetEquipmentItemElementalDamagePower(ElementType) {
    return 1.5;
}
constexpr double GetEquipmentItemElementalBuff(ItemRarity, int /*level*/) {
    return 0;
}
constexpr double GetEquipmentItemSlotCost() {
    return 3;
}
constexpr ItemRarity GetDroppedGloveRarity() {
    return ItemRarity::Common;
}
constexpr PolyhedronTier GetDroppedElementieTier() {
    return PolyhedronTier::A;
}
constexpr float GetDropRefreshPeriod(DropType dropType) {
    return dropType == DropType::ElementalCoin ? 6 : 60;
}
constexpr float GetMaxDropEnemiesCounter() {
    return 10;
}
constexpr float GetMinDropEnemiesCounter() {
    return 5;
}

} // namespace KorvathBalance
