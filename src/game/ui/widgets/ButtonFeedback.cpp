/*
 * Answers presses on controls with a scale punch, sound and haptics, or with events. The two
 * scalers subscribe on creation to the Button or Toggle that their object must have, and share
 * Punch; HoldButton works from raw pointer events instead.
 */
#include "game/ui/widgets/ButtonFeedback.h"

#include "engine/animation/Tween.h"
#include "engine/audio/Haptics.h"
#include "engine/scene/Register.h"
#include "engine/ui/controls/Button.h"

void AClickScaler::Describe(Fields<AClickScaler>& fields) {
    fields.Optional("duration", &AClickScaler::duration);
    fields.Optional("power", &AClickScaler::power);
}

Tween AClickScaler::Punch() {
    // Quick clicks would otherwise start a punch from a scale that the last one had already
    // changed. The object is taken to rest at a scale of 1.
    Tweens::Kill(&Object());
    Object().SetLocalScale(Vec3(1));
    return Tweens::PunchScale(Object(), Vec3(power), duration, 1, 1);
}

REGISTER_COMPONENT(ButtonClickScaler) {
    fields.Base<AClickScaler>();
}

void ButtonClickScaler::OnCreate() {
    Object().Require<Button>()->Clicked.Subscribe(this, [this] {
        clickSound.Play();
        Punch().Unscaled();
        Haptics::Play(HapticPreset::Selection);
    });
}

REGISTER_COMPONENT(ToggleClickScaler) {
    fields.Base<AClickScaler>();
}

void ToggleClickScaler::OnCreate() {
    Object().Require<Toggle>()->ValueChanged.Subscribe(this, [this](bool isOn) {
        // Switching off gives no punch, so in a group of toggles only the newly chosen one moves.
        if (isOn)
            Punch();
    });
}

REGISTER_COMPONENT(HoldButton) {
    fields.Optional("onHold", &HoldButton::onHold);
    fields.Optional("onRelease", &HoldButton::onRelease);
}

void HoldButton::OnPointerDown(const PointerEvent&) {
    onHold.Invoke();
    Held.Raise();
}

void HoldButton::OnPointerUp(const PointerEvent&) {
    onRelease.Invoke();
    Released.Raise();
}
