#pragma once

#include "game/world/buildings/AFeatureBuilding.h"

/// The mine. Every mine spot shares one saved state.
class MineBuilding : public AFeatureBuilding {
public:
    static void Describe(Fields<MineBuilding>& fields);
    std::string SaveKey() const override { return "minebuillding"; }

private:
    /// The mine window keeps the saves of one currency, so it never opens without one.
    void OpenWindow() override;
};
