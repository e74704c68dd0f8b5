#pragma once

#include "engine/base/Async.h"
#include "engine/base/Global.h"
#include "engine/base/Time.h"
#include "game/core/targets/TaskTarget.h"
#include "game/core/unlocks/AUnlockCondition.h"
#include "game/hero/spawners/DailyCounter.h"
#include "game/hero/spawners/ObstacleIncome.h"
#include "game/hero/spawners/PatrolRoute.h"
#include "game/hero/spawners/SpawnerPanels.h"
#include "game/hero/spawners/SpawnerSettings.h"

#include <deque>

/// A zone that keeps a group of enemy units alive: it makes them, drives them while they are on screen, counts their
/// deaths and brings them back one by one, also for the time the game was closed. Its position is its save key.
///
/// Its saved values exist from its creation on, and its units from its first frame, but for those of a location that
/// is loading: they are made a few a frame, in the order of the spawners' first frames, so that no frame makes them
/// all, while their places are drawn and their counts kept as if they had come at once. What is left of them as the
/// loading screen lifts is made then.
class EnemySpawner : public TaskTarget, public SpawnerSettings {
public:
    static void Describe(Fields<EnemySpawner>& fields);

    /// The spawners of this location that count as income and have been beaten, loaded or not, by position key.
    static inline Global<ObstacleIncomeSet> KilledObstacles;
    /// Fills them from the save as a location starts, so that those on islands that are not loaded count too.
    static void RestoreKilledObstacles();

    /// A kill raises UnitKilled and its twin for all spawners; the last one then Killed and its twin.
    Event<Ref<EnemySpawner>> UnitSpawned, UnitKilled, Killed;
    static inline Global<Event<Ref<EnemySpawner>>> SpawnUnitKilled, SpawnKilled;

    /// The live units, in the order they were made.
    const std::vector<Ref<Enemy>>& CurrentEnemies() const { return currentEnemies; }
    /// Whether it has made its first units, or had none to make.
    bool HasFirstUnits() const { return firstUnitPlaces.empty(); }
    /// Whether every spawner that has had its first frame has made its first units.
    static bool AreFirstUnitsMade() { return firstUnits->waiting.empty(); }
    /// Makes those that still wait their turn, all at once.
    static void MakeAllFirstUnits();
    /// The saved number of live units. Lowering it counts as a kill.
    int EnemyCurrentCount() const { return enemyCurrentCount.Value(); }
    void SetEnemyCurrentCount(int value);

    bool IsUnlocked() const { return !isLocked || wasUnlocked.Value(); }
    bool IsRespawn() const;
    bool IsKilledOnce() const { return isKilledOnce.Value(); }
    /// The same, from the save, for a spawner that stands at `position` and may not be loaded.
    static bool IsKilledOnceAt(Vec3 position);
    /// Whether it guards another spawner; known once that one has started.
    bool IsDefender() const { return isProtector; }
    void MarkAsProtector() { isProtector = true; }
    /// Whether any unit of its protectors lives.
    bool IsGuarded() const;
    /// Whether it is a VIP chest above the player's VIP level.
    bool IsLockedByVip() const;
    bool IsEnemiesHidden() const { return visibleEnemies.empty(); }
    /// What a unit pays in its main currency for its health, before the income stat.
    double RewardForHealth() const;

    /// When the wait for the next unit began.
    Ticks UnitKilledTime() const { return unitKilledTime.Value(); }
    void SetUnitKilledTime(Ticks time) { unitKilledTime.SetValue(time); }
    float PassedTimeFromKill() const;

    int FarmedPerDay() const { return farmedPerDay.Value(); }
    int ItemsGainedPerDay() const { return itemsGainedPerDay.Value(); }
    void SetItemsGainedPerDay(int value) { itemsGainedPerDay.SetValue(value); }

    /// Removes the units, without kills, and makes no more until it is resumed.
    void PauseSpawning();
    void ResumeSpawning();
    /// Makes a whole group at once, and leaves the saved count as it is.
    void ForceSpawnAll();
    /// Ends the wait and reopens the daily cap.
    void Refresh();
    /// Sets its units on the hero, and those of its protectors.
    void AggroAll();
    /// Fits every unit's health to the hero's attack.
    void Adapt();
    void UpdateSquireVisuals() const { panels.SetSquired(IsSquired()); }
    /// Rates it against the hero as it is now.
    Color ChooseTypeColor(std::string& name) const;

    // For its units

    Vec3 GetSpawnPosition() const;
    bool IsGroupMoving() const { return route && route->IsMoving(); }
    Vec3 GetPatrollingUnitPosition(const Enemy& unit) const;
    void AddVisibleEnemy(Ref<Enemy> unit);
    void RemoveVisibleEnemy(Ref<Enemy> unit);
    void CountDeath(Ref<Enemy> unit);
    void MarkKilledOnce() { isKilledOnce.SetValue(true); }

private:
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnFrame() override;
    void OnDestroy() override;
    void Check(const Checker& checker) const;

    void WatchUnlockConditions();
    void OnUnlockCompleted();
    void OpenDailyCounter();
    void CompleteReward();

    /// Those of the last run, and those owed for the time since: counted and placed now, made by AwaitFirstUnits.
    void SpawnOnStart();
    /// Makes them now unless a loading location's frame has no room for them or others wait before it; else joins the
    /// line, and the panel waits for them.
    void AwaitFirstUnits();
    static Async<> MakeWaitingFirstUnits();
    static void MakeNextWaitingFirstUnits();
    /// The number made.
    int MakeFirstUnits();
    void UpdateRespawn();
    void SpawnOwedUnits();
    /// Unless the daily cap or the squire holds it back.
    void SpawnAnEnemy(bool isCounted);
    void MakeUnit(Vec3 place);
    void RecordKill();

    bool HasDailyCap() const { return isObstacle || isSideBoss; }
    bool IsCapReached() const { return HasDailyCap() && FarmedPerDay() >= DailyAmount(); }
    bool WasKilled() const { return wasKilled.IsCreated() && wasKilled.Value(); }
    /// The squire gathers currencies, so an obstacle that drops arms stays the hero's to break.
    bool IsForSquire() const { return isObstacle && !isItemDrop; }
    /// The squire works this obstacle now, so it never returns, but while the current task asks to break it.
    bool IsSquired() const;
    void JoinIncome() const;

    void AggroGroup(std::vector<const EnemySpawner*>& visited);

    bool isLocked = false;
    UnlockConditions unlockConditions;
    SpawnerPanels panels;

    std::string positionKey;
    SavedInt enemyCurrentCount;
    SavedLong unitKilledTime;
    SavedBool isKilledOnce;
    SavedBool wasUnlocked;
    /// Only a spawner that counts as income has it. It outlasts a prestige.
    SavedBool wasKilled;
    DailyCounter farmedPerDay, itemsGainedPerDay;

    std::vector<Ref<Enemy>> currentEnemies;
    std::vector<Ref<Enemy>> visibleEnemies;
    ObstacleIncomeSet::Entry obstacleIncome;
    std::optional<PatrolRoute> route;
    bool isProtector = false;
    /// Until the end of its first frame, changes of the count are no kills.
    bool isAwake = true;
    bool isPlanningFirstUnits = false;
    /// Of the first units that are counted but not yet made.
    std::vector<Vec3> firstUnitPlaces;

    /// The first units that this frame has made, and the spawners whose first units are still to come, oldest first.
    struct FirstUnits {
        std::int64_t frame = -1;
        int made = 0;
        std::deque<Ref<EnemySpawner>> waiting;
        RoutineHandle making;

        bool HasRoom();
    };
    static inline Global<FirstUnits> firstUnits;
};
