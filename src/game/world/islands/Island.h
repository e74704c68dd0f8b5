#pragma once

#include "game/core/targets/TaskTarget.h"
#include "game/types/Ids.h"

class Enemy;
class EnemySpawner;
class Island;
class ModelRenderer;
class Road;

/// The trigger, tagged "Island", that says where an island is, and the way to its spawners.
class IslandZone : public Component {
public:
    static void Describe(Fields<IslandZone>& fields);

    /// Those that were active when it first found any.
    const std::vector<Ref<EnemySpawner>>& EnemySpawners();
    void UpdateSpawnersArray();

    Ref<SceneObject> TeleportPoint() const { return teleportPoint; }
    Ref<SceneObject> InvertedTeleportPoint() const { return invertedTeleportPoint; }
    Ref<::Island> Island() const { return island; }
    void SetIsland(Ref<::Island> value) { island = value; }

private:
    Ref<ModelRenderer> renderer;
    Ref<SceneObject> propsContainer, spawnersContainer;
    Ref<SceneObject> teleportPoint, invertedTeleportPoint;
    Ref<Road> road;
    Ref<::Island> island;

    std::vector<Ref<EnemySpawner>> enemySpawners;
};

/// One island of a location. Its id is its key everywhere, and its spawners take it over.
class Island : public TaskTarget {
public:
    static void Describe(Fields<Island>& fields);

    /// False when no running scene has it.
    static Ref<Island> Find(const IslandID& id);

    /// A unit of any of its spawners has died.
    Event<> EnemyKilled;

    const std::string& ID() const { return id.value; }
    void SetID(std::string value) { id = std::move(value); }
    int Floor() const { return floor; }
    void SetFloor(int value) { floor = value; }
    Ref<::IslandZone> IslandZone() const { return zone; }
    void SetIslandZone(Ref<::IslandZone> value) { zone = value; }
    Vec3 SpawnPoint() const;

    std::vector<Ref<EnemySpawner>> EnemySpawners() const { return zone->EnemySpawners(); }
    /// Without those that are still appearing.
    std::vector<Ref<Enemy>> Enemies() const;

    /// Only a flag: the spawners go on as they are.
    bool AreSpawnersHidden() const { return isHideEnemies && areSpawnersHidden; }
    void HideEnemies() { areSpawnersHidden |= isHideEnemies; }
    void ShowEnemies() { areSpawnersHidden &= !isHideEnemies; }

private:
    void OnCreate() override;
    void Check(const Checker& checker) const;
    void TryDropCoins(ElementType element, const Enemy& unit) const;

    IslandID id;
    int floor = 0;
    bool isHideEnemies = true;
    Ref<::IslandZone> zone;
    Ref<SceneObject> spawnPoint;
    bool areSpawnersHidden = true;
};
