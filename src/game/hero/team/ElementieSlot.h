#pragma once

#include "engine/base/Event.h"
#include "engine/base/Global.h"
#include "game/types/Elements.h"

/// What the slots of the elementie team tell the rest of the game.
struct ElementieSlot {
    /// An elementie of that element has been put into one.
    static inline Global<Event<ElementType>> ElementTypeEquipped;
};
