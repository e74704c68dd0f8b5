/*
 * Input moves target and currentZoom at once, while shown and shownZoom follow them by a share
 * each frame, which smooths the motion. Place then puts the object where it looks at shown. Enter
 * starts from home and startZoom each time, so the view does not resume where it was left.
 */
#include "game/world/placement/CameraMovement.h"

#include "engine/base/Time.h"
#include "engine/platform/Input.h"
#include "engine/render/CameraRig.h"
#include "engine/scene/Register.h"

REGISTER_COMPONENT(CameraMovement) {
    fields.Optional("speed", &CameraMovement::speed);
    fields.Optional("zoomSpeed", &CameraMovement::zoomSpeed);
    fields.Optional("smoothness", &CameraMovement::smoothness);
    fields.Optional("zoomRange", &CameraMovement::zoomRange);
    fields.Optional("zoom", &CameraMovement::startZoom);
    fields.Optional("minMaxX", &CameraMovement::minMaxX);
    fields.Optional("minMaxZ", &CameraMovement::minMaxZ);
    fields.Required("virtualCamera", &CameraMovement::virtualCamera);
}

void CameraMovement::OnCreate() {
    // The object starts where the view looks.
    home = Object().Position();
    virtualCamera->SetEnabled(false);
}

void CameraMovement::Enter() {
    if (isActive)
        return;
    isActive = true;
    // Both points start equal, as do both zooms, so the view does not glide in from its last
    // place.
    target = shown = home;
    currentZoom = shownZoom = startZoom;
    Place();
    virtualCamera->SetEnabled(true);
}

void CameraMovement::Leave() {
    if (!isActive)
        return;
    isActive = false;
    virtualCamera->SetEnabled(false);
}

void CameraMovement::Place() {
    // Backing off along the view direction keeps shown in the middle of the view at any zoom.
    Object().SetPosition(shown - Object().Forward() * shownZoom);
}

void CameraMovement::OnFrame() {
    if (!isActive)
        return;
    // A share above 1 would overshoot. At 0.125, a zoom going from 34 to 29 shows 33.375 after the
    // first frame.
    const float share = std::clamp(smoothness, 0.f, 1.f);
    const float wheel = Input::Wheel();
    if (wheel > 0 && currentZoom > zoomRange.x)
        currentZoom -= zoomSpeed;
    else if (wheel < 0 && currentZoom < zoomRange.y)
        currentZoom += zoomSpeed;
    shownZoom += (currentZoom - shownZoom) * share;

    // The bounds are offsets from home: with -50 and 50, a home.x of 100 allows 50 to 150.
    target.x = std::clamp(target.x, home.x + minMaxX.x, home.x + minMaxX.y);
    target.z = std::clamp(target.z, home.z + minMaxZ.x, home.z + minMaxZ.y);
    const Vec2 axes = Input::Axes();
    const Vec3 forward = Object().Forward();
    const Vec3 right = Object().Rotation() * Math::right;
    // Unscaled time keeps the pan at its speed when game time is slowed.
    const float step = speed * Time::UnscaledDelta();
    target.x += (forward.x * axes.y + right.x * axes.x) * step;
    target.z += (forward.z * axes.y + right.z * axes.x) * step;
    shown += (target - shown) * share;
    Place();
}
