#pragma once

#include "engine/base/Math.h"

#include <array>
#include <vector>

/// The corners of a flat shape that does not cross itself. On the ground they are x and z.
using Outline = std::vector<Vec2>;

namespace Outlines {

/// The point at that angle from +y toward +x.
Vec2 OnCircle(float degrees, float radius = 1);

float Area(const Outline& outline);
/// The same corners, running clockwise as seen from above.
Outline Clockwise(Outline outline);
/// The direction that leads out of a clockwise outline at a corner, long enough to move both edges by 1.
Vec2 Outward(const Outline& outline, std::size_t corner);
/// A clockwise outline with every edge moved out by `distance`.
Outline Grown(const Outline& outline, float distance);

/// How far the point is from the nearest edge; negative outside.
float Depth(const Outline& outline, Vec2 point);

/// The corner numbers of clockwise triangles that fill a clockwise outline.
std::vector<std::array<std::size_t, 3>> Triangulate(const Outline& outline);

} // namespace Outlines
