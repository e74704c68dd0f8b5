#pragma once

#include "engine/base/Math.h"
#include "engine/scene/Component.h"
#include "game/core/saves/SavedVar.h"
#include "game/types/Ids.h"

class EnemySpawner;
class GreedyGoblin;
class Image;
class ParticleEffect;
class PlayerZoneTracker;

/// A goblin of one island that a spawner's fall lets out: from then on it comes back a while after each catch, but only
/// while the hero is on that island. A gauge beside it fills while it is away.
class GoblinSpawner : public Component {
public:
    static void Describe(Fields<GoblinSpawner>& fields);

    bool IsActivated() const { return isActivated.Value(); }
    bool IsSpawned() const { return isSpawned; }
    bool IsPlayerOnAvailableIsland() const;
    /// The spawner whose fall lets the goblin out.
    const Ref<EnemySpawner>& ActivateSpawner() const { return activateSpawner; }

    void Spawn();
    void OnActivateSpawnerKilled(Ref<EnemySpawner> spawner);

private:
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnFrame() override;
    void GoblinDead();
    void Despawn();
    /// 0 just after a catch, 1 once the goblin is due.
    float RespawnShare() const;

    Ref<GreedyGoblin> goblin;
    Ref<ParticleEffect> goblinDeadFx;
    Ref<SceneObject> area, respawnInfoPanel;
    Ref<Image> respawnFiller;
    Ref<PlayerZoneTracker> zoneTracker;
    IslandID islandId;
    float respawnTime = 600;
    Ref<EnemySpawner> activateSpawner;
    /// Relative to this object.
    std::vector<Vec3> waypoints;
    /// Of the hero's wallet.
    double gold = 0;

    bool isSpawned = false;
    SavedBool isActivated;
    SavedLong lastRespawnTime;
};
