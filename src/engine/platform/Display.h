#pragma once

#include "engine/base/Math.h"

#include <vector>

union SDL_Event;

/// The window and its OpenGL ES 3.0 context. A headless run has neither, but its screen still has a size.
namespace Display {

/// Whether there is a window, and so whether GL may be called.
bool IsOpen();

/// In pixels, of which a dense display has more than one to a point. It changes only at the start of a frame.
glm::ivec2 Size();
/// Resizes the window, or the imagined screen of a headless run; in points.
void Resize(glm::ivec2 size);

/// Turns a place in the window, as events give it, into screen pixels: from the bottom left corner, y up.
Vec2 ToScreen(Vec2 windowPoint);

/// What the system sent for this frame, but for quitting, pausing and resizing, which are dealt with here.
/// The first call of a frame fetches them, so it does not matter which system of Phase::Input asks first.
const std::vector<SDL_Event>& Events();

/// Shows what has been drawn.
void Present();

} // namespace Display
