#pragma once

#include "engine/ui/Widget.h"

/// What a player would see of the interface, for scripts and tests.
///
/// A path is names with slashes between them, each anywhere below the one before: "Shop/Buy". A step may also be the
/// whole text of a label, and "Card#2" is the second such object.
namespace Inspection {

/// An object that is active and not faded out. It may still be scrolled away or off the screen.
struct Shown {
    Ref<Rect> rect;
    Inherited inherited;

    /// What the masks and the screen leave of it, in canvas units.
    Box2 VisiblePart() const { return rect->ScreenBounds().Intersection(inherited.clip); }
    bool IsInView() const { return !VisiblePart().IsEmpty(); }
};

/// From back to front.
std::vector<Shown> Find(std::string_view path);
bool IsVisible(std::string_view path);

/// The texts in view, without their tags, from back to front; only those at or below `path` if there is one.
std::vector<std::string> VisibleTexts(std::string_view path = {});
/// A line for each text and each tappable object in view.
std::vector<std::string> Describe();

/// A line for each flaw of the screen canvases: something off the screen, a text that overflows or is too small to
/// read, a child that does not fit its layout, a control too small for a finger. Let animations end first.
std::vector<std::string> Audit();

} // namespace Inspection
