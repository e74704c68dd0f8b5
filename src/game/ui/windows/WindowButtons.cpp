/*
 * Turns a click on the Button of the same object into opening or closing a target window, and
 * offers a bindable action that hides a menu which is a plain scene object.
 */
#include "game/ui/windows/WindowButtons.h"

#include "engine/scene/Register.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/controls/Button.h"
#include "game/ui/windows/AWindow.h"

REGISTER_COMPONENT(WindowCloseButton) {
    fields.Optional("targetWindow", &WindowCloseButton::targetWindow);
}

void WindowCloseButton::OnCreate() {
    // A target set in the fields wins over the search through the parents.
    if (!targetWindow)
        targetWindow = Object().GetInParents<AWindow>();
    Object().Require<Button>()->Clicked.Subscribe(this, &WindowCloseButton::OnClick);
}

void WindowCloseButton::OnClick() {
    targetWindow->Close();
}

REGISTER_COMPONENT(SimpleWindowOpenButton) {
    fields.Required("targetWindow", &SimpleWindowOpenButton::targetWindow);
}

void SimpleWindowOpenButton::OnCreate() {
    Object().Require<Button>()->Clicked.Subscribe(this, &SimpleWindowOpenButton::OnClick);
}

void SimpleWindowOpenButton::OnClick() {
    targetWindow->Open();
}

REGISTER_COMPONENT(UpgradeMenuExitButton) {
    fields.Required("upgradeMenu", &UpgradeMenuExitButton::upgradeMenu);
    fields.Action("CloseUpgradeMenu", &UpgradeMenuExitButton::CloseUpgradeMenu);
}

void UpgradeMenuExitButton::CloseUpgradeMenu() {
    // The alpha stays at 0 afterwards, so whatever shows the menu again has to raise it as well as
    // activate the object.
    upgradeMenu->Require<CanvasGroup>()->SetAlpha(0);
    upgradeMenu->SetActive(false);
}
