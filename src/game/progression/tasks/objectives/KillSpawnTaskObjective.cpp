/*
 * Runs a task that is done by clearing one spawner out of a configured list. Initialize settles on
 * that spawner, either by a draw or from a saved position, and listens for the kill event that
 * adds progress. OnActivate completes the task at once if the boss it asks for is already recorded
 * as defeated. The target, island and description methods all read the same chosen link, and they
 * fall back on its path or place when the spawner object can't be reached.
 */
#include "game/progression/tasks/objectives/KillSpawnTaskObjective.h"

#include "engine/base/Random.h"
#include "engine/scene/Register.h"
#include "game/balance/presets/RandomsPresetsManager.h"
#include "game/core/localization/TMPLocalizeTextStyle.h"
#include "game/hero/bosses/BossChains.h"
#include "game/hero/bosses/EmblemBossManager.h"
#include "game/hero/enemies/Enemy.h"
#include "game/hero/spawners/EnemySpawner.h"
#include "game/progression/tasks/TasksManager.h"
#include "game/world/islands/IslandsConfig.h"
#include "game/world/islands/LocationMap.h"

#include <algorithm>
#include <cctype>
#include <optional>

REGISTER_TYPE(KillSpawnTaskObjective) {
    fields.Base<ATaskObjective>();
    fields.Required("enemySpawners", &KillSpawnTaskObjective::enemySpawners);
    fields.Rule([](const KillSpawnTaskObjective& task, const Checker& checker) {
        if (task.enemySpawners.empty())
            checker.Fault("a kill task needs at least one spawner");
    });
}

// The cast gives null when the current task is of another kind, so such a task wants no spawner,
// and neither does a scene without a manager.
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
    // The draw happens once per save key. Later starts find the key and look the spawner up again,
    // so a reload can't change the target.
    if (SavedVar::Exist(key)) {
        chosenSpawner = SpawnerNearestTo(SavedVector3(key, {}, InTheWorld()).Value());
    } else {
        chosenSpawner = DrawSpawner();
        SavedVector3(key, {}, InTheWorld()).SetValue(chosenSpawner.Position());
    }
}

void KillSpawnTaskObjective::OnActivate() {
    const Ref<EmblemBossManager> manager = EmblemBossManager::Instance();
    if (IsFinished() || !manager)
        return;
    // A chain's bosses are its children "Boss1" to "Boss10"; its island may be away.
    std::string path = chosenSpawner.Path();
    // Without the leading slash, the text before the first slash is the name of the island, which
    // the lookup in the map below relies on.
    if (path.starts_with('/'))
        path.erase(0, 1);
    const std::size_t slash = path.find('/'), last = path.rfind('/');
    if (slash == std::string::npos || path.compare(last + 1, 4, "Boss") != 0)
        return;
    // Skips the last slash and the four letters of "Boss": "Isle/Chain/Boss10" leaves "10". The
    // digit check then keeps std::stoi from throwing on a name such as "BossGate".
    const std::string name = path.substr(last + 5);
    if (name.empty() || !std::ranges::all_of(name, [](char c) { return std::isdigit(static_cast<unsigned char>(c)); }))
        return;
    // A loaded spawner tells its element through the chain above it. Otherwise the map answers,
    // but only for an island with exactly one emblem, since with several the path doesn't say
    // which chain is meant. With no element the task simply waits for a kill.
    std::optional<ElementType> element;
    if (const Ref<EnemySpawner> spawner = chosenSpawner.Get()) {
        if (const Ref<EmblemBosses> chain = spawner->Object().GetInParents<EmblemBosses>())
            element = chain->Element();
    } else if (const auto* islands = IslandsMap::Islands())
        if (const MappedIsland* island = islands->Find(path.substr(0, slash)); island && island->emblems.size() == 1)
            element = island->emblems.Keys().front();
    // Boss names count from 1 and the ids from 0, so "Boss10" is looked up as 9. The progress
    // still missing is added in one step.
    if (element && manager->IsBossDefeated(EmblemBossID{*element, std::stoi(name) - 1}))
        UpdateProgress(Destination() - Progress());
}

std::vector<std::string> KillSpawnTaskObjective::SaveKeys(const std::string& taskId) const {
    std::vector<std::string> keys = ATaskObjective::SaveKeys(taskId);
    // Must be built the same way as the key in Initialize, or the saved place would be missing
    // from this list.
    keys.push_back(taskId + SpawnerSaveKey);
    return keys;
}

const Link<EnemySpawner>& KillSpawnTaskObjective::DrawSpawner() const {
    // A lone spawner takes no draw, so that adding a task leaves the fights of the location as they were.
    const Link<EnemySpawner>& drawn = enemySpawners.size() == 1
                                          ? enemySpawners.front()
                                          : enemySpawners.at(Random::Range(0, static_cast<int>(enemySpawners.size())));
    // In read mode with a recorded boss left, the front of the list replaces the draw, which has
    // already been made by then.
    const Ref<RandomsPresetsManager> presets = RandomsPresetsManager::Instance();
    if (!presets || presets->Mode() != RandomsPresetsManagerMode::Read || !presets->IsNextBossDataExists())
        return drawn;
    presets->GetRecordedBossElement();
    return enemySpawners.front();
}

Link<EnemySpawner> KillSpawnTaskObjective::SpawnerNearestTo(Vec3 position) const {
    // Squared distances order the same as real ones. With a saved x of 10 and spawners now at 12
    // and 40, the values are 4 and 900, so the first is taken. A tie goes to the earlier entry,
    // and an empty list gives an empty link.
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
    // With a custom name the given text is ignored and the boss phrase is used instead.
    if (customDescription.key.empty())
        return StringUtils::Replace(text, {{"n", IslandsConfig::NameOf(IslandID())}});
    return TMPLocalizeTextStyle::GetLocalizedString("task.kill_boss", {{"n", customDescription.Localized()}});
}
