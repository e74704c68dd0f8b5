/*
 * Registers the crystal on top of the base building's fields and keys the save by the building's
 * floor.
 */
#include "game/creatures/incubator/IncubatorBuilding.h"

#include "engine/render/ModelRenderer.h"
#include "engine/scene/Register.h"

REGISTER_COMPONENT(IncubatorBuilding) {
    fields.Base<AFeatureBuilding>();
    fields.Optional("polyhedron", &IncubatorBuilding::polyhedron);
}

std::string IncubatorBuilding::SaveKey() const {
    return Keyed("incubator", Floor());
}
