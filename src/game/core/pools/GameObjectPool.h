#pragma once

#include "engine/scene/Prefab.h"

#include <vector>

namespace Vandrel::Pools {

/// The marker on every object that the GameObjectPool hands out.
class PoolID : public Component {
public:
    static void Describe(Fields<PoolID>& fields);

    /// What the object is a copy of while it is in use; nothing once it has been given back.
    Lifetime original;
};

/// Reuses the copies of any prefab or scene object.
namespace GameObjectPool {

/// Parks the returned copies of one original. It lives in the scene that was active at its first use.
class Pool : public Component {
public:
    static void Describe(Fields<Pool>& fields);

    explicit Pool(Ref<const SceneObject> original = {}) : original(original) {}

    Ref<SceneObject> Get(Vec3 position, Quat rotation, Ref<SceneObject> parent);
    void Return(Ref<SceneObject> object, bool deactivate);

private:
    Ref<const SceneObject> original;
    std::vector<Ref<SceneObject>> stack;
};

/// An active copy of `original` at that place in the world. For a prefab, pass `&prefab.Original()`.
Ref<SceneObject> Instantiate(Ref<const SceneObject> original, Vec3 position, Quat rotation = Math::noRotation,
                             Ref<SceneObject> parent = {});
/// Gives the object back; a second time does nothing. One that was never pooled is an error, and is destroyed.
void Destroy(Ref<SceneObject> object, bool deactivate = true);

Ref<Pool> GetPool(Ref<const SceneObject> original);

} // namespace GameObjectPool

} // namespace Vandrel::Pools
