#pragma once

#include "engine/base/Color.h"
#include "engine/base/Math.h"
#include "engine/data/Assets.h"
#include "engine/scene/Prefab.h"
#include "game/hero/spawners/EnemySpawnerStatsPreset.h"
#include "game/types/Ages.h"
#include "game/types/Ids.h"
#include "game/types/Items.h"
#include "game/types/Price.h"

class Enemy;
class EnemySpawner;
class VelkarQuestGiver;

/// What a level author writes for a spawner, and the numbers that follow from that and its preset.
/// Boss chains, islands and the design tools rewrite some of it, so it is all public.
struct SpawnerSettings {
    /// What each unit adds towards a quest giver's requirement while its quest is started.
    struct RewardElement {
        static void Describe(Fields<RewardElement>& fields);

        Ref<VelkarQuestGiver> linkedQuest;
        Currency currency = Currency::Meat;
        double value = 0;
    };

    static void Describe(Fields<SpawnerSettings>& fields);

    /// Without a preset, one that changes nothing.
    const EnemySpawnerStatsPreset& Preset() const;
    bool IsPreset(EnemyStatsPresetType type) const { return statsPreset && statsPreset->presetType == type; }
    bool IsBoss() const { return !isSideBoss && IsPreset(EnemyStatsPresetType::Boss); }
    bool IsElite() const { return IsPreset(EnemyStatsPresetType::BossVampire); }

    int UnitAmount() const { return enemyMaxCount * Preset().enemyMaxAmount; }
    double UnitHealth() const { return Math::Round(health * Preset().healthMultiplier); }
    double UnitDamage() const { return Math::Round(attackDamage * Preset().damageMultiplier); }
    float UnitAttackSpeed() const { return attackSpeed * Preset().attackSpeedMultiplier; }
    float UnitMoveSpeed() const { return moveSpeed * Preset().moveSpeedMultiplier; }
    float UnitAggroRadius() const { return aggroRadius * Preset().aggroRadiusMultiplier; }
    float UnitAttackRadius() const { return attackRadius * Preset().attackRadiusMultiplier; }
    Vec3 UnitMeshScale() const { return Vec3(Preset().meshScaleMultiplier); }
    float UnitRewardCoef() const { return Preset().rewardCoef; }
    float TotalZoneSizeX() const { return zoneSizeX * Preset().zoneMultiplierCoef; }
    float TotalZoneSizeZ() const { return zoneSizeZ * Preset().zoneMultiplierCoef; }
    float UnitSpawnDelay() const { return spawnDelay / static_cast<float>(Preset().enemyMaxAmount); }
    /// Seconds for each unit; never under 20.
    float RespawnDelay() const;

    /// What its units pay for their health.
    Currency MainCur() const { return isWaterEnemy && !isWaterBeast ? Currency::Wood : Currency::Food; }
    /// How many kills a day it allows.
    int DailyAmount() const;
    /// Whether, once beaten, it counts towards the player's income.
    bool IsNeededForIncomeCalculations() const;

    // The units

    Prefab<Enemy> enemyPrefab;
    /// Paints the units' bodies, so that one shape serves every element.
    std::optional<Color> enemyColor;
    Asset<EnemySpawnerStatsPreset> statsPreset;
    int enemyMaxCount = 0;
    double health = 0;
    double attackDamage = 0;
    float attackSpeed = 100;
    float moveSpeed = 0;
    float aggroRadius = 5;
    float attackRadius = 1;
    /// The difficulty that the bars of boss-like units show. Without its blanks the name is a text key.
    std::string typeName;
    Color typeColor;

    // Where and when they come

    float zoneSizeX = 0, zoneSizeZ = 0;
    /// Seconds for one whole group of the preset.
    float spawnDelay = 0;
    bool doNotSpawn = false;
    bool doNotRespawn = false;
    /// Kills a day; -1 for no cap.
    int obstaclesDailyAmount = 3000;
    int sideBossDailyAmount = 10;
    int bossItemsDailyAmount = 10;
    IslandID islandID;

    // The kind

    bool isObstacle = false;
    bool isSideBoss = false;
    bool isEmblemBoss = false;
    /// Fought from the boat.
    bool isWaterEnemy = false;
    bool isWaterBeast = false;
    bool IsVipChest = false;
    int VipLevel = 0;
    bool isPatrollingGroup = false;
    /// A place in the formation for each unit.
    std::vector<Vec3> groupOffsets;
    std::vector<Ref<SceneObject>> patrollingWaypoints;
    /// An obstacle takes no damage while any of their units lives.
    std::vector<Ref<EnemySpawner>> protectorsSpawners;
    AuraType auraType = AuraType::None;
    std::vector<Ref<EnemySpawner>> auraAffectedSpawners;

    // What a unit pays

    /// Unless it is an obstacle, the spawner adds the pay for health to this when it starts.
    Price reward;
    std::vector<RewardElement> questReward;
    /// Never counts as income.
    bool isFake = false;
    bool isItemDrop = false;
    ItemDropPresetKind itemDropPreset = ItemDropPresetKind::None;
    ItemSetTag itemDropSetTag = ItemSetTag::Battle;
    bool itemDropOnce = false;
    /// Of the items.
    Age age = Age::PrimalAge;

    // For the design tools

    /// The minute of play at which the player is expected here.
    int minute = 0;
    int islandIndex = 0;
    int indexNumber = 0;
    int prestige = 0;
    int hpBonusRatioIndex = 0;
    float hpBonusRatio = 0;
    float coef = 1;
    double ratioToPreviousOneSpawner = 0;
    bool isPrayer = false;
    /// The minute, or everything, is set by hand and not to be computed.
    bool handETM = false, handAll = false;
    bool isDebug = false;
};
