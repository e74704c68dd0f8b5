/*
 * Adds a window binding and a save key by floor to the floor-registered building it derives from.
 */
#pragma once

#include "game/world/buildings/AFeatureBuilding.h"

/// The machine that combines elementies.
class CombineElementiesBuilding : public FloorRegisteredBuilding<CombineElementiesBuilding> {
public:
    static void Describe(Fields<CombineElementiesBuilding>& fields);
    std::string SaveKey() const override;
};
