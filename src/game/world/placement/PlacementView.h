#pragma once

#include "engine/scene/Singleton.h"
#include "game/ui/windows/AWindow.h"

class Button;

namespace RTSBuildingSystem {
class PlacementManager;
}

/// What the screen shows while a building is being placed: a hint, and a button that gives up.
class PlacementView : public AWindow, public Singleton<PlacementView> {
public:
    static void Describe(Fields<PlacementView>& fields);

    void Show(Ref<RTSBuildingSystem::PlacementManager> placing);

private:
    void OnAwake() override;
    void OnClose() override;

    Ref<Button> cancelButton;
    Ref<RTSBuildingSystem::PlacementManager> manager;
};
