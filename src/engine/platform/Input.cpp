/*
 * Collects what devices and scripts send and turns it into the state that the game reads during a
 * frame. The Send functions only queue closures. Update wipes what belonged to the last frame and
 * then runs them in order, and they change the state and raise the events. SetTyping is the
 * exception and acts at once.
 */
#include "engine/platform/Input.h"

#include "engine/base/Global.h"
#include "engine/base/Log.h"

#include <algorithm>
#include <set>

namespace {

/// What lasts only for the frame in which it happened.
struct Moment {
    bool wasPointerPressed = false;
    bool wasSecondaryPressed = false;
    float wheel = 0;
    std::set<Key> pressedKeys;
};

struct State {
    std::vector<std::function<void()>> sent;
    std::vector<Touch> touches;
    std::set<Key> heldKeys;
    Vec2 pointer{0}, press{0};
    Moment now;
    bool isTyping = false;

    Event<Touch, TouchChange> touchChanged;
    Event<float> wheelTurned;
    Event<Key> keyTyped;
    Event<std::string> textTyped;
};
Global<State> state;

void ApplyTouch(int id, TouchChange change, Vec2 position) {
    auto& touches = state->touches;
    auto touch = std::ranges::find(touches, id, &Touch::id);
    // A touch must be new to begin and known for anything else. This drops a second Began for the
    // same id, and mouse moves while no button is down.
    if ((touch == touches.end()) != (change == TouchChange::Began))
        return;
    if (change == TouchChange::Began) {
        // Later fingers do not count as a press of the pointer.
        if (touches.empty()) {
            state->now.wasPointerPressed = true;
            state->press = position;
        }
        // `touch` is the end here, so the list stays in the order of beginning. The insert may
        // move the list, so the iterator is taken anew.
        touch = touches.insert(touch, {id, position, position, Vec2(0), true});
    }
    // Adds up over the frame: moves from 10 to 14 and then to 13 give 4 - 1 = 3.
    touch->delta += position - std::exchange(touch->position, position);
    if (touch == touches.begin())
        state->pointer = position;

    // Copied because the erase ends the iterator's life. Listeners are told last and so find an
    // ended touch already gone from the list.
    const Touch changed = *touch;
    if (change == TouchChange::Ended || change == TouchChange::Cancelled)
        touches.erase(touch);
    state->touchChanged.Raise(changed, change);
}

float AxisOf(Key less, Key alsoLess, Key more, Key alsoMore) {
    using Input::IsKeyDown;
    // Opposite keys cancel out to 0, and two keys for the same direction still give 1.
    return static_cast<float>((IsKeyDown(more) || IsKeyDown(alsoMore)) - (IsKeyDown(less) || IsKeyDown(alsoLess)));
}

} // namespace

const std::vector<Touch>& Input::Touches() {
    return state->touches;
}

Vec2 Input::PointerPosition() {
    return state->pointer;
}

bool Input::WasPointerPressed() {
    return state->now.wasPointerPressed;
}

Vec2 Input::PressPosition() {
    return state->press;
}

bool Input::WasSecondaryPressed() {
    return state->now.wasSecondaryPressed;
}

float Input::Wheel() {
    return state->now.wheel;
}

float Input::Pinch() {
    if (state->touches.size() != 2)
        return 1;
    const Touch &a = state->touches[0], &b = state->touches[1];
    // Taking off each delta gives the distance before this frame's moves: fingers once 100 apart
    // and now 150 give 1.5. Starting from the same point gives 1, not a division by zero.
    const float before = glm::distance(a.position - a.delta, b.position - b.delta);
    return before > 0 ? glm::distance(a.position, b.position) / before : 1;
}

bool Input::IsKeyDown(Key key) {
    return state->heldKeys.contains(key);
}

bool Input::WasKeyPressed(Key key) {
    return state->now.pressedKeys.contains(key);
}

Vec2 Input::Axes() {
    // Only the axes go quiet while typing; IsKeyDown still answers for held keys.
    if (state->isTyping || state->heldKeys.empty())
        return Vec2(0);
    return {AxisOf(Key::A, Key::Left, Key::D, Key::Right), AxisOf(Key::S, Key::Down, Key::W, Key::Up)};
}

void Input::SetTyping(bool isTyping) {
    state->isTyping = isTyping;
}

bool Input::IsTyping() {
    return state->isTyping;
}

Event<Touch, TouchChange>& Input::TouchChanged() {
    return state->touchChanged;
}

Event<float>& Input::WheelTurned() {
    return state->wheelTurned;
}

Event<Key>& Input::KeyTyped() {
    return state->keyTyped;
}

Event<std::string>& Input::TextTyped() {
    return state->textTyped;
}

void Input::SendTouch(int id, TouchChange change, Vec2 position) {
    state->sent.push_back([=] { ApplyTouch(id, change, position); });
}

void Input::SendHover(Vec2 position) {
    state->sent.push_back([=] { state->pointer = position; });
}

void Input::SendSecondaryPress() {
    state->sent.push_back([] { state->now.wasSecondaryPressed = true; });
}

void Input::SendWheel(float notches) {
    state->sent.push_back([=] {
        state->now.wheel += notches;
        state->wheelTurned.Raise(notches);
    });
}

void Input::SendKey(Key key, bool isDown) {
    state->sent.push_back([=] {
        if (!isDown) {
            state->heldKeys.erase(key);
            return;
        }
        // A repeat finds the key already held, so it counts as typed again but not as pressed
        // again. A key let go within the same frame stays in `pressedKeys`.
        if (state->heldKeys.insert(key).second)
            state->now.pressedKeys.insert(key);
        state->keyTyped.Raise(key);
    });
}

void Input::SendText(std::string text) {
    state->sent.push_back([text = std::move(text)] { state->textTyped.Raise(text); });
}

void Input::SendReleaseAll() {
    state->sent.push_back([] {
        state->heldKeys.clear();
        // Walks a copy, since ApplyTouch erases from the list itself.
        for (const Touch& touch : std::vector(state->touches))
            ApplyTouch(touch.id, TouchChange::Cancelled, touch.position);
    });
}

void Input::Update() {
    // Must come before the closures run, or it would wipe what they are about to set.
    state->now = {};
    for (Touch& touch : state->touches) {
        touch.delta = Vec2(0);
        touch.beganThisFrame = false;
    }
    // The queue is swapped out first, so whatever a listener sends meanwhile waits for the next
    // frame and does not disturb this loop.
    for (const auto& apply : std::exchange(state->sent, {}))
        Log::Guard(apply, "Input");
}
