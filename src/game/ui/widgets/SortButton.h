#pragma once

#include "engine/scene/Component.h"

/// A button that shows which way a list is sorted. A click changes nothing by itself; its owner sets the state.
class SortButton : public Component {
public:
    static void Describe(Fields<SortButton>& fields);

    void SetDefaultState() { Show(defaultState); }
    void SetForwardState() { Show(forwardState); }
    void SetBackwardState() { Show(backwardState); }

    Event<> Clicked;

private:
    void OnCreate() override;
    void Show(Ref<SceneObject> state);

    Ref<SceneObject> defaultState, forwardState, backwardState;
    bool hasState = false;
};
