#pragma once

#include "engine/base/Event.h"
#include "engine/base/Global.h"
#include "game/types/Buildings.h"

namespace RTSBuildingSystem {

/// What the buildings that the player places tell the rest of the game.
struct Building {
    /// Not for one that is restored as built.
    static inline Global<Event<BuildingType>> BuildingCompleted;
};

} // namespace RTSBuildingSystem
