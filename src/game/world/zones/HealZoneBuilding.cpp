/*
 * Keys the zone's save by its floor and, once the base class has done its own building, disables
 * the panel graphic.
 */
#include "game/world/zones/HealZoneBuilding.h"

#include "engine/scene/Register.h"
#include "engine/ui/Graphics.h"

REGISTER_COMPONENT(HealZoneBuilding) {
    fields.Base<AFeatureBuilding>();
    fields.Required("panel", &HealZoneBuilding::panel);
}

std::string HealZoneBuilding::SaveKey() const {
    return Keyed("HealZone", Floor());
}

void HealZoneBuilding::Build() {
    AFeatureBuilding::Build();
    panel->SetEnabled(false);
}
