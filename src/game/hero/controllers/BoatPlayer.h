#pragma once

#include "engine/scene/Singleton.h"
#include "game/hero/controllers/PlayerController.h"

/// The hero at sea. It turns its side to the enemy and fires each gun once in an attack cycle, also under way.
class BoatPlayer : public PlayerController, public Singleton<BoatPlayer> {
public:
    /// The boat has sunk while it had a target from this spawner.
    static inline Global<Event<Ref<EnemySpawner>>> KilledBySpawn;

    static void Describe(Fields<BoatPlayer>& fields);

    const AStats& Stats() const override;

private:
    void OnCreate() override;
    void OnActivate() override;
    void OnDeactivate() override;
    std::string SaveKey() const override { return "BoatPlayer"; }
    Event<Ref<EnemySpawner>>& KilledBySpawnEvent() const override { return *KilledBySpawn; }
    Vec3 RespawnBasePoint() const override;

    void StartAttack() override;
    void DuringAttack() override;
    void DuringPeaceStates() override;
    void FireDueGun();

    int shotsDuringAttack = 0;
};
