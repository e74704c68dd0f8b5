#pragma once

#include "engine/scene/Component.h"

class AWindow;

/// Closes a window: by default, the one it is in.
class WindowCloseButton : public Component {
public:
    static void Describe(Fields<WindowCloseButton>& fields);

protected:
    void OnCreate() override;
    virtual void OnClick();

    Ref<AWindow> targetWindow;
};

/// Opens a window, with no lock and no badge.
class SimpleWindowOpenButton : public Component {
public:
    static void Describe(Fields<SimpleWindowOpenButton>& fields);

    Ref<AWindow> TargetWindow() const { return targetWindow; }

protected:
    void OnCreate() override;
    virtual void OnClick();

    Ref<AWindow> targetWindow;
};

/// Hides an upgrade menu that is no AWindow. A button binds its action.
class UpgradeMenuExitButton : public Component {
public:
    static void Describe(Fields<UpgradeMenuExitButton>& fields);

    void CloseUpgradeMenu();

private:
    Ref<SceneObject> upgradeMenu;
};
