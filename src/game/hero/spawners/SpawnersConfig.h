#pragma once

#include "engine/base/Color.h"
#include "engine/base/OrderedMap.h"
#include "engine/data/Assets.h"
#include "engine/scene/Prefab.h"
#include "game/hero/spawners/EnemySpawnerStatsPreset.h"
#include "game/types/Elements.h"

class Enemy;

/// The enemies of one element.
struct EnemiesSetup {
    static void Describe(Fields<EnemiesSetup>& fields);

    Prefab<Enemy> smallEnemy, mediumEnemy, bigEnemy;
    /// The `enemyColor` of a spawner that takes one of them.
    Color color;
};

/// The data asset from which spawners are set up by rule and not by hand.
class SpawnersConfig : public Owner {
public:
    using EnemiesDict = OrderedMap<ElementType, EnemiesSetup>;

    static void Describe(Fields<SpawnersConfig>& fields);

    /// Each throws when the asset has no such entry.
    const EnemiesSetup& GetEnemiesSetup(ElementType element) const { return enemies.At(element); }
    Asset<EnemySpawnerStatsPreset> GetBossStatsPreset() const;
    Asset<EnemySpawnerStatsPreset> GetEnemyStatsPreset(int floor, int islandIndex, float spawnerNumberShare) const;

private:
    EnemiesDict enemies;
    std::vector<Asset<EnemySpawnerStatsPreset>> bossPresets;
    std::vector<Asset<EnemySpawnerStatsPreset>> enemiesPresets;
};
