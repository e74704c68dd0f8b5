/*
 * Keeps a saved count of finished control panels and makes the scene agree with it. That count
 * decides which parts stand, which panels are revealed, whether the fence is up and how full the
 * progress bar is. OnCreate loads it, OnFirstFrame catches it up with the panels that are already
 * finished, and CompletePanel moves it on by one. At the last panel the machine unlocks and builds
 * itself, and from then on stepping into its trigger area opens the pets window at the fusion tab.
 */
#include "game/world/controlpanels/PetsFusionMachineBuilding.h"

#include "engine/effects/ParticleEffect.h"
#include "engine/scene/Register.h"
#include "game/creatures/pets/PetsWindow.h"
#include "game/ui/widgets/FloatingLabel.h"
#include "game/ui/widgets/ProgressBar.h"
#include "game/world/controlpanels/ControlPanelBuilding.h"

REGISTER_COMPONENT(PetsFusionMachineBuilding) {
    fields.Base<ABuilding>();
    fields.Required("parts", &PetsFusionMachineBuilding::parts);
    fields.Required("fencing", &PetsFusionMachineBuilding::fencing);
    fields.Required("descriptionPanel", &PetsFusionMachineBuilding::descriptionPanel);
    fields.Required("descriptionProgressBar", &PetsFusionMachineBuilding::descriptionProgressBar);
    fields.Required("controlPanels", &PetsFusionMachineBuilding::controlPanels);
    fields.Rule([](const PetsFusionMachineBuilding& self, const Checker& checker) {
        // ShowProgress walks both lists with one index, so a panel without a part would make
        // parts.at throw.
        if (checker.IsInScene() && self.parts.size() != self.controlPanels.size())
            checker.Fault("the fusion machine needs one part for each control panel");
        // SavedCompletedPanels accepts counts only up to mostPanels, so a longer list could save a
        // count that it takes as out of range.
        if (self.PanelCount() > mostPanels)
            checker.Fault(fmt::format("the fusion machine has more than {} control panels", mostPanels));
    });
}

void PetsFusionMachineBuilding::OnCreate() {
    Service<PetsFusionMachineBuilding>::Replace(this);
    ABuilding::OnCreate();
    completedPanels = SavedInt(SaveKey() + "completedpanels", 0, Within(0, PanelCount())).Persistent();
}

void PetsFusionMachineBuilding::OnFirstFrame() {
    ABuilding::OnFirstFrame();
    FloatingLabel::Hide(*descriptionPanel);
    ShowProgress();
    // The game may have closed between the finish of a panel and the arrival of its part.
    const auto finished = std::ranges::count_if(controlPanels, &ControlPanelBuilding::IsFinished);
    // With two panels finished and a saved count of 1, this runs once. It ends because finished
    // cannot exceed PanelCount, the point where CompletePanel stops adding.
    while (CompletedPanels() < finished)
        CompletePanel();
}

void PetsFusionMachineBuilding::CompletePanel() {
    if (CompletedPanels() == PanelCount())
        return;
    completedPanels.Add(1);
    ShowProgress();
    // A machine finished in an earlier location, with fewer panels, stands built already.
    if (CompletedPanels() == PanelCount() && !IsBuilt()) {
        Unlock();
        Build();
        FloatingLabel::Hide(*descriptionPanel);
    }
    buildFx->Play();
    PanelCompleted->Raise(CompletedPanels());
}

int PetsFusionMachineBuilding::SavedCompletedPanels() {
    // The key must stay the same as the one OnCreate builds from SaveKey. A static call has no
    // panel list, so mostPanels is the upper bound here.
    return SavedInt::Peek(std::string(machineKey) + "completedpanels", 0, Within(0, mostPanels));
}

bool PetsFusionMachineBuilding::WasCompleted() {
    // What the built state of the machine's spot writes.
    return SavedBool::Peek(std::string(BuildingSaveKey) + machineKey);
}

void PetsFusionMachineBuilding::ShowProgress() const {
    for (int i = 0; i < PanelCount(); ++i) {
        // With three panels and a count of 1, part 0 stands while panels 0 and 1 are visible: the
        // finished one and the next to do.
        parts.at(i)->SetActive(i < CompletedPanels());
        controlPanels[i]->Object().SetActive(i <= CompletedPanels());
    }
    fencing->SetActive(CompletedPanels() < PanelCount());
    descriptionProgressBar->SetData(CompletedPanels(), PanelCount(), false);
}

void PetsFusionMachineBuilding::OnPlayerApproached() {
    ABuilding::OnPlayerApproached();
    if (!IsBuilt())
        FloatingLabel::Grow(*descriptionPanel);
}

void PetsFusionMachineBuilding::OnPlayerLeft() {
    ABuilding::OnPlayerLeft();
    FloatingLabel::Shrink(*descriptionPanel);
}

void PetsFusionMachineBuilding::OnTriggerAreaEntered() {
    ABuilding::OnTriggerAreaEntered();
    const Ref<PetsWindow> window = PetsWindow::Instance();
    if (!IsBuilt() || !window)
        return;
    window->SetOpeningTab(PetsWindow::fusionTab);
    window->Open();
}

void PetsFusionMachineBuilding::OnTriggerAreaExited() {
    ABuilding::OnTriggerAreaExited();
    if (const Ref<PetsWindow> window = PetsWindow::Instance(); IsBuilt() && window)
        window->Close();
}
