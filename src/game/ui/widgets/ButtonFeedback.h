#pragma once

#include "engine/audio/Audio.h"
#include "engine/scene/Actions.h"
#include "engine/scene/Component.h"
#include "engine/ui/Pointer.h"

class Tween;

/// Base of the components that make their object's scale jump and spring back.
class AClickScaler : public Component {
public:
    static void Describe(Fields<AClickScaler>& fields);

protected:
    Tween Punch();

private:
    float duration = 0.3f;
    float power = 0.2f;
};

/// What every button answers a click with: a sound, a punch and a tick of the motor.
class ButtonClickScaler : public AClickScaler {
public:
    static void Describe(Fields<ButtonClickScaler>& fields);

private:
    void OnCreate() override;

    Sound clickSound{"uigenericbutton", Output::Interface};
};

/// Punches a toggle when it is switched on.
class ToggleClickScaler : public AClickScaler {
public:
    static void Describe(Fields<ToggleClickScaler>& fields);

private:
    void OnCreate() override;
};

/// Reports a finger coming down on its object and leaving it, also while the button there is not interactable.
class HoldButton : public Component, public PointerHandler {
public:
    static void Describe(Fields<HoldButton>& fields);

    /// Raised after the actions that a file binds to `onHold` and `onRelease`.
    Event<> Held, Released;

private:
    void OnPointerDown(const PointerEvent&) override;
    void OnPointerUp(const PointerEvent&) override;

    Actions onHold, onRelease;
};
