#pragma once

#include "engine/animation/Tween.h"
#include "engine/base/Global.h"
#include "game/core/targets/TaskTarget.h"
#include "game/core/unlocks/AUnlockCondition.h"

class AWindow;
class Button;
class Graphic;
class Label;
class NotificationTag;

/// The menu button of one window, whose badge it shows. It is locked until its conditions are met; meanwhile holding it
/// says what is missing, and a badge waits for the unlocking. The name of its object is part of its save keys.
///
/// The location's chain teaches it: the first task that points at it opens it as that task comes up, and the first
/// whose reward flies to it opens it with that reward, whichever comes first. A locked one that no task teaches opens
/// with the location's building of its window. Locked, it shows itself only once what it waits for is near, so the
/// display offers what the location teaches, a step ahead. It is taught once: a button that has been open in one
/// location waits in the next for its own conditions alone.
class WindowOpenButton : public TaskTarget {
public:
    static constexpr const char* ButtonUnlockedSaveKey = "OpenButtonLockState";
    /// Outlasts a prestige, which locks the button again.
    static constexpr const char* ButtonTaughtSaveKey = "OpenButtonTaught";

    static void Describe(Fields<WindowOpenButton>& fields);

    /// The condition of the task in the location's chain that teaches a button, if one does. The chain lies in a later
    /// folder, which sets this before main.
    static inline std::shared_ptr<AUnlockCondition> (*TaughtBy)(const WindowOpenButton& button) = nullptr;

    /// Whether a locked button's text is up somewhere, over what lies above the buttons.
    static bool IsAnyLockTextShown();

    Ref<AWindow> TargetWindow() const { return targetWindow; }
    /// Whether it has conditions of its own, so that it is not open from the start.
    bool IsLockedByDesign() const { return !unlockConditions.empty(); }
    bool IsUnlocked() const { return isUnlocked.Value(); }
    /// Raised when any button unlocks.
    static inline Global<Event<Ref<WindowOpenButton>>> Unlocked;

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
    void RefreshShown();

    Ref<NotificationTag> notificationTag;
    Ref<Graphic> mainImage;
    Ref<SceneObject> lockObject, lockInfoPanel;
    Ref<Label> lockInfoText;
    UnlockConditions unlockConditions;
    /// A tap on the locked button shows its text for this long, as a short hold would.
    float lockTextSeconds = 2.5f;
    Tween lockTextTimer;

    /// The lock texts that have been up, since any of them may be again.
    static inline Global<std::vector<Ref<SceneObject>>> lockTexts;

    Ref<Button> button;
    SavedBool isUnlocked;
    SavedBool wasTaught;
    bool isReminderRequested = false;
    bool isNotifierRequested = false;
    bool isHiddenWhileLocked = false;
};

/// The menu button of the hero's inventory.
class InventoryMenuButton : public WindowOpenButton {
public:
    static void Describe(Fields<InventoryMenuButton>& fields);
};
