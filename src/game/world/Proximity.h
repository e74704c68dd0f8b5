#pragma once

#include "engine/physics/Collider.h"
#include "engine/scene/SceneObject.h"
#include "game/world/Tags.h"

#include <functional>

/// Tells `owner` when the hero enters and leaves the trigger on the owner's own object.
inline void WatchProximity(Component& owner, std::function<void(SceneObject& hero)> entered,
                           std::function<void()> exited) {
    const Ref<Collider> volume = owner.Object().Require<Collider>();
    volume->Entered.Subscribe(&owner, [entered = std::move(entered)](Ref<Collider> other) {
        if (other->HasTag(Tags::Player))
            entered(other->Object());
    });
    volume->Exited.Subscribe(&owner, [exited = std::move(exited)](Ref<Collider> other) {
        if (other->HasTag(Tags::Player))
            exited();
    });
}
