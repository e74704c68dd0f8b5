#include "game/creatures/merging/MergeElementiesBuilding.h"

#include "engine/scene/Register.h"
#include "game/economy/loot/DropManager.h"
#include "game/ui/windows/AWindow.h"

REGISTER_COMPONENT(MergeElementiesBuilding) {
    // Its window goes by the name of what it works on.
    fields.Base<ABuilding>();
    fields.Optional("elementiesWindow", &MergeElementiesBuilding::window);
    fields.Optional("activateWindowAfterBuild", &MergeElementiesBuilding::activateWindowAfterBuild);
}

std::string MergeElementiesBuilding::SaveKey() const {
    return Keyed("merge_elementies", Floor());
}

void MergeElementiesBuilding::Build() {
    ABuilding::Build();
    if (const Ref<DropManager> drops = DropManager::Instance(); drops && !drops->IsElementiesDropOpen())
        drops->OpenDrop(DropType::Elementies);
    if (activateWindowAfterBuild)
        OpenWindowAfterBuild([this] { OpenWindow(); });
}
