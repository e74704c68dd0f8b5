#pragma once

#include "engine/base/Ref.h"
#include "engine/ui/paint/Sprite.h"
#include "game/types/Combat.h"

template <class T>
class Fields;

/// The data asset that makes a spawner's units a kind of group: a pack, a boss, vampires. Its defaults change nothing.
class EnemySpawnerStatsPreset : public Owner {
public:
    static void Describe(Fields<EnemySpawnerStatsPreset>& fields);

    EnemyStatsPresetType presetType = EnemyStatsPresetType::Single;
    Sprite presetIcon;

    float damageMultiplier = 1;
    float healthMultiplier = 1;
    float attackSpeedMultiplier = 1;
    float moveSpeedMultiplier = 1;
    float aggroRadiusMultiplier = 1;
    float attackRadiusMultiplier = 1;
    float meshScaleMultiplier = 1;
    float rewardCoef = 1;
    float respawnCDCoef = 1;
    float zoneMultiplierCoef = 1;
    /// Multiplies the number of units and divides the wait for each.
    int enemyMaxAmount = 1;

    /// What a `Vampire` heals with each hit, in percent of its maximum health.
    float healByHitPercent = 0;
    /// A `CritGuy`'s, both in percent.
    float critChance = 0;
    float critDamage = 100;
};
