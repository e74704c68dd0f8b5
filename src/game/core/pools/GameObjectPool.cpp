/*
 * Hands out copies of an original and takes them back for reuse. Instantiate finds or makes the
 * original's pool, takes a parked copy or clones a new one, and writes the original into the
 * copy's PoolID. Destroy follows that marker back to the pool, which parks the copy as its own
 * child.
 */
#include "game/core/pools/GameObjectPool.h"

#include "engine/base/Global.h"
#include "engine/base/Log.h"
#include "engine/scene/Register.h"

namespace Vandrel::Pools {

REGISTER_COMPONENT(PoolID) {}

namespace GameObjectPool {

namespace {

Global<OrderedMap<Lifetime, Ref<Pool>>> pools;

void Reject(SceneObject& object, std::string_view reason) {
    Log::Error("[GameObjectPool] {} ({})", reason, object.Path());
    object.Destroy();
}

} // namespace

REGISTER_COMPONENT(Pool) {}

Ref<SceneObject> Pool::Get(Vec3 position, Quat rotation, Ref<SceneObject> parent) {
    if (HasBeenDestroyed())
        throw std::logic_error("Cannot get object from destroyed pool");
    // A parked copy can be destroyed while it waits, so dead ones are dropped from the top until a
    // usable one or an empty stack is left.
    while (!stack.empty() && (!stack.back() || stack.back()->IsDoomed()))
        stack.pop_back();

    Ref<SceneObject> object;
    if (stack.empty()) {
        object = original->Clone({parent, position, rotation});
    } else {
        object = stack.back();
        stack.pop_back();
        object->SetParent(parent, SceneObject::Keep::LocalPlace);
        object->SetPosition(position);
        object->SetRotation(rotation);
    }
    object->SetActive(true);
    return object;
}

void Pool::Return(Ref<SceneObject> object, bool deactivate) {
    if (HasBeenDestroyed() || !object)
        return;
    if (deactivate)
        object->SetActive(false);
    // Keeping the local place stops the scales of its changing parents from piling up in it.
    object->SetParent(&Object(), SceneObject::Keep::LocalPlace);
    stack.push_back(object);
}

Ref<Pool> GetPool(Ref<const SceneObject> original) {
    if (!original)
        throw std::invalid_argument("The argument 'original' is missing");
    // The entry outlives its pool: when the pool has been destroyed, a new one takes the same
    // slot, and it starts with no parked copies.
    Ref<Pool>& pool = pools->GetOrAdd(original.GetLifetime());
    if (!pool || pool->HasBeenDestroyed())
        pool = SceneObject::Create("Pool")->Add<Pool>(original);
    return pool;
}

Ref<SceneObject> Instantiate(Ref<const SceneObject> original, Vec3 position, Quat rotation, Ref<SceneObject> parent) {
    const Ref<SceneObject> object = GetPool(original)->Get(position, rotation, parent);
    // A reused copy still carries its marker, emptied when it was given back, so it is filled
    // again instead of adding a second.
    const Ref<PoolID> marker = object->Get<PoolID>();
    (marker ? marker : object->Add<PoolID>())->original = original.GetLifetime();
    return object;
}

void Destroy(Ref<SceneObject> object, bool deactivate) {
    if (!object)
        return Log::Warning("[GameObjectPool] object is null");
    const Ref<PoolID> marker = object->Get<PoolID>();
    if (!marker)
        return Reject(*object, "PoolID component not attached");
    if (marker->original == Lifetime() || marker->HasBeenDestroyed())
        return;
    // The exchange empties the marker as it is read, so a second Destroy returns above and the
    // copy is never parked twice.
    const Ref<Pool>* pool = pools->Find(std::exchange(marker->original, {}));
    if (!pool)
        return Reject(*object, "pool for object not exists");
    if (*pool)
        (*pool)->Return(object, deactivate);
}

} // namespace GameObjectPool

} // namespace Vandrel::Pools
