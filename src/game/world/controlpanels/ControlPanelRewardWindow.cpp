/*
 * Shows reward descriptions above a single button that runs the caller's callback and closes the
 * window. SetData only fills it; callers open it themselves afterwards.
 */
#include "game/world/controlpanels/ControlPanelRewardWindow.h"

#include "engine/scene/Register.h"
#include "engine/ui/Graphics.h"
#include "engine/ui/controls/Button.h"
#include "game/ui/widgets/TextBulletsPanel.h"

REGISTER_COMPONENT(ControlPanelRewardWindow) {
    fields.Base<AWindow>();
    fields.Required("windowLayoutRoot", &ControlPanelRewardWindow::windowLayoutRoot);
    fields.Required("bulletsPanel", &ControlPanelRewardWindow::bulletsPanel);
    fields.Required("buttonText", &ControlPanelRewardWindow::buttonText);
    fields.Required("button", &ControlPanelRewardWindow::button);
}

void ControlPanelRewardWindow::OnAwake() {
    Service<ControlPanelRewardWindow>::Replace(this);
    AWindow::OnAwake();
    button->Clicked.Subscribe(this, &ControlPanelRewardWindow::OnClick);
}

void ControlPanelRewardWindow::SetData(const std::vector<std::string>& rewardsDescriptions, std::string caption,
                                       OwnedCallback onClick) {
    bulletsPanel->SetupBullets(rewardsDescriptions);
    buttonText->SetText(std::move(caption));
    // Comes after both texts, since their size decides the layout.
    windowLayoutRoot->RebuildLayout();
    callback = std::move(onClick);
}

void ControlPanelRewardWindow::OnClick() {
    // Taken out of the member before it runs, so it cannot run twice, and a callback that calls
    // SetData would not have its new one wiped.
    std::exchange(callback, {})();
    Close();
}
