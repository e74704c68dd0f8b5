#pragma once

#include "engine/scene/SceneObject.h"

#include <string>
#include <string_view>

namespace Links {

/// The object at `path` in any loaded scene, followed child by child, so that a miss costs the path's length and
/// never a search of the scene.
SceneObject* FindObject(std::string_view path);

} // namespace Links

/// A reference to an object that may stand in another scene, or in none that is loaded now: it keeps the target's
/// path from the top of its scene and where it stands, and finds it again whenever that scene is loaded. Whatever
/// reads a far place holds one of these, so that it outlives the place's scene, where a `Ref` would go false for good;
/// the place's saved keys, which hang on its position, can be read while it is away.
template <class T>
class Link {
public:
    Link() = default;
    Link(std::string path, Vec3 position) : path(std::move(path)), position(position) {}

    /// From the top of its scene: "/Base1/Boar1". Empty for none.
    const std::string& Path() const { return path; }
    /// Where the target stands in the world, as its file places it.
    Vec3 Position() const { return position; }
    bool IsSet() const { return !path.empty(); }

    /// The target while its scene is loaded; null otherwise.
    Ref<T> Get() const {
        if (!cached && !path.empty())
            cached = Find();
        return cached;
    }
    /// Whether `target` is the one that it names, loaded.
    bool Is(const T* target) const { return target && Get().Get() == target; }
    bool operator==(const Link& other) const { return path == other.path; }

private:
    Ref<T> Find() const {
        SceneObject* object = Links::FindObject(path);
        if constexpr (std::same_as<T, SceneObject>)
            return object;
        else
            return object ? object->Get<T>() : nullptr;
    }

    std::string path;
    Vec3 position{0};
    mutable Ref<T> cached;
};
