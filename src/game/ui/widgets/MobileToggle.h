#pragma once

#include "engine/scene/Component.h"
#include "game/core/saves/SavedVar.h"

/// A button that is an on/off switch. Its state is saved under its guid and outlasts a prestige.
class MobileToggle : public Component {
public:
    static constexpr const char* ToggleSaveKey = "SavedToggleState";

    static void Describe(Fields<MobileToggle>& fields);

    /// Both work before the toggle has been created.
    bool State() { return SavedState().Value(); }
    void SetState(bool isOn);

    /// Raised at creation and by every SetState.
    Event<bool> StateChanged;

private:
    void OnCreate() override;
    SavedBool& SavedState();
    void Announce();

    Ref<SceneObject> switchedOnState, switchedOffState;
    bool isSwitchedOnByDefault = false;
    std::string guid;
    SavedBool state;
};
