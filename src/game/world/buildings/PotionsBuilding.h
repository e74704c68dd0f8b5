#pragma once

#include "game/world/buildings/AFeatureBuilding.h"

/// The potion shop.
class PotionsBuilding : public FloorRegisteredBuilding<PotionsBuilding> {
public:
    static void Describe(Fields<PotionsBuilding>& fields);
    std::string SaveKey() const override;

private:
    /// The bottles on its shelf, there for the look.
    std::vector<Ref<SceneObject>> potionBottles;
};
