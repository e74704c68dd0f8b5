/*
 * Building the machine first opens the elementies drop, unless it is open already, and then the
 * window if activateWindowAfterBuild is set.
 */
#include "game/creatures/merging/MergeElementiesBuilding.h"

#include "engine/scene/Register.h"
#include "game/economy/loot/DropManager.h"
#include "game/ui/windows/AWindow.h"

REGISTER_COMPONENT(MergeElementiesBuilding) {
    DescribeWindowNamed(fields, "elementiesWindow");
}

std::string MergeElementiesBuilding::SaveKey() const {
    return Keyed("merge_elementies", Floor());
}

void MergeElementiesBuilding::Build() {
    ABuilding::Build();
    // Without a DropManager instance this step is skipped and the building still goes up.
    if (const Ref<DropManager> drops = DropManager::Instance(); drops && !drops->IsElementiesDropOpen())
        drops->OpenDrop(DropType::Elementies);
    if (activateWindowAfterBuild)
        OpenWindowAfterBuild([this] { OpenWindow(); });
}
