#pragma once

#include "engine/ui/Widget.h"

struct Touch;
enum class TouchChange;

/// The floating stick. It appears under a finger that comes down in its rectangle and on nothing else of the
/// interface; WASD and the arrows push it too. While it is inactive it reads zero.
class Joystick : public Widget {
public:
    static void Describe(Fields<Joystick>& fields);

    /// Right and up are positive; its length is at most 1.
    Vec2 Direction() const;
    float Horizontal() const { return Direction().x; }
    float Vertical() const { return Direction().y; }
    bool IsHeld() const { return finger.has_value(); }
    /// How far the finger moves for a full push, in canvas units.
    float Reach() const { return ring->Width() / 2; }

private:
    void OnCreate() override;
    void OnDisable() override;
    void OnTouch(const Touch& touch, TouchChange change);
    void Release();

    Ref<Rect> ring, knob;
    float deadZone = 0.08f;

    std::optional<int> finger;
    Vec2 push{0};
};
