/*
 * Receives the Animator's clip events by name and runs the operation registered under that name,
 * which raises an event for subscribers.
 */
#include "game/hero/combat/AnimatorCallbackProvider.h"

#include "engine/animation/Animator.h"
#include "engine/base/Log.h"
#include "engine/scene/Register.h"

REGISTER_COMPONENT(AnimatorCallbackProvider) {
    fields.Optional("isWalkFootsteps", &AnimatorCallbackProvider::isWalkFootsteps);
    // Clips refer to these operations by the quoted names, so renaming one here cuts off the clips
    // that use it.
    fields.Action("PushAttackEvent", &AnimatorCallbackProvider::PushAttackEvent);
    fields.Action("PushAttackPrepareEvent", &AnimatorCallbackProvider::PushAttackPrepareEvent);
    fields.Action("PushSpawnedEvent", &AnimatorCallbackProvider::PushSpawnedEvent);
    fields.Action("PushDiedEvent", &AnimatorCallbackProvider::PushDiedEvent);
    fields.Action("PushFinishedEvent", &AnimatorCallbackProvider::PushFinishedEvent);
    fields.Action("Footstep", &AnimatorCallbackProvider::Footstep);
    fields.Action("WalkFootstep", &AnimatorCallbackProvider::WalkFootstep);
    fields.Action("RunFootstep", &AnimatorCallbackProvider::RunFootstep);
}

void AnimatorCallbackProvider::OnCreate() {
    Object().Require<Animator>()->ClipEvent.Subscribe(this, &AnimatorCallbackProvider::OnClipEvent);
}

// A name without an operation is logged with the object's path, and the animation goes on.
void AnimatorCallbackProvider::OnClipEvent(const std::string& name) {
    if (const auto operation = FieldList::Of<AnimatorCallbackProvider>().FindAction(name, this))
        operation();
    else
        Log::Error("{}: unknown clip event '{}'", Object().Path(), name);
}

// Walking and running steps are filtered by opposite values of one flag, so just one kind is
// heard; a clip that calls Footstep directly is heard either way.
void AnimatorCallbackProvider::WalkFootstep() {
    if (isWalkFootsteps)
        Footstep();
}

void AnimatorCallbackProvider::RunFootstep() {
    if (!isWalkFootsteps)
        Footstep();
}
