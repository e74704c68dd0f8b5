#pragma once

#include "engine/base/Enum.h"
#include "engine/base/Event.h"
#include "engine/base/Math.h"

#include <string>
#include <vector>

NAMED_ENUM(Key, A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z, Left, Right, Up, Down,
           Space, Enter, Escape, Backspace, Tab, Backquote, F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12);

/// One finger on the screen, or the mouse while its left button is down.
struct Touch {
    int id = 0;
    Vec2 position{0};
    Vec2 startPosition{0};
    /// How far it has moved in this frame.
    Vec2 delta{0};
    bool beganThisFrame = false;
};

enum class TouchChange { Began, Moved, Ended, Cancelled };

/// What the player does, as of this frame. Positions are pixels from the bottom left of the screen.
namespace Input {

/// In the order they began.
const std::vector<Touch>& Touches();
/// Where the mouse or the first finger was last seen.
Vec2 PointerPosition();
/// A first finger or the left mouse button went down in this frame, at PressPosition.
bool WasPointerPressed();
Vec2 PressPosition();
/// The right mouse button went down in this frame.
bool WasSecondaryPressed();
/// Notches turned in this frame; away from the player is positive.
float Wheel();
/// The factor by which two fingers have spread in this frame; 1 without a pinch.
float Pinch();

bool IsKeyDown(Key key);
bool WasKeyPressed(Key key);
/// WASD and the arrows, each axis -1, 0 or 1. Zero while the player is typing.
Vec2 Axes();

/// While this is on, the keyboard (on a phone, the on-screen one) writes text.
void SetTyping(bool isTyping);
bool IsTyping();

/// These are raised in the order things happened, so a tap shorter than a frame is not lost.
Event<Touch, TouchChange>& TouchChanged();
Event<float>& WheelTurned();
/// Repeats while the key is held.
Event<Key>& KeyTyped();
Event<std::string>& TextTyped();

/// The one way in, for devices, scripts and tests alike. What is sent takes effect when the next frame starts.
void SendTouch(int id, TouchChange change, Vec2 position);
void SendHover(Vec2 position);
void SendSecondaryPress();
void SendWheel(float notches);
void SendKey(Key key, bool isDown);
void SendText(std::string text);
/// Lets go of every finger and key, as when the window loses the focus.
void SendReleaseAll();

/// For the engine: applies what has been sent.
void Update();

} // namespace Input
