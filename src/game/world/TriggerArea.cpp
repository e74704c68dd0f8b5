/*
 * Passes on a collider's enter and exit notices as plain events when the visitor has the right
 * tag, and runs an endless pulse on the first child while enabled.
 */
#include "game/world/TriggerArea.h"

#include "engine/physics/Collider.h"
#include "engine/scene/Register.h"

namespace {

constexpr float pulseScale = -0.035f;
constexpr float pulseSeconds = 1;

} // namespace

REGISTER_COMPONENT(TriggerArea) {
    fields.Optional("targetTag", &TriggerArea::targetTag);
}

void TriggerArea::OnCreate() {
    const auto forward = [this](Event<Ref<Collider>>& notice, const Event<>& event) {
        notice.Subscribe(this, [this, &event](Ref<Collider> other) {
            if (IsActiveAndEnabled() && other->HasTag(targetTag))
                event.Raise();
        });
    };
    const Ref<Collider> volume = Object().Require<Collider>();
    forward(volume->Entered, Entered);
    forward(volume->Exited, Exited);
}

void TriggerArea::OnEnable() {
    if (Object().ChildCount() == 0)
        return;
    // The scale is added, not set: a child at 1 shrinks to 0.965 in one second and grows back in
    // the next.
    tween = Tweens::Scale(Object().Child(0), pulseScale, pulseSeconds)
                .Relative()
                .SetEase(Ease::InOutQuad)
                .SetLoops(Tween::forever, LoopKind::Yoyo);
}
