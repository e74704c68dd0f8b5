#include "game/creatures/merging/CombineElementiesBuilding.h"

#include "engine/scene/Register.h"

REGISTER_COMPONENT(CombineElementiesBuilding) {
    fields.Base<AFeatureBuilding>();
}

std::string CombineElementiesBuilding::SaveKey() const {
    return Keyed("combine_elementies", Floor());
}
