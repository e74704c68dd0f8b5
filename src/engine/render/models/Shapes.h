#pragma once

#include "engine/render/models/Model.h"

/// The primitives that models are made of, in white.
namespace Shapes {

using Faces = std::vector<Triangle>;
/// A closed loop that runs clockwise as seen from above.
using Ring = std::vector<Vec3>;

Ring RingAt(const Outline& outline, float height);
/// The wall through rings of equal length, from the lowest to the highest.
Faces Wall(const std::vector<Ring>& rings);
/// Fills a ring, facing up.
Faces Lid(Ring ring);

/// Centred. `taper` scales the width and depth of its top.
Faces Box(Vec3 size, float bevel, Vec2 taper);
/// Turns pairs of radius and height, from the bottom up, about the y axis.
Faces Lathe(const std::vector<Vec2>& profile, int sides);
Faces Ball(float radius, int sides);
/// An outline in x and y, centred along z.
Faces Extrusion(const Outline& outline, float depth, float bevel);

/// Moves each corner by up to `amount`; faces that met still do.
void Roughen(Faces& faces, float amount, int seed);

} // namespace Shapes
