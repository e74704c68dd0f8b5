#include "game/creatures/merging/CombineElementiesBuilding.h"

#include "engine/scene/Register.h"
#include "game/ui/windows/AWindow.h"

REGISTER_COMPONENT(CombineElementiesBuilding) {
    // Its window goes by the name of what it works on.
    fields.Base<ABuilding>();
    fields.Optional("elementiesWindow", &CombineElementiesBuilding::window);
    fields.Optional("activateWindowAfterBuild", &CombineElementiesBuilding::activateWindowAfterBuild);
}

std::string CombineElementiesBuilding::SaveKey() const {
    return Keyed("combine_elementies", Floor());
}
