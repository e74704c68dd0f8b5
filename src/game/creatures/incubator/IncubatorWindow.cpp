/*
 * Locks or opens the altar page of the incubator window by the incubator's level. The level
 * arrives in two ways, by the tab's LevelChanged event and by a direct read at each opening, and
 * both end in the same handler, which compares it with the balance's unlock level.
 */
#include "game/creatures/incubator/IncubatorWindow.h"

#include "engine/scene/Register.h"
#include "engine/ui/Graphics.h"
#include "game/balance/hero/AltarBalance.h"
#include "game/core/tools/Formatting.h"
#include "game/creatures/incubator/IncubatorAltarTab.h"
#include "game/creatures/incubator/IncubatorTab.h"
#include "game/ui/widgets/TabsWidget.h"

namespace {

constexpr int altarTabIndex = 1;

} // namespace

REGISTER_COMPONENT(IncubatorWindow) {
    fields.Base<ATabbedWindow>();
    fields.Required("incubatorTab", &IncubatorWindow::incubatorTab);
    fields.Required("altarTab", &IncubatorWindow::altarTab);
}

void IncubatorWindow::OnAwake() {
    Service<IncubatorWindow>::Replace(this);
    ATabbedWindow::OnAwake();
    incubatorTab->LevelChanged.Subscribe(this, &IncubatorWindow::OnIncubatorLevelChanged);
}

void IncubatorWindow::OnOpen() {
    // Reads the level afresh before the base class opens, so the altar's availability does not
    // depend on an event having fired.
    OnIncubatorLevelChanged(incubatorTab->CurrentIncubatorLevel());
    ATabbedWindow::OnOpen();
}

void IncubatorWindow::OnTabChanged(int index) {
    ATabbedWindow::OnTabChanged(index);
    // Page 0 alone gets the sprite after its name, and a window without a title text skips this.
    if (titleText && index == 0)
        titleText->SetText(tabsWidget->GetTabName(index) + " " + Tools::SpriteTag("EternalContent1"));
}

void IncubatorWindow::OnIncubatorLevelChanged(int level) {
    tabsWidget->SetTabAvailability(altarTabIndex, level >= KorvathBalance::IncubatorAltarUnlockLevel());
}

REGISTER_COMPONENT(IncubatorMenuButton) {
    fields.Base<WindowOpenButton>();
}
