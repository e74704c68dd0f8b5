#pragma once

#include "engine/base/OrderedMap.h"
#include "game/types/Combat.h"
#include "game/types/Currencies.h"
#include "game/types/Ids.h"

#include <vector>

/// Emblem bosses and what they unlock, and the groups that ordinary spawners hold.
namespace KorvathBalance {

/// Guards whatever has no condition of its own.
inline constexpr EmblemBossID fallbackCondition{ElementType::Water, 9};

/// The minute of play at which a boss is meant to fall. Bosses count from 1.
int GetEmblemBossETM(int index);
double GetEmblemCoinReward(int index);
/// By the number of bosses defeated.
double GetEmblemDoubloonsReward(int index);
/// `defeatedBosses` counts the fallen bosses of each element that the goblin market has opened.
double GetDoubloonsIncomeByNMinute(KorvCurrencies currency, int min,
                                   const OrderedMap<ElementType, int>& defeatedBosses);

/// The abilities that wait for a boss.
std::vector<ElementalUpgradeID> GetLockedElementalUpgradeIDs();
EmblemBossID GetAbilityUnlockCondition(const ElementalUpgradeID& id);
EmblemBossID GetNewAltarPageCondition(ElementType elementType);

int GetSpawnerBaseCdByFloorAndIndex(int floor, int index);
/// A random kind of group. Special ones grow likelier with the floor, the island and the spawner's share (0 to 1).
EnemyStatsPresetType GetStatsPresetByFloorAndIslandNumber(int floor, int islandIndex, float spawnerNumberShare);

constexpr int GetObstacleAndBossResourcesIncomeByNMinute(KorvCurrencies, int /*min*/) {
    return 0;
}
constexpr int GetDefeatedRocketBossAmount() {
    return 0;
}

// Times are in seconds.
// clang-format off
constexpr float GetBossRespawnCD()                  { return 300; }
constexpr float GetSideBossRespawnCD()              { return 300; }
constexpr float GetObstacleRespawnCD()              { return 300; }
constexpr float GetEmblemObstacleSpawnDelay()       { return 900; }

constexpr float GetWindSurgeActionDelayTime()       { return 2; }
constexpr float GetWindSurgeActionTime()            { return 30; }
constexpr float GetWindSurgeWholeTime()             { return 60; }
constexpr double GetWindSurgeAttackSubsValue()      { return 0.02; }
constexpr double GetWindSurgeMultThreshold()        { return 0.75; }
constexpr double GetWindSurgeRunningMultThreshold() { return 0.875; }
constexpr double GetWindSurgeBaseRunningSubsValue() { return 0.015625; }
// clang-format on

} // namespace KorvathBalance
