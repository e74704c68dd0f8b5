#include "game/creatures/breeding/BreederBuilding.h"

#include "engine/scene/Register.h"

REGISTER_COMPONENT(BreederBuilding) {
    fields.Base<AFeatureBuilding>();
}

std::string BreederBuilding::SaveKey() const {
    return Keyed("breeder", Floor());
}
