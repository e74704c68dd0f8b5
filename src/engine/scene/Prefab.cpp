#include "engine/scene/Prefab.h"

#include "engine/base/Global.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneBuilder.h"

#include <map>

namespace {

Global<std::map<std::string, std::unique_ptr<Scene>>> originals;

} // namespace

SceneObject& PrefabRoot(const std::string& path) {
    if (path.empty())
        throw AssetError("Used a prefab field that is not set");
    // Listed before it is built, so that a prefab may name itself in a field.
    const auto [entry, isNew] = originals->try_emplace(path);
    if (isNew) {
        entry->second = std::make_unique<Scene>(path);
        try {
            SceneBuilder::Build(*entry->second, SceneBuilder::Source::Prefab);
        } catch (...) {
            originals->erase(entry);
            throw;
        }
    }
    return entry->second->Root().Child(0);
}
