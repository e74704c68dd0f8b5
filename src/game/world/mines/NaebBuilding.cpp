/*
 * A trigger entry ends in one of two ways: a shore kind swaps the hero's controller, and any other
 * kind hands this spot and its price to the build window.
 */
#include "game/world/mines/NaebBuilding.h"

#include "engine/scene/Register.h"
#include "game/hero/controllers/BoatPlayer.h"
#include "game/hero/controllers/MountPlayer.h"
#include "game/hero/controllers/PCM.h"
#include "game/world/mines/BuildWindow.h"

REGISTER_COMPONENT(NaebBuilding) {
    fields.Base<ABuilding>();
    fields.Required("vidNaeba", &NaebBuilding::vidNaeba);
    fields.Optional("isToBoat", &NaebBuilding::isToBoat);
    fields.Optional("unlockPrice", &NaebBuilding::unlockPrice);
}

bool NaebBuilding::IsShore(VidNaeba kind) {
    // The text of the enum name decides, so Ocean, Ocean2 and Ocean3 match, and renaming a value
    // changes how its spot behaves.
    return EnumName(kind).find("Ocean") != std::string::npos;
}

bool NaebBuilding::IsLibrary(VidNaeba kind) {
    return EnumName(kind).find("Library") != std::string::npos;
}

std::string NaebBuilding::SaveKey() const {
    // Ocean2 gives "OceanbuildingOcean2", so two spots of one kind share a key.
    return "Oceanbuilding" + std::string(EnumName(vidNaeba));
}

void NaebBuilding::OnTriggerAreaEntered() {
    ABuilding::OnTriggerAreaEntered();
    if (!IsShore(vidNaeba)) {
        BuildWindow::Instance()->Open(this, unlockPrice);
        return;
    }
    // A rider's horse would go on placing the hero on foot where it stands.
    if (const Ref<MountPlayer> mount = MountPlayer::Instance(); mount && mount->IsActive())
        mount->CallPlayer();
    if (isToBoat)
        PCM::Instance()->ChangeController<BoatPlayer>();
    else
        PCM::Instance()->ChangeController<Player>();
}
