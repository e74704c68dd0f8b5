/*
 * Colours a button by two switches, the affordable flag kept here and the interactable flag kept
 * by the Button. A change of either ends in ShowLook, which works the colour out anew from both.
 */
#include "game/ui/widgets/WasteButton.h"

#include "engine/scene/Register.h"
#include "engine/ui/Graphics.h"
#include "engine/ui/controls/Button.h"

REGISTER_COMPONENT(WasteButton) {
    fields.Optional("isActive", &WasteButton::isActive);
    fields.Required("defaultColor", &WasteButton::defaultColor);
    fields.Required("disabledColor", &WasteButton::disabledColor);
    fields.Optional("targetImage", &WasteButton::targetImage);
}

void WasteButton::OnCreate() {
    // Also catches changes made directly on the Button, and it is why SetInteractable does not
    // repaint by itself.
    GetButton().InteractableChanged.Subscribe(this, [this](bool) { ShowLook(); });
    ShowLook();
}

Button& WasteButton::GetButton() const {
    return *Object().Require<Button>();
}

Event<>& WasteButton::OnClick() const {
    return GetButton().Clicked;
}

bool WasteButton::IsInteractable() const {
    return GetButton().IsInteractable();
}

void WasteButton::SetInteractable(bool isInteractable) {
    GetButton().SetInteractable(isInteractable);
}

void WasteButton::SetState(bool isAffordable) {
    isActive = isAffordable;
    ShowLook();
}

void WasteButton::ShowLook() {
    const Ref<Graphic> look = targetImage ? targetImage : GetButton().TargetGraphic();
    // The default colour needs both switches on; SetState alone never blocks clicks.
    look->SetColor(isActive && GetButton().IsInteractable() ? defaultColor : disabledColor);
}
