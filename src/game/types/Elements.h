#pragma once

#include "engine/base/Enum.h"

/// Five base elements, then two generations of five combined ones. The names are also sprite names.
NAMED_ENUM(ElementType, Fire, Wind, Lightning, Earth, Water, Scorch, Magnet, Explosion, Wood, Boil, Blaze, Crystal,
           Storm, Lava, Ice, Error, None);

NAMED_ENUM(ElementGeneration, First, Second, Third);

/// An elementie's tier. Merging can go past Z; such a tier shows as its number.
NAMED_ENUM(PolyhedronTier, A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z);

NAMED_ENUM(Gender, Eternal = -1, Male, Female);
