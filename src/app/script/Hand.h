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

/// How the hand finds its way: afresh every frame, as the scripts and the roads were written against, or planned once
/// and kept until it no longer serves, as a player keeps a way in mind, so that a long walk's frames hold the game's
/// work rather than the hand's.
enum class Planning { EachFrame, Kept };

/// Walks the active object tagged "Player" there with the joystick, around what is in the way. It ends early where
/// the hero comes ashore or puts to sea on the way.
Async<> SteerTo(Vec3 place, float within, Planning planning = Planning::EachFrame);
Async<> SteerTo(Ref<SceneObject> target, float within, Planning planning = Planning::EachFrame);

} // namespace Hand
