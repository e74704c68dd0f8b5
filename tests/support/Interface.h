#pragma once

// Plays the interface of the running EngineTest through real input, stepping frames as it goes. See Hand and Inspection
// for the details; what a player could not do throws.

#include "app/script/Hand.h"
#include "engine/ui/Inspection.h"

using Inspection::IsVisible;
using Inspection::VisibleTexts;

/// Steps frames until the action has ended: `Perform(Hand::PressKey(Key::W, 2))`.
void Perform(Async<> action);

inline void Tap(std::string path) {
    Perform(Hand::Tap(std::move(path)));
}
inline void Hold(std::string path, double seconds) {
    Perform(Hand::Hold(std::move(path), seconds));
}
inline void Drag(std::string path, Vec2 shift, double seconds = 0.3) {
    Perform(Hand::DragBy(std::move(path), shift, seconds));
}
/// To a place or an object.
inline void SteerTo(auto goal, float within = Hand::usualArrivalDistance) {
    Perform(Hand::SteerTo(goal, within));
}

/// The flaws of what is on the screen: `EXPECT_THAT(AuditInterface(), IsEmpty())`.
inline std::vector<std::string> AuditInterface() {
    return Inspection::Audit();
}
