#pragma once

#include "engine/base/Math.h"
#include "game/hero/spawners/SpawnerSettings.h"
#include "game/types/Items.h"

#include <vector>

class EnemySpawner;

/// What a kill brings the player.
namespace EnemyLoot {

struct Drop {
    ItemType type;
    ItemSetTag tag;

    bool operator==(const Drop&) const = default;
};

/// Items that one kill of a pooled drop gives: one for each ten minutes of its respawn delay, at least one, and an idol
/// always one. The economy simulator counts a spawner's items by it too.
int ItemsPerKill(const SpawnerSettings& spawner);
/// The kinds that a pooled drop draws each item from, all as likely; none for a boss's table.
std::vector<ItemType> PoolKinds(ItemDropPresetKind preset);
/// One throw on the spawner's drop table. A boss's first kill always gives armour.
std::vector<Drop> RollDrops(const SpawnerSettings& spawner, bool isKilledOnce);
/// Throws as often as the reward coefficient says, and drops the items at `position`.
void DropItems(const EnemySpawner& spawner, Vec3 position);
/// Puts the reward into the bag, scaled by the hero's income stats, and shows the gain; then tops up the goods of
/// started quests, never past what their giver asks for.
void Pay(const Price& reward, const std::vector<SpawnerSettings::RewardElement>& questReward = {});

} // namespace EnemyLoot
