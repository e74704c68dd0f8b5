#pragma once

#include "engine/base/Event.h"
#include "engine/base/Global.h"

/// What the exchanger tells the rest of the game.
struct ExchangerBlock {
    /// A spin's reward has been granted. True if it was paid with gold, false for tickets.
    static inline Global<Event<bool>> Used;
};
