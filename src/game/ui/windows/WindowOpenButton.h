#pragma once

#include "game/core/targets/TaskTarget.h"
#include "game/core/unlocks/AUnlockCondition.h"

class AWindow;
class Button;
class Graphic;
class Label;
class NotificationTag;

/// The menu button of one window, whose badge it shows. It is locked until its conditions are met; meanwhile holding it
/// says what is missing, and a badge waits for the unlocking. The name of its object is part of its save keys.
class WindowOpenButton : public TaskTarget {
public:
    static constexpr const char* ButtonUnlockedSaveKey = "OpenButtonLockState";

    static void Describe(Fields<WindowOpenButton>& fields);

    Ref<AWindow> TargetWindow() const { return targetWindow; }

    void ShowMainTag();
    void ShowReminderTag();
    /// A request that waits for the unlocking goes on waiting.
    void HideTag();

protected:
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnDestroy() override;
    virtual void OnClick();

    Ref<AWindow> targetWindow;

private:
    void OnHold();
    void OnRelease();
    void OnUnlockCompleted();
    void RefreshLockText();
    void ShowLock();

    Ref<NotificationTag> notificationTag;
    Ref<Graphic> mainImage;
    Ref<SceneObject> lockObject, lockInfoPanel;
    Ref<Label> lockInfoText;
    UnlockConditions unlockConditions;

    Ref<Button> button;
    SavedBool isUnlocked;
    bool isReminderRequested = false;
    bool isNotifierRequested = false;
};

/// The menu button of the hero's inventory.
class InventoryMenuButton : public WindowOpenButton {
public:
    static void Describe(Fields<InventoryMenuButton>& fields);
};
