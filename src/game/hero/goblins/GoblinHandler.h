#pragma once

#include "engine/base/Math.h"
#include "engine/scene/Component.h"
#include "game/core/saves/SavedVar.h"

class Checker;
class GreedyGoblin;
class ParticleEffect;

/// Brings the goblin out a fixed time after its last catch, also across a restart, and pays for each catch.
class GoblinHandler : public Component {
public:
    static void Describe(Fields<GoblinHandler>& fields);

    void Activate() { isActive = true; }
    /// Its goblin belongs to no one island, so the hero is always where it may come out.
    bool IsPlayerOnAvailableIsland() const { return true; }
    void Spawn();
    /// It may come straight back, since only a catch restarts the wait.
    void Despawn();
    /// Lets a goblin that is out leave once it has been left in peace for a while.
    void OnZoneChanged();

private:
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnFrame() override;
    void Check(const Checker& checker) const;
    void SpawnIfDue();
    void GoblinDead();

    Ref<GreedyGoblin> goblin;
    Ref<ParticleEffect> goblinDeadFx;
    /// Relative to this object.
    std::vector<Vec3> waypoints;
    /// Of the hero's wallet.
    double gold = 0;
    float respawnTime = 180;
    float despawnTimeAfterLeave = 10;
    bool isActiveByDefault = true;

    bool isActive = false, isSpawned = false, isDespawning = false;
    float despawnTimer = 0;
    SavedLong lastRespawnTime;
};
