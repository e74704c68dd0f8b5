#pragma once

#include "engine/scene/SceneObject.h"

/// Calls the hooks of components at the right times. Only the scene classes and the Engine use it.
class Lifecycle {
public:
    /// Runs the creation, enable and disable hooks that a change of activity has made due.
    static void Refresh(Component& component);
    static void Refresh(SceneObject& subtree);

    static void RunFirstFrames();
    static void RunFixedSteps();
    static void RunFrames();
    static void RunLateFrames();

    static void TellTreeChanged(SceneObject& object, bool keptWorldPlace);
    static void TellPause(bool isPaused);
    static void TellFocus(bool hasFocus);
    static void TellQuit();

    static void DestroyLater(Component& component);
    static void DestroyLater(SceneObject& subtree);
    static void DestroyDoomed();
    /// Runs the disable and destroy hooks of a subtree that is about to be freed.
    static void Finish(SceneObject& subtree);
    /// The scene of the component whose hook runs now, if any. The hook may have ended it since.
    static const Scene* Calling();

private:
    static void Finish(Component& component);
    static void RunEach(void (Component::*hook)(), Component::Hook bit);
    /// Puts a component that runs again back among those whose hooks it overrides.
    static void Resume(Component& component);
    template <class Hook>
    static void Call(Component& component, Hook&& hook);
    template <class Hook>
    static void TellAll(Hook hook);
};
