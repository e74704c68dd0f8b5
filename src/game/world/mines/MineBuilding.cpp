/*
 * Sends the mine building's opening to the shared mine window, set up for Gold.
 */
#include "game/world/mines/MineBuilding.h"

#include "engine/scene/Register.h"
#include "game/world/mines/MineWindow.h"

REGISTER_COMPONENT(MineBuilding) {
    fields.Base<AFeatureBuilding>();
}

void MineBuilding::OpenWindow() {
    window = MineWindow::Instance();
    MineWindow::Instance()->Open(Currency::Gold);
}
