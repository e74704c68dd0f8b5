/*
 * Holds small independent components that move, turn, hide or expose things in a scene. Glare and
 * Crootilka animate continuously, while the camera-facing ones set their rotation a single time.
 * They share no state, only the TurnAsCamera helper.
 */
#include "game/ui/effects/Decorations.h"

#include "engine/render/Camera.h"
#include "engine/render/world/Water.h"
#include "engine/scene/Register.h"
#include "engine/ui/Rect.h"

namespace {

constexpr float fullTurn = 360;

void TurnAsCamera(SceneObject& object) {
    // Without a main camera the object keeps its rotation.
    if (const Ref<Camera> camera = Camera::Main())
        object.SetRotation(camera->Object().Rotation());
}

} // namespace

REGISTER_COMPONENT(Glare) {
    fields.Required("square", &Glare::square);
    fields.Optional("period", &Glare::period);
    fields.Optional("distance", &Glare::distance);
}

void Glare::OnCreate() {
    squareBasePosition = square->Offset();
}

void Glare::OnEnable() {
    // The movement is relative to the present offset. By default it covers 2500 units in 5
    // seconds, or 500 a second.
    tween = Tweens::Property(square, &Rect::Offset, &Rect::SetOffset, {distance, 0}, period)
                .Relative()
                .SetEase(Ease::Linear)
                .SetLoops(Tween::forever);
}

void Glare::OnDisable() {
    tween.Kill();
    // The next OnEnable starts from the current offset, so without this reset the sweep would
    // begin further along each time.
    square->SetOffset(squareBasePosition);
}

REGISTER_COMPONENT(Crootilka) {
    fields.Optional("baseDuration", &Crootilka::baseDuration);
}

void Crootilka::OnFirstFrame() {
    baseRotation = Object().LocalRotation();
}

void Crootilka::OnFrame() {
    // At 5 seconds a turn this adds 72 degrees a second. With a duration that is not positive the
    // angle is kept, so the object halts without snapping back.
    if (const float seconds = duration.value_or(baseDuration); seconds > 0)
        degrees = std::fmod(degrees + fullTurn * Time::Delta() / seconds, fullTurn);
    // Built from baseRotation each frame, so rounding errors do not pile up.
    Object().SetLocalRotation(Math::AngleAxis(degrees, Math::up) * baseRotation);
}

REGISTER_COMPONENT(WorldSprite) {}

void WorldSprite::OnCreate() {
    TurnAsCamera(Object());
}

REGISTER_COMPONENT(WorldCanvas) {}

REGISTER_COMPONENT(CameraRotationApplier) {}

void CameraRotationApplier::OnFirstFrame() {
    TurnAsCamera(Object());
}

REGISTER_COMPONENT(WaterArea) {
    fields.Required("waterProperties", &WaterArea::waterProperties);
}

Water& WaterArea::WaterPropertyBlock() const {
    return *waterProperties;
}

REGISTER_COMPONENT(ContentMarker) {
    fields.Required("image", &ContentMarker::image);
}

void ContentMarker::OnFirstFrame() {
    image->SetActive(false);
}
