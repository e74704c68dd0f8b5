#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Singleton.h"

#include <vector>

class AWindow;

/// Calls the hooks of a location's windows, and hides the head-up display while any of them is open.
/// It is created after them and after their menu buttons.
class WindowsController : public Component, public Singleton<WindowsController> {
public:
    static void Describe(Fields<WindowsController>& fields);

    /// Every window below `windowsRoot`, in file order.
    const std::vector<Ref<AWindow>>& Windows() const { return windows; }
    bool IsAnyWindowOpened() const;
    /// The open windows, the one drawn in front first: of a later layer, or opened later in its own.
    std::vector<Ref<AWindow>> OpenWindowsFrontFirst() const;
    /// Closes all but those that ask to be spared.
    void HideAllWindows();

    bool IsHudHidden() const { return isHudHidden; }
    void HideAllHUDObjects();
    /// Does nothing while a window is open.
    void ShowAllHUDObjects();

    void ShowJoystick();
    void HideJoystick();

private:
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnFrame() override;
    void OnDestroy() override;
    void SetHudHidden(bool isHidden);
    /// Fades the ribbon and close button of each framed window that another window covers.
    void CoverFramesBehind();
    /// One faulty window is logged at its path, and the others still get their hook.
    static void CallHook(const Ref<AWindow>& window, void (AWindow::*hook)());

    Ref<SceneObject> windowsRoot;
    std::vector<Ref<SceneObject>> hudObjects;
    Ref<SceneObject> joystickCanvas;

    std::vector<Ref<AWindow>> windows;
    bool isHudHidden = false;
};

/// The dimmer behind the windows that share it: a button that shows while any of them is open, and closes them all.
class WindowsBackground : public Component {
public:
    static void Describe(Fields<WindowsBackground>& fields);

    void Show();
    void Hide();

    Event<> Clicked;

private:
    void OnCreate() override;

    int windowsCounter = 0;
};
