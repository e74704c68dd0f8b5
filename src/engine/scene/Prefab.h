#pragma once

#include "engine/scene/SceneObject.h"

/// The root of a prefab file, built once a run and never run itself. Throws AssetError.
SceneObject& PrefabRoot(const std::string& path);

/// A prefab file to make objects from at run time; its root has a `T`. In a file it is written as its path.
template <class T = SceneObject>
class Prefab {
public:
    Prefab() = default;
    explicit Prefab(std::string path) : path(std::move(path)) {}

    explicit operator bool() const { return !path.empty(); }
    const std::string& Path() const { return path; }
    bool operator==(const Prefab&) const = default;

    /// The authored original, to read from.
    const T& Original() const { return *Root(); }

    /// Creation runs inside the call if the new object is active, the first frame later.
    Ref<T> Instantiate(const Placement& placement = {}) const { return Clone(Root(), placement); }

private:
    Ref<T> Root() const {
        if constexpr (std::same_as<T, SceneObject>)
            return &PrefabRoot(path);
        else
            return PrefabRoot(path).template Require<T>();
    }

    std::string path;
};
