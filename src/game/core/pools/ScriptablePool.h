#pragma once

#include "engine/scene/Prefab.h"

#include <deque>

/// A data asset that reuses the copies of one prefab, whose root has a `T`, and caps how many are in use.
/// It outlasts the scenes that its objects live in. A concrete pool derives from it and is a REGISTER_TYPE.
template <class T>
class ScriptablePool : public Owner {
public:
    static void Describe(Fields<ScriptablePool>& fields) {
        fields.Required("prefab", &ScriptablePool::prefab);
        fields.Optional("maxSize", &ScriptablePool::maxSize);
    }

    /// At the cap this takes over the object that has been in use longest, without telling its user.
    Ref<T> Create(Vec3 position, Quat rotation, Ref<SceneObject> parent = {}) const {
        Ref<T> item = TakeUsed();
        if (!item)
            return activeObjects.emplace_back(prefab.Instantiate({parent, position, rotation}));
        activeObjects.push_back(item);
        SceneObject& object = item->Object();
        if (parent)
            object.SetParent(parent, SceneObject::Keep::LocalPlace);
        object.SetPosition(position);
        object.SetRotation(rotation);
        object.SetActive(true);
        return item;
    }

    Ref<T> Create(Ref<SceneObject> parent) const { return Create(parent->Position(), parent->Rotation(), parent); }

    /// Switches the object off where it stands and queues it, once, for reuse.
    void Destroy(Ref<T> item) const {
        if (std::erase(activeObjects, item) > 0)
            pooledObjects.push_back(item);
        item->Object().SetActive(false);
    }

private:
    static bool IsGone(const Ref<T>& item) { return !item || item->Object().IsDoomed(); }

    Ref<T> TakeUsed() const {
        std::erase_if(activeObjects, IsGone);
        std::erase_if(pooledObjects, IsGone);
        auto& queue = std::ssize(activeObjects) >= maxSize ? activeObjects : pooledObjects;
        if (queue.empty())
            return nullptr;
        const Ref<T> item = queue.front();
        queue.pop_front();
        return item;
    }

    Prefab<T> prefab;
    int maxSize = 50;
    // The settings are the asset; these are the run's, and go with it at shut-down.
    mutable std::deque<Ref<T>> activeObjects;
    mutable std::deque<Ref<T>> pooledObjects;
};
