#pragma once

#include "engine/physics/Collider.h"
#include "engine/scene/SceneObject.h"
#include "game/world/Tags.h"

/// Tells `owner` when the hero enters and leaves the trigger on the owner's own object.
inline void WatchProximity(Component& owner, auto entered, auto exited) {
    const auto forward = [&owner](Event<Ref<Collider>>& notice, auto handler) {
        notice.Subscribe(&owner, [handler](Ref<Collider> other) {
            if (other->HasTag(Tags::Player))
                handler();
        });
    };
    const Ref<Collider> volume = owner.Object().Require<Collider>();
    forward(volume->Entered, entered);
    forward(volume->Exited, exited);
}
