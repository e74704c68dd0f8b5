/*
 * Turns one finger, or the keyboard axes, into a direction of at most unit length. A touch that
 * begins in the rectangle is adopted by its id and followed until it ends, is cancelled or the
 * widget is disabled.
 */
#include "engine/ui/controls/Joystick.h"

#include "engine/platform/Input.h"
#include "engine/scene/Register.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Pointer.h"

namespace {

Vec2 AtMostUnit(Vec2 vector) {
    // Shortens long vectors and leaves short ones alone: (3, 4) becomes (0.6, 0.8), (0.3, 0.4)
    // stays, and zero is never divided by zero.
    return vector / std::max(glm::length(vector), 1.f);
}

} // namespace

REGISTER_COMPONENT(Joystick) {
    fields.Required("ring", &Joystick::ring);
    fields.Required("knob", &Joystick::knob);
    fields.Optional("deadZone", &Joystick::deadZone);
}

void Joystick::OnCreate() {
    // The interface has been listening since start-up, so it has had its pick of each touch by now.
    Input::TouchChanged().Subscribe(this, &Joystick::OnTouch);
    Release();
}

void Joystick::OnDisable() {
    Widget::OnDisable();
    Release();
}

Vec2 Joystick::Direction() const {
    if (!IsActiveAndEnabled())
        return Vec2(0);
    // Inside the dead zone the keyboard is read instead. Two keys at once, (1, 1), give about
    // (0.71, 0.71).
    return glm::length(push) > deadZone ? push : AtMostUnit(Input::Axes());
}

void Joystick::OnTouch(const Touch& touch, TouchChange change) {
    const Vec2 start = Screen::FromPixels(touch.startPosition);
    if (change == TouchChange::Began && !finger && IsActiveAndEnabled() && !Pointer::IsTaken(touch.id)
        && GetRect().ScreenBounds().Contains(start)) {
        finger = touch.id;
        ring->Object().SetActive(true);
        // Drawn whole on the screen; the push is still read from where the finger came down.
        const Box2 room = Screen::Bounds();
        const Vec2 half = Vec2(ring->Width(), ring->Height()) / 2.f;
        // The inner max keeps the upper bound from falling below the lower one when the ring is
        // larger than the screen.
        const Vec2 middle = glm::clamp(start, room.min + half, glm::max(room.max - half, room.min + half));
        ring->Object().SetPosition(Vec3(middle, 0));
    }
    if (finger != touch.id)
        return;
    if (change == TouchChange::Ended || change == TouchChange::Cancelled)
        return Release();
    // With a ring 200 wide, 50 to the right gives 0.5 and 150 gives 1.
    push = AtMostUnit((Screen::FromPixels(touch.position) - start) / Reach());
    knob->SetOffset(push * Reach());
}

void Joystick::Release() {
    finger.reset();
    push = Vec2(0);
    ring->Object().SetActive(false);
}
