/*
 * Reads the enemy presets and the spawner table from data, limits their numbers, and picks presets
 * for spawners that are set up by rule. The table is checked as it is read, so that an element
 * without enemies or a listed preset type without an entry is reported then and not by an
 * exception in play. A boss preset is drawn at random from its own list. For other enemies
 * KorvathBalance first turns floor, island and share into a preset type, which is then looked up
 * in the table.
 */
#include "game/hero/spawners/SpawnersConfig.h"

#include "engine/base/Random.h"
#include "engine/data/Checker.h"
#include "engine/scene/Register.h"
#include "game/balance/hero/BossBalance.h"
#include "game/balance/hero/ElementTables.h"
#include "game/hero/enemies/Enemy.h"

#include <algorithm>

namespace {

/// A preset makes a group stronger, weaker, larger or slower, but not beyond a hundred times; what divides, or
/// has to be seen, is never nothing.
constexpr float leastOfAMultiplier = 0.01f, mostOfAMultiplier = 100;

} // namespace

REGISTER_TYPE(EnemySpawnerStatsPreset) {
    using Preset = EnemySpawnerStatsPreset;
    // A preset is found by its type: an emptied one would stand in for a single unit.
    fields.Required("presetType", &Preset::presetType);
    fields.Optional("presetIcon", &Preset::presetIcon);
    // Zero is allowed here, which gives units whose blows take nothing, whereas the health
    // multiplier below has to stay above zero.
    fields.Optional("damageMultiplier", &Preset::damageMultiplier, Within(0, mostOfAMultiplier));
    fields.Optional("healthMultiplier", &Preset::healthMultiplier, Within(leastOfAMultiplier, mostOfAMultiplier));
    fields.Optional("attackSpeedMultiplier", &Preset::attackSpeedMultiplier,
                    Within(leastOfAMultiplier, mostOfAMultiplier));
    fields.Optional("moveSpeedMultiplier", &Preset::moveSpeedMultiplier, Within(0, mostOfAMultiplier));
    fields.Optional("aggroRadiusMultiplier", &Preset::aggroRadiusMultiplier, Within(0, mostOfAMultiplier));
    fields.Optional("attackRadiusMultiplier", &Preset::attackRadiusMultiplier, Within(0, mostOfAMultiplier));
    fields.Optional("meshScaleMultiplier", &Preset::meshScaleMultiplier, Within(leastOfAMultiplier, mostOfAMultiplier));
    fields.Optional("rewardCoef", &Preset::rewardCoef, Within(0, mostOfAMultiplier));
    fields.Optional("respawnCDCoef", &Preset::respawnCDCoef, Within(leastOfAMultiplier, mostOfAMultiplier));
    fields.Optional("zoneMultiplierCoef", &Preset::zoneMultiplierCoef, Within(0, mostOfAMultiplier));
    // SpawnerSettings::UnitSpawnDelay divides by this amount, so it must be at least 1. With a
    // group delay of 6 seconds and an amount of 3, a unit comes every 2 seconds.
    fields.Optional("enemyMaxAmount", &Preset::enemyMaxAmount, Within(1, 100));
    fields.Optional("healByHitPercent", &Preset::healByHitPercent, Within(0, 100));
    fields.Optional("critChance", &Preset::critChance, Within(0, 100));
    // The upper bound works out at 100 * 100 = 10,000, far above the 100 that ends the two ranges
    // before it.
    fields.Optional("critDamage", &Preset::critDamage, Within(0, 100 * mostOfAMultiplier));
}

void EnemiesSetup::Describe(Fields<EnemiesSetup>& fields) {
    fields.Required("smallEnemy", &EnemiesSetup::smallEnemy);
    fields.Required("mediumEnemy", &EnemiesSetup::mediumEnemy);
    fields.Required("bigEnemy", &EnemiesSetup::bigEnemy);
    fields.Required("color", &EnemiesSetup::color);
}

REGISTER_TYPE(SpawnersConfig) {
    fields.Required("enemies", &SpawnersConfig::enemies);
    fields.Required("bossPresets", &SpawnersConfig::bossPresets);
    fields.Required("enemiesPresets", &SpawnersConfig::enemiesPresets);
    // A chain asks for these where it stands, far into play; the presets are read with the table.
    fields.RuleOnEveryRead([](const SpawnersConfig& config, const Checker& checker) {
        // GetEnemiesSetup throws for an element without an entry, so each one in the balance list
        // needs its enemies.
        for (const ElementType element : KorvathBalance::allElementTypeList)
            if (!config.enemies.Contains(element))
                checker.Fault(fmt::format("the {} element has no enemies", element));
        if (config.bossPresets.empty())
            checker.Fault("there is no boss preset");
        // The value is thrown away; only the access through the asset matters here.
        for (const Asset<EnemySpawnerStatsPreset>& preset : config.bossPresets)
            (void)preset->presetType;
        using enum EnemyStatsPresetType;
        // A type left out of this list is not checked. If the balance rule starts to pick another
        // one, add it here, or GetEnemyStatsPreset may throw in play.
        for (const EnemyStatsPresetType type : {Single, Duo, Triple, Quadro, Penta, FastAndFurious, Vampire, CritGuy})
            if (std::ranges::none_of(config.enemiesPresets,
                                     [&](const auto& preset) { return preset->presetType == type; }))
                checker.Fault(fmt::format("there is no {} preset", type));
    });
}

Asset<EnemySpawnerStatsPreset> SpawnersConfig::GetBossStatsPreset() const {
    // The drawn index goes through at(), so one outside the list throws. A preset that is listed
    // twice takes up two of the indexes.
    return bossPresets.at(Random::Range(0, static_cast<int>(bossPresets.size())));
}

Asset<EnemySpawnerStatsPreset> SpawnersConfig::GetEnemyStatsPreset(int floor, int islandIndex,
                                                                   float spawnerNumberShare) const {
    const auto type = KorvathBalance::GetStatsPresetByFloorAndIslandNumber(floor, islandIndex, spawnerNumberShare);
    // The first preset of the type wins; a second one of the same type is never returned.
    for (const auto& preset : enemiesPresets)
        if (preset->presetType == type)
            return preset;
    throw std::out_of_range(fmt::format("The spawners' configuration has no {} preset", type));
}
