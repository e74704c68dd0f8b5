/*
 * Declares a building registered by floor, which supplies its own save key.
 */
#pragma once

#include "game/world/buildings/AFeatureBuilding.h"

/// The daily reward stand.
class DailyRewardBuilding : public FloorRegisteredBuilding<DailyRewardBuilding> {
public:
    static void Describe(Fields<DailyRewardBuilding>& fields);
    std::string SaveKey() const override;
};
