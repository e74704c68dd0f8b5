#include "game/creatures/merging/CombineItemsBuilding.h"

#include "engine/scene/Register.h"

REGISTER_COMPONENT(CombineItemsBuilding) {
    fields.Base<AFeatureBuilding>();
}

std::string CombineItemsBuilding::SaveKey() const {
    return Keyed("combine_items", Floor());
}
