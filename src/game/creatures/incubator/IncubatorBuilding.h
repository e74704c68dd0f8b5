#pragma once

#include "game/world/buildings/AFeatureBuilding.h"

/// The incubator.
class IncubatorBuilding : public FloorRegisteredBuilding<IncubatorBuilding> {
public:
    static void Describe(Fields<IncubatorBuilding>& fields);
    std::string SaveKey() const override;
};
