/*
 * Fills one reusable window with a message and a button action, which is held in a member from
 * Open until a click runs it.
 */
#include "game/ui/info/PopupWindow.h"

#include "engine/scene/Register.h"
#include "engine/ui/Graphics.h"
#include "engine/ui/controls/Button.h"

REGISTER_COMPONENT(PopupWindow) {
    fields.Base<AWindow>();
    fields.Required("nameText", &PopupWindow::nameText);
    fields.Required("descriptionText", &PopupWindow::descriptionText);
    fields.Required("buttonText", &PopupWindow::buttonText);
    fields.Required("button", &PopupWindow::button);
}

void PopupWindow::OnAwake() {
    AWindow::OnAwake();
    Service<PopupWindow>::Set(this);
    button->Clicked.Subscribe(this, &PopupWindow::OnClick);
}

void PopupWindow::Open(std::string name, std::string description, std::string buttonLabel, OwnedCallback onClick) {
    nameText->SetText(std::move(name));
    descriptionText->SetText(std::move(description));
    buttonText->SetText(std::move(buttonLabel));
    // Overwritten on each call, by the empty default too, so that a click cannot run the action of
    // an earlier message.
    callback = std::move(onClick);
    AWindow::Open();
}

void PopupWindow::OnClick() {
    // A copy, since it may replace itself through Open.
    const OwnedCallback action = callback;
    action();
    Close();
}
