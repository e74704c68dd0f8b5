#pragma once

#include "engine/base/Event.h"
#include "engine/base/Global.h"
#include "game/types/Buildings.h"

/// What farms tell the rest of the game.
struct Farm {
    /// An upgrade has ended; it carries the new level.
    static inline Global<Event<BuildingType, int>> LevelIncreased;
};
