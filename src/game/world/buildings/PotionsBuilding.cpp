/*
 * Loads the shelf bottles beside the feature fields and builds the save key from the floor.
 */
#include "game/world/buildings/PotionsBuilding.h"

#include "engine/scene/Register.h"

REGISTER_COMPONENT(PotionsBuilding) {
    fields.Base<AFeatureBuilding>();
    fields.Optional("potionBottles", &PotionsBuilding::potionBottles);
}

std::string PotionsBuilding::SaveKey() const {
    return Keyed("potions", Floor());
}
