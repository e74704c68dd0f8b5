#pragma once

#include "engine/base/Math.h"

class DrawList;

/// Turns draw lists into pixels on the bound framebuffer, over whatever is there. It needs a GL context with
/// the blending of the canvas passes.
namespace Painter {

/// For a list in pixels, with (0, 0) at the bottom left of a target of `targetSize` pixels.
void Paint(const DrawList& list, Vec2 targetSize);
/// For a list in the world.
void Paint(const DrawList& list, Vec2 targetSize, const Mat4& viewProjection);

} // namespace Painter
