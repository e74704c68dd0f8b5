#pragma once

#include "game/world/buildings/AFeatureBuilding.h"

/// The machine that combines gloves and rings.
class CombineItemsBuilding : public FloorRegisteredBuilding<CombineItemsBuilding> {
public:
    static void Describe(Fields<CombineItemsBuilding>& fields);
    std::string SaveKey() const override;
};
