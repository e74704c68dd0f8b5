#pragma once

#include "engine/base/Event.h"
#include "engine/base/Global.h"
#include "game/types/Elements.h"

/// What the sale of potions tells the rest of the game.
struct PotionsWindow {
    /// The potion's element and the essence spent on it.
    static inline Global<Event<ElementType, double>> PotionBought;
};
