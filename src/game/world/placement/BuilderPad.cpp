/*
 * Entering the area opens the building window, except while a ghost is being placed, when the
 * window would get in the way; leaving the area closes it.
 */
#include "game/world/placement/BuilderPad.h"

#include "engine/scene/Register.h"
#include "game/world/TriggerArea.h"
#include "game/world/placement/BuildingWindow.h"
#include "game/world/placement/PlacementManager.h"

REGISTER_COMPONENT(BuilderPad) {
    fields.Required("area", &BuilderPad::area);
}

void BuilderPad::OnFirstFrame() {
    area->Entered.Subscribe(this, [] {
        if (!RTSBuildingSystem::PlacementManager::IsPlacing())
            BuildingWindow::Instance()->Open();
    });
    area->Exited.Subscribe(this, [] { BuildingWindow::Instance()->Close(); });
}
