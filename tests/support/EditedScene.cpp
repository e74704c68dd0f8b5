/*
 * Reads loaded scenes for tests of tools that edit spawners: one function turns a scene's
 * components into text to compare before and after, the other lists the spawners that a run would
 * not change.
 */
#include "support/EditedScene.h"

#include "engine/data/Fields.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/hero/spawners/EnemySpawner.h"

#include <fmt/format.h>

std::map<std::string, std::string> FieldsBesideSpawners(const std::string& scene,
                                                        const std::set<std::string>& leftOut) {
    // Whatever was loaded goes, or its components would be found among the scene's own.
    Scenes::UnloadAll();
    Scenes::Open(scene);
    std::map<std::string, std::string> fields;
    for (const Ref<Component>& component : Scenes::FindAll<Component>(Search::IncludeInactive)) {
        std::vector<Node::Entry> entries =
            TypeInfo::Of(*component).fields().Write(dynamic_cast<const void*>(component.Get()));
        if (dynamic_cast<const EnemySpawner*>(component.Get()))
            std::erase_if(entries, [&](const Node::Entry& entry) { return leftOut.contains(entry.first.Text()); });
        // Components of one type on the same path share a key, so their texts are joined in the
        // order found.
        fields[fmt::format("{} {}", component->Object().Path(), TypeInfo::Of(*component).name)] +=
            Node::Map(std::move(entries)).ToText();
    }
    Scenes::UnloadAll();
    return fields;
}

std::vector<std::string> SpawnersThatARunLeavesAsTyped(const std::set<const EnemySpawner*>& listed, int lastMinute) {
    std::vector<std::string> typed;
    // With a last minute of 10, a listed spawner at minute 10 is passed over and one at 11 is
    // reported.
    for (const Ref<EnemySpawner>& spawner : Scenes::FindAll<EnemySpawner>(Search::IncludeInactive))
        if (spawner->handAll || !listed.contains(spawner.Get()) || spawner->minute > lastMinute)
            typed.push_back(spawner->Object().Path());
    return typed;
}
