#include "game/progression/tasks/objectives/KillSpawnTaskObjective.h"

#include "engine/base/Random.h"
#include "engine/scene/Register.h"
#include "game/balance/presets/RandomsPresetsManager.h"
#include "game/core/localization/TMPLocalizeTextStyle.h"
#include "game/hero/enemies/Enemy.h"
#include "game/hero/spawners/EnemySpawner.h"
#include "game/progression/tasks/TasksManager.h"
#include "game/world/islands/IslandsConfig.h"
#include "game/world/islands/LocationMap.h"

REGISTER_TYPE(KillSpawnTaskObjective) {
    fields.Base<ATaskObjective>();
    fields.Required("enemySpawners", &KillSpawnTaskObjective::enemySpawners);
    fields.Rule([](const KillSpawnTaskObjective& task, const Checker& checker) {
        if (task.enemySpawners.empty())
            checker.Fault("a kill task needs at least one spawner");
    });
}

bool KillSpawnTaskObjective::IsWanted(const EnemySpawner& spawner) {
    const Ref<TasksManager> manager = TasksManager::Instance();
    const Ref<KillSpawnTaskObjective> task = manager ? manager->GetCurrentTask().As<KillSpawnTaskObjective>() : nullptr;
    return task && task->ChosenSpawner().Is(&spawner) && !task->IsFinished();
}

void KillSpawnTaskObjective::Initialize(const std::string& newId, int newOrder, const std::string& newPrefix) {
    ATaskObjective::Initialize(newId, newOrder, newPrefix);
    EnemySpawner::SpawnKilled->Subscribe(this, [this](const Ref<EnemySpawner>& spawner) {
        if (chosenSpawner.Is(spawner.Get()))
            UpdateProgress(1);
    });
    // The choice is kept as a place, so it outlasts changes to the list.
    const std::string key = ID() + SpawnerSaveKey;
    if (SavedVar::Exist(key)) {
        chosenSpawner = SpawnerNearestTo(SavedVector3(key, {}, InTheWorld()).Value());
    } else {
        chosenSpawner = DrawSpawner();
        SavedVector3(key, {}, InTheWorld()).SetValue(chosenSpawner.Position());
    }
}

std::vector<std::string> KillSpawnTaskObjective::SaveKeys(const std::string& taskId) const {
    std::vector<std::string> keys = ATaskObjective::SaveKeys(taskId);
    keys.push_back(taskId + SpawnerSaveKey);
    return keys;
}

const Link<EnemySpawner>& KillSpawnTaskObjective::DrawSpawner() const {
    // A lone spawner takes no draw, so that adding a task leaves the fights of the location as they were.
    const Link<EnemySpawner>& drawn = enemySpawners.size() == 1
                                          ? enemySpawners.front()
                                          : enemySpawners.at(Random::Range(0, static_cast<int>(enemySpawners.size())));
    const Ref<RandomsPresetsManager> presets = RandomsPresetsManager::Instance();
    if (!presets || presets->Mode() != RandomsPresetsManagerMode::Read || !presets->IsNextBossDataExists())
        return drawn;
    presets->GetRecordedBossElement();
    return enemySpawners.front();
}

Link<EnemySpawner> KillSpawnTaskObjective::SpawnerNearestTo(Vec3 position) const {
    const auto nearest = std::ranges::min_element(enemySpawners, {}, [&](const Link<EnemySpawner>& spawner) {
        return Math::SquaredDistance(spawner.Position(), position);
    });
    return nearest == enemySpawners.end() ? Link<EnemySpawner>() : *nearest;
}

Ref<TaskTarget> KillSpawnTaskObjective::WorldTarget() const {
    const Ref<EnemySpawner> spawner = chosenSpawner.Get();
    if (spawner && !spawner->CurrentEnemies().empty())
        return spawner->CurrentEnemies().front();
    return spawner;
}

std::optional<Vec3> KillSpawnTaskObjective::WorldTargetPosition() const {
    // A unit of the spawner, while it has one out.
    if (const std::optional<Vec3> target = ATaskObjective::WorldTargetPosition())
        return target;
    return PlaceOf(chosenSpawner);
}

std::string KillSpawnTaskObjective::IslandID() const {
    const Ref<EnemySpawner> spawner = chosenSpawner.Get();
    return spawner ? spawner->islandID.value : IslandsMap::IslandOf(chosenSpawner.Path());
}

std::string KillSpawnTaskObjective::BuildDescription(const std::string& text) const {
    if (customDescription.key.empty())
        return StringUtils::Replace(text, {{"n", IslandsConfig::NameOf(IslandID())}});
    return TMPLocalizeTextStyle::GetLocalizedString("task.kill_boss", {{"n", customDescription.Localized()}});
}
