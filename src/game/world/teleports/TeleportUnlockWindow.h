#pragma once

#include "engine/scene/Singleton.h"
#include "game/ui/windows/AWindow.h"

class ATeleportTask;
class GoblinTeleportUnlockWidget;
class InventoryTeleportUnlockWidget;
class ReaperTeleportUnlockWidget;

/// Shows the build task of the teleport that the hero stands at, through the widget for its kind.
class TeleportUnlockWindow : public AWindow, public Singleton<TeleportUnlockWindow> {
public:
    static void Describe(Fields<TeleportUnlockWindow>& fields);

    /// Without a task it does nothing.
    void SetData(Ref<ATeleportTask> task);

private:
    void OnAwake() override;

    Ref<InventoryTeleportUnlockWidget> inventoryTeleportUnlockWidget;
    Ref<ReaperTeleportUnlockWidget> reaperTeleportUnlockWidget;
    Ref<GoblinTeleportUnlockWidget> goblinTeleportUnlockWidget;
};
