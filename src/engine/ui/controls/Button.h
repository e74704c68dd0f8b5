#pragma once

#include "engine/scene/Actions.h"
#include "engine/ui/Pointer.h"
#include "engine/ui/Widget.h"

class Graphic;

/// Base of what the player operates. It sinks and darkens under the finger, and dims while it is not interactable.
/// A control that is not interactable still stops taps, and the other handlers on its object still hear them.
class Control : public Widget, public PointerHandler {
public:
    static void Describe(Fields<Control>& fields);

    /// Its own switch.
    bool IsInteractable() const { return interactable; }
    /// Raises InteractableChanged if it changes.
    void SetInteractable(bool value);
    /// Whether it would react now, which the canvas groups above it have a say in.
    bool IsUsable() const;
    bool IsPressed() const { return isPressed; }

    Event<bool> InteractableChanged;

protected:
    void OnPointerDown(const PointerEvent&) override { isPressed = IsUsable(); }
    void OnPointerUp(const PointerEvent&) override { isPressed = false; }
    void Affect(Inherited& inherited) const override;

    Color pressedTint{0.88f, 0.88f, 0.88f};
    float pressDepth = 5;

private:
    Color disabledTint{0.72f, 0.72f, 0.72f};
    bool interactable = true;
    bool isPressed = false;
};

/// A control that is clicked.
class Button : public Control {
public:
    static void Describe(Fields<Button>& fields);

    /// The picture that stands for the button: the authored one, or else that of its own object.
    Ref<Graphic> TargetGraphic() const;

    Event<> Clicked;

private:
    void OnPointerClick(const PointerEvent&) override;

    Actions onClick;
    Ref<Graphic> target;
};

/// A control that a click switches on and off. Of the toggles under one `group` object, only one is on.
class Toggle : public Control {
public:
    static void Describe(Fields<Toggle>& fields);

    bool IsOn() const { return isOn; }
    /// Raises ValueChanged if it changes.
    void SetOn(bool value);

    Event<bool> ValueChanged;

private:
    void OnCreate() override;
    void OnPointerClick(const PointerEvent&) override;
    void ShowState();

    bool isOn = false;
    Ref<SceneObject> onState, offState, group;
    Actions onSwitchedOn, onSwitchedOff;
};
