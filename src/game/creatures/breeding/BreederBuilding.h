#pragma once

#include "game/world/buildings/AFeatureBuilding.h"

/// The breeder.
class BreederBuilding : public FloorRegisteredBuilding<BreederBuilding> {
public:
    static void Describe(Fields<BreederBuilding>& fields);
    std::string SaveKey() const override;
};
