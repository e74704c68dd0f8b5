#pragma once

#include "engine/scene/Component.h"
#include "game/core/saves/SavedVar.h"
#include "game/hero/spawners/ObstacleIncome.h"

class Checker;
class EnemySpawner;
class TriggerArea;

/// A walled ring in which the hero fights its spawners one after another, once in each cooldown. Every try pays by how
/// far it got, and a win opens the gates for good.
///
/// After a loss the next try goes on with the same spawner, until the location is loaded again.
class Arena : public Component {
public:
    static void Describe(Fields<Arena>& fields);

    bool IsStarted() const { return isStarted; }

private:
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnDestroy() override { RemoveObstacleInfo(); }
    void Check(const Checker& checker) const;

    void OfferTry();
    int SecondsToNextTry();
    void StartArena();
    void MovePlayerToStart() const;
    void StartCountdown();
    void HandleNextSpawner();
    void ReleaseFinalBoss();
    void OnSpawnerKilled();
    void OnPlayerKilled() { EndArena(false); }
    void EndArena(bool isWin);
    void OnWin() const;
    void PauseAllButFinalBoss() const;

    /// The part of all the spawners' health that lies before this one; none for the first two.
    double GetCurrentShare(int index) const;
    Price GetRewardAmount(int index) const { return basicReward + reward * GetCurrentShare(index); }
    /// What the try pays if it ends now.
    Price GetRewardAmount() const;
    void UpdateProgress() const;
    /// Counts the best try as income.
    void SetupObstacleInfo();
    void RemoveObstacleInfo() const;

    EnemySpawner& FinalBoss() const;

    Ref<TriggerArea> triggerArea;
    Ref<SceneObject> playerSpawnPoint;
    Ref<SceneObject> gateObstacle, gateDoors, finalBossObstacle;
    Ref<SceneObject> arenaFx;
    /// The last is the final boss, who stands behind his obstacle between tries.
    std::vector<Ref<EnemySpawner>> spawners;
    float respawnCooldown = 1800;
    /// Paid by share.
    Price reward{Currency::Iron, 1000};
    /// Paid for every try.
    Price basicReward{Currency::Iron, 30};

    SavedBool isCompleted;
    SavedLong lastTryTime;
    /// The furthest spawner whose fight has begun.
    SavedInt maxIndex;
    bool isStarted = false;
    int currentIndex = 0;
    Subscription heroWatch, spawnerWatch;
    ObstacleIncomeSet::Entry obstacleIncome;
};
