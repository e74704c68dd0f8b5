#pragma once

#include "game/progression/tasks/ATaskObjective.h"

class EnemySpawner;

/// Clear one spawner, drawn once from a list. Its custom description is the name of the foe.
class KillSpawnTaskObjective : public ATaskObjective {
public:
    static constexpr const char* SpawnerSaveKey = "TaskChosenEnemySpawner";

    static void Describe(Fields<KillSpawnTaskObjective>& fields);

    /// Whether the current task is of this kind and still waits for that spawner to be cleared.
    static bool IsWanted(const EnemySpawner& spawner);

    void Initialize(const std::string& newId, int newOrder, const std::string& newPrefix) override;

    Ref<EnemySpawner> ChosenSpawner() const { return chosenSpawner; }
    /// What it draws from; the design tools set it before its creation.
    const std::vector<Ref<EnemySpawner>>& EnemySpawners() const { return enemySpawners; }
    void SetEnemySpawners(std::vector<Ref<EnemySpawner>> spawners) { enemySpawners = std::move(spawners); }
    Ref<TaskTarget> WorldTarget() const override;
    std::string IslandID() const override;

private:
    std::string DefaultLocKey() const override { return "task.kill_spawn"; }
    std::string BuildDescription(const std::string& text) const override;

    Ref<EnemySpawner> DrawSpawner() const;
    Ref<EnemySpawner> SpawnerNearestTo(Vec3 position) const;

    std::vector<Ref<EnemySpawner>> enemySpawners;
    Ref<EnemySpawner> chosenSpawner;
};
