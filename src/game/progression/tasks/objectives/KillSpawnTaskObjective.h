#pragma once

#include "engine/scene/Link.h"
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

    /// Named by its path, so that it may lie on an island that is not loaded.
    const Link<EnemySpawner>& ChosenSpawner() const { return chosenSpawner; }
    /// What it draws from; the design tools set it before its creation.
    const std::vector<Link<EnemySpawner>>& EnemySpawners() const { return enemySpawners; }
    void SetEnemySpawners(std::vector<Link<EnemySpawner>> spawners) { enemySpawners = std::move(spawners); }
    Ref<TaskTarget> WorldTarget() const override;
    std::optional<Vec3> WorldTargetPosition() const override;
    std::string IslandID() const override;
    std::vector<std::string> SaveKeys(const std::string& taskId) const override;
    /// A boss of an emblem chain that fell before the task came, as to a save from before a task was added for it,
    /// never stands again: the task is done.
    void OnActivate() override;

private:
    std::string DefaultLocKey() const override { return "task.kill_spawn"; }
    std::string BuildDescription(const std::string& text) const override;

    const Link<EnemySpawner>& DrawSpawner() const;
    Link<EnemySpawner> SpawnerNearestTo(Vec3 position) const;

    std::vector<Link<EnemySpawner>> enemySpawners;
    Link<EnemySpawner> chosenSpawner;
};
