#pragma once

#include "engine/base/Event.h"
#include "engine/base/Global.h"

class ElementieItem;

/// What breeding tells the rest of the game.
struct BreedingBlock {
    /// For every elementie that it produces.
    static inline Global<Event<std::shared_ptr<ElementieItem>>> PetBreeded;
};
