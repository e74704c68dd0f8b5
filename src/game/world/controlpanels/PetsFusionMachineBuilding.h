#pragma once

#include "engine/scene/Singleton.h"
#include "game/world/buildings/ABuilding.h"

class ControlPanelBuilding;
class ProgressBar;

/// The machine that gains a part for each finished control panel, and reveals the panels one after another.
/// It is never paid for: the last part unlocks and builds it.
class PetsFusionMachineBuilding : public ABuilding, public Singleton<PetsFusionMachineBuilding> {
public:
    static void Describe(Fields<PetsFusionMachineBuilding>& fields);

    std::string SaveKey() const override { return machineKey; }
    bool IsOnePerLocation() const override { return true; }
    bool IsAvailableToBuild() const override { return false; }
    bool IsAvailableToUnlock() const override { return false; }

    const std::vector<Ref<ControlPanelBuilding>>& ControlPanels() const { return controlPanels; }
    int CompletedPanels() const { return completedPanels.Value(); }
    /// Adds the next part, if one is missing.
    void CompletePanel();
    /// Read from the save, so also where no machine stands.
    static bool WasCompleted();
    /// The parts the machine holds, read from the save, so also where its island is not loaded.
    static int SavedCompletedPanels();

    /// Carries the new number of parts. Raised by whichever machine is loaded, so a listener outlives its island.
    static inline Global<Event<int>> PanelCompleted;

private:
    static constexpr const char* machineKey = "petfusionmachine";
    /// The prefab's parts, one for each panel.
    static constexpr int mostPanels = 3;

    void OnCreate() override;
    void OnFirstFrame() override;
    void OnPlayerApproached() override;
    void OnPlayerLeft() override;
    void OnTriggerAreaEntered() override;
    void OnTriggerAreaExited() override;

    int PanelCount() const { return static_cast<int>(controlPanels.size()); }
    void ShowProgress() const;

    /// One for each panel, in the same order.
    std::vector<Ref<SceneObject>> parts;
    Ref<SceneObject> fencing;
    Ref<SceneObject> descriptionPanel;
    Ref<ProgressBar> descriptionProgressBar;
    std::vector<Ref<ControlPanelBuilding>> controlPanels;

    SavedInt completedPanels;
};
