/*
 * Turns touches and wheel turns into calls on the components under them. A touch that comes down
 * on something that stops taps is stored as a press by its id, and later changes of an id without
 * a press are dropped. Until a drag claims it, a press can end in a click on its receiver. The
 * wheel needs no press and goes straight to the drag handlers under the pointer.
 */
#include "engine/ui/Pointer.h"

#include "engine/base/Frame.h"
#include "engine/base/Global.h"
#include "engine/base/Log.h"
#include "engine/platform/Input.h"
#include "engine/ui/Canvas.h"

namespace {

/// A finger may wander this far and still tap.
constexpr float dragThreshold = 24;

struct Press {
    PointerEvent event;
    Ref<SceneObject> hit;
    /// False once the receiver has been told that the finger is up.
    Ref<SceneObject> receiver;
    // Collected when the finger comes down, so those that heard the down also hear the up, even if
    // disabled since.
    std::vector<Ref<PointerHandler>> handlers;
    Ref<DragHandler> dragged;
    // Stays set, so a press is offered to the drag handlers once; if none wants it then, later
    // moves do not ask again.
    bool hasLeftThreshold = false;
};

struct State {
    /// Those that began on the interface, by touch.
    std::map<int, Press> presses;
    /// A handler may remove what was hit, so the answer for this frame's press is kept.
    bool wasLastPressTaken = false;
};
Global<State> state;

// Disabled handlers are left out, so ReceiverOf passes over an object whose handlers are all
// switched off.
template <class Handler>
std::vector<Ref<Handler>> HandlersOn(const SceneObject& object) {
    std::vector<Ref<Handler>> handlers;
    for (int i = 0; i < object.ComponentCount(); ++i)
        if (auto* handler = dynamic_cast<Handler*>(&object.ComponentAt(i)))
            if (object.ComponentAt(i).IsActiveAndEnabled())
                handlers.emplace_back(handler);
    return handlers;
}

/// Nearest first.
std::vector<Ref<DragHandler>> DragHandlersAbove(Ref<SceneObject> object) {
    std::vector<Ref<DragHandler>> handlers;
    for (; object; object = object->Parent())
        std::ranges::copy(HandlersOn<DragHandler>(*object), std::back_inserter(handlers));
    return handlers;
}

void Tell(const Press& press, void (PointerHandler::*hook)(const PointerEvent&)) {
    for (const Ref<PointerHandler>& handler : press.handlers)
        if (handler)
            Log::Guard([&] { (handler.Get()->*hook)(press.event); }, "A tap");
}

void Begin(int id, Vec2 point) {
    const Ref<SceneObject> hit = Pointer::HitTest(point);
    if (Input::Touches().size() == 1)
        state->wasLastPressTaken = static_cast<bool>(hit);
    if (!hit)
        return;
    Press press{.event = {point, point}, .hit = hit, .receiver = Pointer::ReceiverOf(hit)};
    if (press.receiver)
        press.handlers = HandlersOn<PointerHandler>(*press.receiver);
    state->presses[id] = press;
    for (const Ref<DragHandler>& handler : DragHandlersAbove(hit))
        handler->OnDragPossible();
    Tell(press, &PointerHandler::OnPointerDown);
}

// The direction is the whole way from the press point, and a handler that another finger is
// dragging is passed over. If none takes the drag, the receiver stays and the press can still
// click.
void StartDrag(Press& press) {
    const auto handlers = DragHandlersAbove(press.hit);
    const auto taker = std::ranges::find_if(handlers, [&](const Ref<DragHandler>& handler) {
        const auto isHeld = [&](const auto& other) { return other.second.dragged == handler; };
        return handler->WantsDrag(press.event.position - press.event.pressPosition)
               && std::ranges::none_of(state->presses, isHeld);
    });
    if (taker == handlers.end())
        return;
    press.dragged = *taker;
    // A receiver on another object gets its up now, and clearing the list keeps End from sending a
    // second. Handlers on the dragged object itself stay and hear the up when the finger lifts.
    if (press.receiver != &taker->As<Component>()->Object()) {
        Tell(press, &PointerHandler::OnPointerUp);
        press.handlers.clear();
    }
    press.receiver = nullptr;
    press.dragged->OnDragBegin(press.event);
}

// The threshold counts from the press point: moves of 10 and then 15 the same way make 25, over
// 24, so the drag begins on the second. OnDrag then gets a delta of 15, not 25.
void Move(Press& press, Vec2 point) {
    press.event.delta = point - std::exchange(press.event.position, point);
    if (!press.hasLeftThreshold && glm::distance(point, press.event.pressPosition) > dragThreshold) {
        press.hasLeftThreshold = true;
        StartDrag(press);
    }
    if (press.dragged && press.event.delta != Vec2(0))
        press.dragged->OnDrag(press.event);
}

// Receivers are compared rather than hit objects, so lifting over another child of the same button
// still clicks. After a drag the receiver is null, which rules the click out.
void End(const Press& press, bool mayClick) {
    // Asked first, because an up handler may change what is under the finger.
    const bool isClick =
        mayClick && press.receiver && Pointer::ReceiverOf(Pointer::HitTest(press.event.position)) == press.receiver;
    Tell(press, &PointerHandler::OnPointerUp);
    if (isClick)
        Tell(press, &PointerHandler::OnPointerClick);
    if (press.dragged)
        press.dragged->OnDragEnd(press.event);
}

void Route(const Touch& touch, TouchChange change) {
    const Vec2 point = Screen::FromPixels(touch.position);
    if (change == TouchChange::Began)
        return Begin(touch.id, point);
    const auto press = state->presses.find(touch.id);
    if (press == state->presses.end())
        return;
    Log::Guard([&] { Move(press->second, point); }, "A drag");
    // Taken out of the map first, so IsTaken is already false while the closing hooks run.
    if (change != TouchChange::Moved)
        End(state->presses.extract(press).mapped(), change == TouchChange::Ended);
}

void RouteWheel(float notches) {
    for (const auto& handler : DragHandlersAbove(Pointer::HitTest(Screen::FromPixels(Input::PointerPosition()))))
        if (handler->OnWheel(notches))
            return;
}

void Listen() {
    Input::TouchChanged().Subscribe(Lifetime::OfRun(), Route);
    Input::WheelTurned().Subscribe(Lifetime::OfRun(), RouteWheel);
}
REGISTER_SYSTEM(Phase::StartUp, Listen);

bool StopsTaps(Rect& rect) {
    return rect.AnyWidget(&Widget::BlocksTaps) || !HandlersOn<PointerHandler>(rect.Object()).empty();
}

} // namespace

// Layouts run first so that the bounds are current. A later match in the walk replaces an earlier
// one. Missing the rectangle does not return false, since a child may reach outside its parent.
Ref<SceneObject> Pointer::HitTest(Vec2 point) {
    Rect::RunPendingLayouts();
    Ref<SceneObject> top;
    Canvas::WalkAll([&](Rect& rect, const Inherited& inherited) {
        if (!inherited.takesInput || !inherited.clip.Contains(point))
            return false;
        if (Screen::BoxAround(rect.Bounds(), rect.Object(), inherited.isInWorld).Contains(point) && StopsTaps(rect))
            top = &rect.Object();
        return true;
    });
    return top;
}

Ref<SceneObject> Pointer::ReceiverOf(Ref<SceneObject> hit) {
    while (hit && HandlersOn<PointerHandler>(*hit).empty())
        hit = hit->Parent();
    return hit;
}

bool Pointer::IsOverInterface() {
    if (Input::WasPointerPressed())
        return state->wasLastPressTaken;
    return static_cast<bool>(HitTest(Screen::FromPixels(Input::PointerPosition())));
}

bool Pointer::IsTaken(int touchId) {
    return state->presses.contains(touchId);
}
