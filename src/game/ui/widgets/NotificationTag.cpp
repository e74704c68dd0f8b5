/*
 * Pulses the badge without end and switches between its looks. The whole badge is hidden through
 * the alpha of its group, while the reminder object is switched on or off to tell the two visible
 * states apart.
 */
#include "game/ui/widgets/NotificationTag.h"

#include "engine/animation/Tween.h"
#include "engine/scene/Register.h"
#include "engine/ui/Canvas.h"

namespace {

constexpr float pulseScale = 0.2f;
constexpr float pulseSeconds = 1;

} // namespace

REGISTER_COMPONENT(NotificationTag) {
    fields.Required("reminder", &NotificationTag::reminder);
    fields.Required("canvasGroup", &NotificationTag::canvasGroup);
    fields.Optional("tagState", &NotificationTag::tagState);
}

void NotificationTag::OnCreate() {
    // The target is relative: from a scale of 1 it swings to 1.2 and back, one second each way.
    Tweens::Scale(Object(), pulseScale, pulseSeconds)
        .Relative()
        .SetEase(Ease::InOutQuad)
        .SetLoops(Tween::forever, LoopKind::Yoyo);
    if (tagState == TagState::Disabled)
        canvasGroup->SetAlpha(0);
}

void NotificationTag::SetState(TagState state) {
    if (std::exchange(tagState, state) == state)
        return;
    canvasGroup->SetAlpha(state == TagState::Disabled ? 0 : 1);
    if (state != TagState::Disabled)
        reminder->SetActive(state == TagState::Reminder);
}
