/*
 * Turns pointer events into state for buttons and toggles and lets that state tint and shift what
 * is drawn. Both kinds of control ask IsUsable before they react to a click, so their own switch,
 * the active state and the canvas groups above all count. Authored actions run first and code
 * subscribers hear of it afterwards.
 */
#include "engine/ui/controls/Button.h"

#include "engine/scene/Register.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphics.h"

void Control::Describe(Fields<Control>& fields) {
    fields.Optional("interactable", &Control::interactable);
    fields.Optional("pressedTint", &Control::pressedTint);
    fields.Optional("disabledTint", &Control::disabledTint);
    fields.Optional("pressDepth", &Control::pressDepth);
}

void Control::SetInteractable(bool value) {
    if (std::exchange(interactable, value) != value)
        InteractableChanged.Raise(value);
}

bool Control::IsUsable() const {
    return interactable && IsActiveAndEnabled() && CanvasGroup::AllowsInteraction(Object());
}

void Control::Affect(Inherited& inherited) const {
    // Being disabled wins over being pressed, so a control switched off under the finger dims and
    // rises again at once.
    if (!interactable) {
        inherited.tint = inherited.tint * disabledTint;
    } else if (isPressed) {
        inherited.tint = inherited.tint * pressedTint;
        inherited.nudge.y -= pressDepth;
    }
}

REGISTER_COMPONENT(Button) {
    fields.Base<Control>();
    fields.Optional("onClick", &Button::onClick);
    fields.Optional("target", &Button::target);
}

Ref<Graphic> Button::TargetGraphic() const {
    return target ? target : Object().Get<Graphic>();
}

void Button::OnPointerClick(const PointerEvent&) {
    if (!IsUsable())
        return;
    onClick.Invoke();
    Clicked.Raise();
}

REGISTER_COMPONENT(Toggle) {
    fields.Base<Control>();
    fields.Optional("isOn", &Toggle::isOn);
    fields.Optional("onState", &Toggle::onState);
    fields.Optional("offState", &Toggle::offState);
    fields.Optional("group", &Toggle::group);
    fields.Optional("onSwitchedOn", &Toggle::onSwitchedOn);
    fields.Optional("onSwitchedOff", &Toggle::onSwitchedOff);
}

void Toggle::OnCreate() {
    ShowState();
}

void Toggle::OnPointerClick(const PointerEvent&) {
    // In a group a click can only switch on, so clicking the toggle that is already on changes
    // nothing.
    if (IsUsable())
        SetOn(group || !isOn);
}

void Toggle::SetOn(bool value) {
    // The new state is stored before others are told, so their handlers already see this toggle as
    // on. The nested SetOn(false) skips the group loop, which ends the recursion after one level.
    if (std::exchange(isOn, value) == value)
        return;
    if (value && group)
        for (const Ref<Toggle>& other : group->GetAllInChildren<Toggle>(Search::IncludeInactive))
            if (other != this && other->group == group)
                other->SetOn(false);
    ShowState();
    (value ? onSwitchedOn : onSwitchedOff).Invoke();
    ValueChanged.Raise(value);
}

void Toggle::ShowState() {
    if (onState)
        onState->SetActive(isOn);
    if (offState)
        offState->SetActive(!isOn);
}
