/*
 * Opens the feature's window when the hero steps onto the pad of a built spot and closes it when
 * the hero steps off.
 */
#include "game/world/buildings/AFeatureBuilding.h"

#include "engine/scene/Register.h"
#include "game/ui/windows/AWindow.h"

void AFeatureBuilding::Describe(Fields<AFeatureBuilding>& fields) {
    fields.Base<ABuilding>();
    fields.Optional("window", &AFeatureBuilding::window);
    fields.Optional("activateWindowAfterBuild", &AFeatureBuilding::activateWindowAfterBuild);
}

void AFeatureBuilding::OnTriggerAreaEntered() {
    ABuilding::OnTriggerAreaEntered();
    if (IsBuilt())
        OpenWindow();
}

void AFeatureBuilding::OnTriggerAreaExited() {
    ABuilding::OnTriggerAreaExited();
    if (IsBuilt() && window)
        window->Close();
}

void AFeatureBuilding::Build() {
    ABuilding::Build();
    // The hero stepped onto the pad before the spot was built, so OnTriggerAreaEntered opened
    // nothing then.
    if (activateWindowAfterBuild)
        OpenWindowAfterBuild([this] { OpenWindow(); });
}

void AFeatureBuilding::OpenWindow() {
    if (window)
        window->Open();
}
