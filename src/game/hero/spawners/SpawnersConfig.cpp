#include "game/hero/spawners/SpawnersConfig.h"

#include "engine/base/Random.h"
#include "engine/scene/Register.h"
#include "game/balance/hero/BossBalance.h"
#include "game/hero/enemies/Enemy.h"

REGISTER_TYPE(EnemySpawnerStatsPreset) {
    using Preset = EnemySpawnerStatsPreset;
    fields.Optional("presetType", &Preset::presetType);
    fields.Optional("presetIcon", &Preset::presetIcon);
    fields.Optional("damageMultiplier", &Preset::damageMultiplier);
    fields.Optional("healthMultiplier", &Preset::healthMultiplier);
    fields.Optional("attackSpeedMultiplier", &Preset::attackSpeedMultiplier);
    fields.Optional("moveSpeedMultiplier", &Preset::moveSpeedMultiplier);
    fields.Optional("aggroRadiusMultiplier", &Preset::aggroRadiusMultiplier);
    fields.Optional("attackRadiusMultiplier", &Preset::attackRadiusMultiplier);
    fields.Optional("meshScaleMultiplier", &Preset::meshScaleMultiplier);
    fields.Optional("rewardCoef", &Preset::rewardCoef);
    fields.Optional("respawnCDCoef", &Preset::respawnCDCoef);
    fields.Optional("zoneMultiplierCoef", &Preset::zoneMultiplierCoef);
    fields.Optional("enemyMaxAmount", &Preset::enemyMaxAmount);
    fields.Optional("healByHitPercent", &Preset::healByHitPercent);
    fields.Optional("critChance", &Preset::critChance);
    fields.Optional("critDamage", &Preset::critDamage);
}

void EnemiesSetup::Describe(Fields<EnemiesSetup>& fields) {
    fields.Required("smallEnemy", &EnemiesSetup::smallEnemy);
    fields.Required("mediumEnemy", &EnemiesSetup::mediumEnemy);
    fields.Required("bigEnemy", &EnemiesSetup::bigEnemy);
    fields.Required("color", &EnemiesSetup::color);
}

REGISTER_TYPE(SpawnersConfig) {
    fields.Optional("enemies", &SpawnersConfig::enemies);
    fields.Optional("bossPresets", &SpawnersConfig::bossPresets);
    fields.Optional("enemiesPresets", &SpawnersConfig::enemiesPresets);
}

Asset<EnemySpawnerStatsPreset> SpawnersConfig::GetBossStatsPreset() const {
    return bossPresets.at(Random::Range(0, static_cast<int>(bossPresets.size())));
}

Asset<EnemySpawnerStatsPreset> SpawnersConfig::GetEnemyStatsPreset(int floor, int islandIndex,
                                                                   float spawnerNumberShare) const {
    const auto type = KorvathBalance::GetStatsPresetByFloorAndIslandNumber(floor, islandIndex, spawnerNumberShare);
    for (const auto& preset : enemiesPresets)
        if (preset->presetType == type)
            return preset;
    throw std::out_of_range(fmt::format("The spawners' configuration has no {} preset", type));
}
