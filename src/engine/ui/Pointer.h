#pragma once

#include "engine/base/Math.h"
#include "engine/base/Ref.h"

class SceneObject;

/// One finger's state. Positions are on the screen, in canvas units from its centre.
struct PointerEvent {
    Vec2 position{0};
    Vec2 pressPosition{0};
    /// The movement since the last event.
    Vec2 delta{0};
};

/// For components that react to taps. A press goes to the object under the finger or, if that has no handler, to its
/// nearest ancestor with one; every enabled handler of that object hears it. An object with a handler can be hit all
/// over its rectangle, whether or not it draws anything.
class PointerHandler {
public:
    virtual void OnPointerDown(const PointerEvent&) {}
    /// Follows every down: when the finger lifts, wherever it is, or when a drag takes it away.
    virtual void OnPointerUp(const PointerEvent&) {}
    /// After the up, if the finger lifted over the same object and no drag took it.
    virtual void OnPointerClick(const PointerEvent&) {}

protected:
    ~PointerHandler() = default;
};

/// For components that are dragged. A drag goes to the nearest one, at or above the pressed object, that wants it.
class DragHandler {
public:
    /// A finger came down inside, which may or may not turn into a drag.
    virtual void OnDragPossible() {}
    virtual bool WantsDrag(Vec2 /*direction*/) const { return true; }
    virtual void OnDragBegin(const PointerEvent&) {}
    virtual void OnDrag(const PointerEvent&) = 0;
    virtual void OnDragEnd(const PointerEvent&) {}
    /// Returns whether it used the turn.
    virtual bool OnWheel(float /*notches*/) { return false; }

protected:
    ~DragHandler() = default;
};

namespace Pointer {

/// The topmost object that stops a tap at that point of the screen, in canvas units.
Ref<SceneObject> HitTest(Vec2 point);
/// The object whose handlers a press on `hit` goes to.
Ref<SceneObject> ReceiverOf(Ref<SceneObject> hit);
/// Whether the mouse or the first finger is on something that stops taps, or began this frame's press there.
/// The joystick does not count.
bool IsOverInterface();
/// Whether that finger came down on something that stops taps.
bool IsTaken(int touchId);

} // namespace Pointer
