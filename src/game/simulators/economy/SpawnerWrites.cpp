/*
 * Turns the simulated player's state at a given minute into health, damage and movement values on
 * the enemy spawners of the scene. Both setters look up the minute's spawner list, leave early if
 * scene writes are off or there is no list, and then walk it. Health is the player's damage per
 * second times a factor for the spawner's class; attack comes from the player's own health and
 * stats. Later assignments override earlier ones, so the order inside each loop matters.
 */
#include "engine/base/Math.h"
#include "engine/scene/Scene.h"
#include "game/hero/controllers/PlayerController.h"
#include "game/hero/spawners/EnemySpawner.h"
#include "game/simulators/economy/Simulator.h"

#include <set>

namespace {

/// From this minute on bosses are tougher and hit harder.
constexpr int lateBossMinute = 1680;
constexpr float damageShareOfHealth = 0.05f;
constexpr int firstAgeOfFastEnemies = 7;

/// The health factor of a spawner that is neither boss class nor a pack of bulls.
float OrdinaryHealthFactor(const EnemySpawner& spawner) {
    // Past island 2 the ratio counts as at least 0.9, so the factor is never below 5.7; a ratio of
    // 1.5 gives 7.5.
    return spawner.islandIndex <= 2 ? 3.f : 3.f + 3.f * std::max(spawner.hpBonusRatio, 0.9f);
}

// An idol is also boss class, so it gets the boss factor first and half of the result: with factor
// 10 it ends at 5.
bool IsHalved(const EnemySpawner& spawner) {
    return spawner.IsPreset(EnemyStatsPresetType::Idol) || spawner.isPrayer;
}

/// The name of the enemy that it makes, as its prefab is called.
std::string EnemyName(const EnemySpawner& spawner) {
    const std::string& path = spawner.enemyPrefab.Path();
    // Without a slash `rfind` gives npos, and npos + 1 wraps to 0, so the whole path is the name.
    return path.substr(path.rfind('/') + 1);
}

int Trunc(double value) {
    return Math::Truncate(value);
}

} // namespace

bool Simulator::IsBossClass(const EnemySpawner& spawner, const std::set<const EnemySpawner*>& protectors) {
    return spawner.IsPreset(EnemyStatsPresetType::Boss) || spawner.IsPreset(EnemyStatsPresetType::Mammoth)
           || spawner.IsPreset(EnemyStatsPresetType::Idol) || protectors.contains(&spawner) || spawner.IsElite();
}

// Scans the whole scene, inactive spawners included, because a protector need not be in the list
// being written. It runs once per setter call, before the loop.
std::set<const EnemySpawner*> Simulator::Protectors() {
    std::set<const EnemySpawner*> protectors;
    for (const Ref<EnemySpawner>& spawner : Scenes::FindAll<EnemySpawner>(Search::IncludeInactive)) {
        if (spawner->IsDefender())
            protectors.insert(spawner.Get());
        for (const Ref<EnemySpawner>& protector : spawner->protectorsSpawners)
            if (protector)
                protectors.insert(protector.Get());
    }
    return protectors;
}

void Simulator::SetSpawnerDataForCurrentMinute(int minute, double dpsAtCurrentMinute) {
    const EnemySpawnersList* list = spawnersDict.Find(minute);
    if (!allowSceneWrites || !list)
        return;
    const std::set<const EnemySpawner*> protectors = Protectors();
    const double d = dpsAtCurrentMinute;
    // Follows the run's current minute, not the `minute` argument, and serves both as health
    // factor and as divisor of the boss hit.
    const int lateFactor = run->GlobalMin < lateBossMinute ? 10 : 12;
    for (const Ref<EnemySpawner>& spawner : list->spawners) {
        spawner->age = static_cast<Age>(GetAgeByMinShifted(minute));
        // A spawner set by hand still gets its age, but nothing below this line.
        if (spawner->handAll)
            continue;
        if (spawner->isObstacle) {
            spawner->health = Math::Round(d * 10 * spawner->coef);
            continue;
        }
        const bool isBoss = IsBossClass(*spawner, protectors);
        const bool isBullLike = isBoss || spawner->IsPreset(EnemyStatsPresetType::Byki);
        const double k = isBullLike ? lateFactor : OrdinaryHealthFactor(*spawner);
        spawner->health = Math::Round(k * d * spawner->coef);
        if (IsHalved(*spawner))
            spawner->health /= 2;
        // Each stat is truncated before the sum, so three stats of 0.6 add 0, not 1.
        const int fromStats = Trunc(regen) + Trunc(defence) + Trunc(lifeSteal);
        // `health` is the player's, not the spawner's. With 1000 health, factor 10 and 27 from
        // stats, a boss hits for 127 and an ordinary enemy for about 77.
        const double hit =
            (isBoss ? health / lateFactor : static_cast<double>(damageShareOfHealth) * health) + fromStats;
        // The hit is meant to take its share of health, regeneration and life steal past the defence of the hero of
        // its minute; the game's defence takes at most three quarters of a hit, so a great defence takes less.
        const int armour = Trunc(defence);
        spawner->attackDamage = Math::Round(std::min(hit, PlayerController::HitTaking(hit - armour, armour)));
        if (static_cast<int>(spawner->age) >= firstAgeOfFastEnemies) {
            const std::string name = EnemyName(*spawner);
            // `std::max` only widens the radius, so a larger one set in the scene survives and
            // repeated calls change nothing.
            if (name.find("RANGE") != std::string::npos)
                spawner->attackRadius = std::max(spawner->attackRadius, 6.f);
            if (name.find("MELEE") != std::string::npos) {
                spawner->moveSpeed = 5.5f;
                spawner->attackRadius = std::max(spawner->attackRadius, 2.f);
            } else {
                spawner->moveSpeed = 4.5f;
            }
            if (isBoss)
                spawner->spawnDelay = 1200;
        }
        // Must stay after the computed damage, which it replaces in minutes below 3.
        if (!isBoss && minute < 3)
            spawner->attackDamage = 3;
    }
}

// Differs from the land version in its details: the age is not shifted, the boss factor stays 10,
// health is truncated, and life steal, armour and the late-age speeds play no part.
void Simulator::SetWaterSpawnerDataForCurrentMinute(int minute) {
    const EnemySpawnersList* list = waterSpawnersDict.Find(minute);
    if (!allowSceneWrites || !list)
        return;
    const std::set<const EnemySpawner*> protectors = Protectors();
    for (const Ref<EnemySpawner>& spawner : list->spawners) {
        spawner->age = static_cast<Age>(GetAgeByMin(minute));
        if (spawner->handAll)
            continue;
        if (spawner->isObstacle) {
            spawner->health = Math::Round(dpsWater * 10 * spawner->coef);
            continue;
        }
        const bool isBoss = IsBossClass(*spawner, protectors);
        const bool isBullLike = isBoss || spawner->IsPreset(EnemyStatsPresetType::Byki);
        const double k = isBullLike ? 10 : OrdinaryHealthFactor(*spawner);
        spawner->health = Trunc(k * dpsWater * spawner->coef);
        if (IsHalved(*spawner))
            spawner->health /= 2;
        const int fromStats = Trunc(regenWater) + Trunc(defenceWater);
        spawner->attackDamage = isBoss
                                    ? Math::Round(healthWater / 10 + fromStats)
                                    : Math::Round(static_cast<double>(damageShareOfHealth) * healthWater + fromStats);
        if (!isBoss && minute < 3)
            spawner->attackDamage = 3;
    }
}
