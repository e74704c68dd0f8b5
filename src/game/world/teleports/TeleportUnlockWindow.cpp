/*
 * Passes a task to the one page that can show it. SetData tries each of the three pages in turn,
 * and the type of the task decides which stays active, so a page left from an earlier task is
 * switched off.
 */
#include "game/world/teleports/TeleportUnlockWindow.h"

#include "engine/scene/Register.h"
#include "game/world/teleports/TeleportUnlockWidgets.h"

namespace {

template <class Kind>
void ShowFor(ATeleportUnlockWidget& widget, Ref<ATeleportTask> task) {
    const bool isItsKind = dynamic_cast<const Kind*>(task.Get()) != nullptr;
    widget.Object().SetActive(isItsKind);
    if (!isItsKind)
        return;
    // The page needs its task before Refresh, which reads it at once. Pages of other kinds have
    // returned by now and keep their earlier task.
    widget.SetData(task);
    widget.Refresh();
}

} // namespace

REGISTER_COMPONENT(TeleportUnlockWindow) {
    fields.Base<AWindow>();
    fields.Required("inventoryTeleportUnlockWidget", &TeleportUnlockWindow::inventoryTeleportUnlockWidget);
    fields.Required("reaperTeleportUnlockWidget", &TeleportUnlockWindow::reaperTeleportUnlockWidget);
    fields.Required("goblinTeleportUnlockWidget", &TeleportUnlockWindow::goblinTeleportUnlockWidget);
}

void TeleportUnlockWindow::OnAwake() {
    AWindow::OnAwake();
    Service<TeleportUnlockWindow>::Replace(this);
}

void TeleportUnlockWindow::SetData(Ref<ATeleportTask> task) {
    if (!task)
        return;
    ShowFor<InventoryTeleportTask>(*inventoryTeleportUnlockWidget, task);
    ShowFor<PaySoulsTeleportTask>(*reaperTeleportUnlockWidget, task);
    ShowFor<PayGoldTeleportTask>(*goblinTeleportUnlockWidget, task);
}
