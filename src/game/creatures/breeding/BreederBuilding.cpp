/*
 * Registers the breeder with its three crystals as optional fields, and derives its save key from
 * the floor it stands on.
 */
#include "game/creatures/breeding/BreederBuilding.h"

#include "engine/scene/Register.h"

REGISTER_COMPONENT(BreederBuilding) {
    fields.Base<AFeatureBuilding>();
    fields.Optional("polyhedronChild", &BreederBuilding::polyhedronChild);
    fields.Optional("polyhedronFParent", &BreederBuilding::polyhedronFParent);
    fields.Optional("polyhedronMParent", &BreederBuilding::polyhedronMParent);
}

std::string BreederBuilding::SaveKey() const {
    return Keyed("breeder", Floor());
}
