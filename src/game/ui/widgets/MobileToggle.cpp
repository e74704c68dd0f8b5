/*
 * Flips a saved flag on each click of the object's Button and shows one of two objects to match.
 * Reads and writes both go through SavedState, and SetState then announces the result.
 */
#include "game/ui/widgets/MobileToggle.h"

#include "engine/scene/Register.h"
#include "engine/ui/controls/Button.h"

REGISTER_COMPONENT(MobileToggle) {
    fields.Required("switchedOnState", &MobileToggle::switchedOnState);
    fields.Required("switchedOffState", &MobileToggle::switchedOffState);
    fields.Required("guid", &MobileToggle::guid);
    fields.Optional("isSwitchedOnByDefault", &MobileToggle::isSwitchedOnByDefault);
    // The guid is part of the save key, so two toggles with the same one would share a state.
    fields.Rule([](const MobileToggle& self, const Checker& checker) { checker.Unique("toggle guid", self.guid); });
}

void MobileToggle::OnCreate() {
    Object().Require<Button>()->Clicked.Subscribe(this, [this] { SetState(!State()); });
    Announce();
}

// Built on first use, because the key needs the guid field and a caller may come before OnCreate.
SavedBool& MobileToggle::SavedState() {
    if (!state.IsCreated())
        state = SavedBool(ToggleSaveKey + guid, isSwitchedOnByDefault).Persistent();
    return state;
}

void MobileToggle::SetState(bool isOn) {
    SavedState().SetValue(isOn);
    Announce();
}

void MobileToggle::Announce() {
    switchedOnState->SetActive(State());
    switchedOffState->SetActive(!State());
    StateChanged.Raise(State());
}
