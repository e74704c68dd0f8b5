// Turns what SDL reports into Input's terms.

#include "engine/base/Frame.h"
#include "engine/platform/Display.h"
#include "engine/platform/Input.h"
#include "engine/platform/Sdl.h"

namespace {

/// Fingers have ids from zero up.
constexpr int mouseId = -1;

/// By place on the keyboard, so that WASD is the same four keys in every layout.
std::optional<Key> ToKey(SDL_Scancode code) {
    // Relies on both enums listing the letters in the same unbroken order: D is three after A in
    // each. The same holds for F1 to F12 below.
    if (code >= SDL_SCANCODE_A && code <= SDL_SCANCODE_Z)
        return static_cast<Key>(static_cast<int>(Key::A) + code - SDL_SCANCODE_A);
    if (code >= SDL_SCANCODE_F1 && code <= SDL_SCANCODE_F12)
        return static_cast<Key>(static_cast<int>(Key::F1) + code - SDL_SCANCODE_F1);
    switch (code) {
    case SDL_SCANCODE_LEFT: return Key::Left;
    case SDL_SCANCODE_RIGHT: return Key::Right;
    case SDL_SCANCODE_UP: return Key::Up;
    case SDL_SCANCODE_DOWN: return Key::Down;
    case SDL_SCANCODE_SPACE: return Key::Space;
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER: return Key::Enter;
    case SDL_SCANCODE_ESCAPE:
    // The back button of an Android device.
    case SDL_SCANCODE_AC_BACK: return Key::Escape;
    case SDL_SCANCODE_BACKSPACE: return Key::Backspace;
    case SDL_SCANCODE_TAB: return Key::Tab;
    case SDL_SCANCODE_GRAVE: return Key::Backquote;
    default: return std::nullopt;
    }
}

void SendFinger(const SDL_TouchFingerEvent& finger, TouchChange change) {
    // SDL can make touches out of the mouse too, which would count twice. A trackpad is not a
    // direct device: its places are on the pad, not on the screen.
    if (finger.touchId == SDL_MOUSE_TOUCHID
        || Sdl::Library().GetTouchDeviceType(finger.touchId) != SDL_TOUCH_DEVICE_DIRECT)
        return;
    // Fingers come as shares of the window from its top left corner, so ToScreen is not needed:
    // (0.25, 0.25) on 1600 by 1200 pixels gives (400, 900).
    const Vec2 position = Vec2(finger.x, 1 - finger.y) * Vec2(Display::Size());
    // Finger ids have 64 bits. Keeping the low 31 makes an int that is never negative and so never
    // `mouseId`.
    Input::SendTouch(static_cast<int>(finger.fingerId & SDL_MAX_SINT32), change, position);
}

// SDL makes mouse events out of touches as well; those would count twice.

void SendMouseButton(const SDL_MouseButtonEvent& mouse) {
    if (mouse.which == SDL_TOUCH_MOUSEID)
        return;
    const bool isDown = mouse.state == SDL_PRESSED;
    // The left button acts as a finger, with a beginning and an end; of the right one only the
    // press is sent.
    if (mouse.button == SDL_BUTTON_LEFT)
        Input::SendTouch(mouseId, isDown ? TouchChange::Began : TouchChange::Ended,
                         Display::ToScreen(Vec2(mouse.x, mouse.y)));
    else if (mouse.button == SDL_BUTTON_RIGHT && isDown)
        Input::SendSecondaryPress();
}

void SendMouseMotion(const SDL_MouseMotionEvent& mouse) {
    if (mouse.which == SDL_TOUCH_MOUSEID)
        return;
    const Vec2 position = Display::ToScreen(Vec2(mouse.x, mouse.y));
    // The hover moves the pointer whether or not a button is down. Input drops the Moved that
    // follows unless the left button's touch is under way.
    Input::SendHover(position);
    Input::SendTouch(mouseId, TouchChange::Moved, position);
}

void Send(const SDL_Event& event) {
    switch (event.type) {
    case SDL_FINGERDOWN: return SendFinger(event.tfinger, TouchChange::Began);
    case SDL_FINGERMOTION: return SendFinger(event.tfinger, TouchChange::Moved);
    case SDL_FINGERUP: return SendFinger(event.tfinger, TouchChange::Ended);
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: return SendMouseButton(event.button);
    case SDL_MOUSEMOTION: return SendMouseMotion(event.motion);
    case SDL_MOUSEWHEEL: return Input::SendWheel(event.wheel.preciseY);
    case SDL_TEXTINPUT: return Input::SendText(event.text.text);
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        // Keys without a counterpart in Key are dropped here. Repeats of a held key are passed on,
        // and Input tells them apart.
        if (const auto key = ToKey(event.key.keysym.scancode))
            Input::SendKey(*key, event.type == SDL_KEYDOWN);
        return;
    case SDL_WINDOWEVENT:
        // Once the focus is gone, releases may go to another window, and the keys would seem held
        // for good.
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
            Input::SendReleaseAll();
    }
}

void ReadDevices() {
    for (const SDL_Event& event : Display::Events())
        Send(event);
    // Comes after the sending, so that events act in the frame that fetched them, and before the
    // check below, so that a headless run still applies what scripts send.
    Input::Update();
    if (!Display::IsOpen())
        return;
    const Sdl::Functions& sdl = Sdl::Library();
    // Compares what the game wants with what SDL does, so SDL is called only when the two differ,
    // however often SetTyping was called.
    if (Input::IsTyping() != (sdl.IsTextInputActive() == SDL_TRUE))
        Input::IsTyping() ? sdl.StartTextInput() : sdl.StopTextInput();
}
REGISTER_SYSTEM(Phase::Input, ReadDevices);

} // namespace
