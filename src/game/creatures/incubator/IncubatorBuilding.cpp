#include "game/creatures/incubator/IncubatorBuilding.h"

#include "engine/scene/Register.h"

REGISTER_COMPONENT(IncubatorBuilding) {
    fields.Base<AFeatureBuilding>();
}

std::string IncubatorBuilding::SaveKey() const {
    return Keyed("incubator", Floor());
}
