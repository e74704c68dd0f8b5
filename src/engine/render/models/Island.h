#pragma once

#include "engine/render/models/Shapes.h"

template <class T>
class Fields;

/// The primitive for a piece of land: flat turf at y = 0 on a cliff, with a beach that runs into the sea.
struct IslandShape {
    static void Describe(Fields<IslandShape>& fields);

    /// The sea that the beach is cut for.
    static constexpr float seaLevel = -1.2f;

    struct Pieces {
        Outline edge;
        Outline shore;
        Shapes::Faces turf, turfSide, cliff, sand;
    };
    Pieces Build(int seed) const;

    /// The turf covers this oval, and bulges beyond it here and there.
    Vec2 radius{10};
    /// Instead of the oval; its corners are rounded off.
    Outline outline;
    float beach = 1;
};
