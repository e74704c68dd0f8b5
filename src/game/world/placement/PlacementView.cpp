/*
 * Hides the joystick while a building is placed and restores it on closing. The cancel button and
 * OnClose both withdraw the ghost.
 */
#include "game/world/placement/PlacementView.h"

#include "engine/scene/Register.h"
#include "engine/ui/controls/Button.h"
#include "game/ui/windows/WindowsController.h"
#include "game/world/placement/PlacementManager.h"

REGISTER_COMPONENT(PlacementView) {
    fields.Base<AWindow>();
    fields.Required("cancelButton", &PlacementView::cancelButton);
}

void PlacementView::OnAwake() {
    Service<PlacementView>::Replace(this);
    AWindow::OnAwake();
    cancelButton->Clicked.Subscribe(this, [this] {
        // Null until Show has handed one over.
        if (manager)
            manager->Cancel();
        Close();
    });
}

void PlacementView::Show(Ref<RTSBuildingSystem::PlacementManager> placing) {
    manager = placing;
    WindowsController::Instance()->HideJoystick();
    Open();
}

void PlacementView::OnClose() {
    WindowsController::Instance()->ShowJoystick();
    // A ghost already placed or cancelled leaves nothing to withdraw here.
    if (manager && RTSBuildingSystem::PlacementManager::IsPlacing())
        manager->Cancel();
}
