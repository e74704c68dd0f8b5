/*
 * Binds a spawner's authored data to its settings and derives from them the respawn delay, the
 * daily cap and whether it counts as income. The derived values are worked out anew on each call
 * and stored nowhere, so a changed setting shows in the next result. Traits of the unit group are
 * read through Preset, which gives a neutral preset when none is set. EnemySpawner inherits these
 * settings and compares its daily count with DailyAmount.
 */
#include "game/hero/spawners/SpawnerSettings.h"

#include "engine/scene/Register.h"
#include "game/balance/age/CurrencyLists.h"
#include "game/hero/enemies/Enemy.h"
#include "game/hero/spawners/EnemySpawner.h"
#include "game/progression/quests/VelkarQuestGiver.h"

namespace {

constexpr float shortestRespawnDelay = 20;
// Marks a daily amount as unlimited; DailyAmount translates it before any comparison.
constexpr int noCap = -1;

} // namespace

// Only the prefab is required here. The quoted keys are separate from the member names, so
// renaming a member does not rename its key.
void SpawnerSettings::Describe(Fields<SpawnerSettings>& fields) {
    fields.Required("enemyPrefab", &SpawnerSettings::enemyPrefab);
    fields.Optional("enemyColor", &SpawnerSettings::enemyColor);
    fields.Optional("statsPreset", &SpawnerSettings::statsPreset);
    fields.Optional("enemyMaxCount", &SpawnerSettings::enemyMaxCount);
    fields.Optional("health", &SpawnerSettings::health);
    fields.Optional("attackDamage", &SpawnerSettings::attackDamage);
    fields.Optional("attackSpeed", &SpawnerSettings::attackSpeed);
    fields.Optional("moveSpeed", &SpawnerSettings::moveSpeed);
    fields.Optional("aggroRadius", &SpawnerSettings::aggroRadius);
    fields.Optional("attackRadius", &SpawnerSettings::attackRadius);
    fields.Optional("typeName", &SpawnerSettings::typeName);
    fields.Optional("typeColor", &SpawnerSettings::typeColor);

    fields.Optional("zoneSizeX", &SpawnerSettings::zoneSizeX);
    fields.Optional("zoneSizeZ", &SpawnerSettings::zoneSizeZ);
    fields.Optional("spawnDelay", &SpawnerSettings::spawnDelay);
    fields.Optional("doNotSpawn", &SpawnerSettings::doNotSpawn);
    fields.Optional("doNotRespawn", &SpawnerSettings::doNotRespawn);
    fields.Optional("obstaclesDailyAmount", &SpawnerSettings::obstaclesDailyAmount);
    fields.Optional("sideBossDailyAmount", &SpawnerSettings::sideBossDailyAmount);
    fields.Optional("bossItemsDailyAmount", &SpawnerSettings::bossItemsDailyAmount);
    fields.Optional("islandID", &SpawnerSettings::islandID);

    fields.Optional("isObstacle", &SpawnerSettings::isObstacle);
    fields.Optional("isSideBoss", &SpawnerSettings::isSideBoss);
    fields.Optional("isEmblemBoss", &SpawnerSettings::isEmblemBoss);
    fields.Optional("isWaterEnemy", &SpawnerSettings::isWaterEnemy);
    fields.Optional("isWaterBeast", &SpawnerSettings::isWaterBeast);
    fields.Optional("IsVipChest", &SpawnerSettings::IsVipChest);
    fields.Optional("VipLevel", &SpawnerSettings::VipLevel);
    fields.Optional("isPatrollingGroup", &SpawnerSettings::isPatrollingGroup);
    fields.Optional("groupOffsets", &SpawnerSettings::groupOffsets);
    fields.Optional("patrollingWaypoints", &SpawnerSettings::patrollingWaypoints);
    fields.Optional("protectorsSpawners", &SpawnerSettings::protectorsSpawners);
    fields.Optional("auraType", &SpawnerSettings::auraType);
    fields.Optional("auraAffectedSpawners", &SpawnerSettings::auraAffectedSpawners);

    fields.Optional("reward", &SpawnerSettings::reward);
    fields.Optional("questReward", &SpawnerSettings::questReward);
    fields.Optional("isFake", &SpawnerSettings::isFake);
    fields.Optional("isItemDrop", &SpawnerSettings::isItemDrop);
    fields.Optional("itemDropPreset", &SpawnerSettings::itemDropPreset);
    fields.Optional("itemDropSetTag", &SpawnerSettings::itemDropSetTag);
    fields.Optional("itemDropOnce", &SpawnerSettings::itemDropOnce);
    fields.Optional("age", &SpawnerSettings::age);

    fields.Optional("minute", &SpawnerSettings::minute);
    fields.Optional("islandIndex", &SpawnerSettings::islandIndex);
    fields.Optional("indexNumber", &SpawnerSettings::indexNumber);
    fields.Optional("prestige", &SpawnerSettings::prestige);
    fields.Optional("hpBonusRatioIndex", &SpawnerSettings::hpBonusRatioIndex);
    fields.Optional("hpBonusRatio", &SpawnerSettings::hpBonusRatio);
    fields.Optional("coef", &SpawnerSettings::coef);
    fields.Optional("ratioToPreviousOneSpawner", &SpawnerSettings::ratioToPreviousOneSpawner);
    fields.Optional("isPrayer", &SpawnerSettings::isPrayer);
    fields.Optional("handETM", &SpawnerSettings::handETM);
    fields.Optional("handAll", &SpawnerSettings::handAll);
    fields.Optional("isDebug", &SpawnerSettings::isDebug);
}

const EnemySpawnerStatsPreset& SpawnerSettings::Preset() const {
    // One shared instance whose multipliers are all 1, so callers can multiply by a preset's
    // values without testing for a missing one.
    static const EnemySpawnerStatsPreset neutral;
    return statsPreset ? *statsPreset : neutral;
}

float SpawnerSettings::RespawnDelay() const {
    // The floor is applied after the preset's coefficient, so no preset can push the delay below
    // it: a unit delay of 30 with a coefficient of 0.5 gives 15, which is raised to 20.
    return std::max(UnitSpawnDelay() * Preset().respawnCDCoef, shortestRespawnDelay);
}

int SpawnerSettings::DailyAmount() const {
    // Other kinds get their item amount as it was set, without the translation of -1 below.
    if (!isObstacle && !isSideBoss)
        return bossItemsDailyAmount;
    // A spawner flagged as both obstacle and side boss takes the obstacle's amount.
    const int cap = isObstacle ? obstaclesDailyAmount : sideBossDailyAmount;
    // The cap counts as reached once the farmed count is at or above it, so a raw -1 would close
    // the spawner at a count of 0. The largest int keeps it open instead, while an amount of 0
    // closes it from the start.
    return cap == noCap ? std::numeric_limits<int>::max() : cap;
}

bool SpawnerSettings::IsNeededForIncomeCalculations() const {
    // Tested first, so a VIP chest or an idol stays out even if it is also an obstacle or pays an
    // important currency.
    if (IsVipChest || IsPreset(EnemyStatsPresetType::Idol))
        return false;
    // Wood from a water enemy does not count by itself, but such an enemy still qualifies through
    // another important currency in its reward.
    const auto pays = [this](Currency currency) {
        return reward.Contains(currency) && !(isWaterEnemy && currency == Currency::Wood);
    };
    // Obstacles and mammoths qualify whatever their reward holds, even if it is empty.
    return isObstacle || IsPreset(EnemyStatsPresetType::Mammoth)
           || std::ranges::any_of(Balance::GDStuff::importantCurrencies, pays);
}

// A reward entry needs its currency and value, while the linked quest may be left out.
void SpawnerSettings::RewardElement::Describe(Fields<RewardElement>& fields) {
    fields.Optional("linkedQuest", &RewardElement::linkedQuest);
    fields.Required("currency", &RewardElement::currency);
    fields.Required("value", &RewardElement::value);
}
