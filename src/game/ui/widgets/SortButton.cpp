/*
 * Keeps one of three objects active to show the sort direction, and passes the clicks of the
 * object's Button on as its own event.
 */
#include "game/ui/widgets/SortButton.h"

#include "engine/scene/Register.h"
#include "engine/ui/controls/Button.h"

REGISTER_COMPONENT(SortButton) {
    fields.Required("defaultState", &SortButton::defaultState);
    fields.Required("forwardState", &SortButton::forwardState);
    fields.Required("backwardState", &SortButton::backwardState);
}

void SortButton::OnCreate() {
    // The owner may have set a state before creation, and the default must not replace it.
    if (!hasState)
        SetDefaultState();
    Object().Require<Button>()->Clicked.Subscribe(this, [this] { Clicked.Raise(); });
}

void SortButton::Show(Ref<SceneObject> state) {
    hasState = true;
    for (const Ref<SceneObject>& other : {defaultState, forwardState, backwardState})
        other->SetActive(other == state);
}
