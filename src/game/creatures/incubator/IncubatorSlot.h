#pragma once

#include "engine/base/Event.h"
#include "engine/base/Global.h"

/// What the incubator's slots tell the rest of the game.
struct IncubatorSlot {
    /// Hatched elementies have been collected; it carries how many.
    static inline Global<Event<float>> PetIncubated;
};
