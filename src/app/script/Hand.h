#pragma once

#include "engine/base/Async.h"
#include "engine/platform/Input.h"

class SceneObject;

/// Plays as a player does, through Input. Each action ends once the game has seen it, and throws if a player could
/// not have done it. Paths are those of Inspection; points are in canvas units from the middle of the screen.
namespace Hand {

inline constexpr float usualArrivalDistance = 0.5f;

/// Gives the object a second to appear and scrolls it into view. Of several, it takes the first that can be reached.
Async<> Tap(std::string path);
Async<> Hold(std::string path, double seconds);
/// The two halves of a hold, to look at the game in between.
Async<> Press(std::string path);
Async<> Release();

Async<> TapAt(Vec2 point);
/// Lets go while still moving, so a quick one is a fling.
Async<> Drag(Vec2 from, Vec2 to, double seconds);
Async<> DragBy(std::string path, Vec2 shift, double seconds);

Async<> PressKey(Key key, double seconds = 0);
Async<> Type(std::string text);

/// Walks the active object tagged "Player" there with the joystick, around what is in the way. It ends early where
/// the hero comes ashore or puts to sea on the way.
Async<> SteerTo(Vec3 place, float within);
Async<> SteerTo(Ref<SceneObject> target, float within);

} // namespace Hand
