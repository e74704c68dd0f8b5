#pragma once

#include "game/world/buildings/AFeatureBuilding.h"

/// The machine that merges elementies. Once it stands, elementies drop.
class MergeElementiesBuilding : public FloorRegisteredBuilding<MergeElementiesBuilding> {
public:
    MergeElementiesBuilding() { isRegistered = false; }
    static void Describe(Fields<MergeElementiesBuilding>& fields);
    std::string SaveKey() const override;

protected:
    void Build() override;
};
