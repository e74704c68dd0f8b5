#pragma once

#include "engine/animation/Tween.h"
#include "engine/scene/Component.h"

#include <vector>

class Canvas;
class CanvasGroup;
class WindowsBackground;

/// Base of every window: it fades in and out, switches its input and its dimmer, and asks its menu button for badges.
/// Any number may be open at once. See docs/windows.md.
///
/// The WindowsController calls the hooks. Overrides of OnAwake and OnDispose call the ones here.
class AWindow : public Component {
public:
    static constexpr float FadeDuration = 0.25f;

    static void Describe(Fields<AWindow>& fields);

    /// Each does nothing if the window is in that state already.
    void Open();
    void Close();

    /// Changes when a fade begins, not when it ends.
    bool IsVisible() const { return isVisible; }
    /// Open, with its fade and every motion of its opening over, so that a tap lands on the button it is aimed at.
    bool IsSettled() const;
    bool IsUpdating() const { return isUpdating; }
    /// Whether WindowsController::HideAllWindows leaves it open.
    virtual bool IsSparedByHideAll() const { return false; }

    void RequestNotification() { NotificationRequested.Raise(); }
    void RequestReminder() { ReminderRequested.Raise(); }
    void CancelNotification() { NotificationCanceled.Raise(); }

    Event<> Opened, Closed;
    Event<> NotificationRequested, ReminderRequested, NotificationCanceled;

protected:
    /// When the controller is created, which is after the window's children.
    virtual void OnAwake();
    virtual void OnDispose();
    /// Once everything in the location has been created.
    virtual void OnStart() {}
    /// Every frame while `isUpdating`, open or not.
    virtual void OnUpdate() {}
    virtual void OnOpen() {}
    virtual void OnClose() {}

    /// A motion of its opening, such as a slide into place: the window is not settled before it ends.
    void SettleAfter(Tween motion) { openingMotions.push_back(std::move(motion)); }

    bool isUpdating = false;

private:
    friend class WindowsController;

    void FindParts();
    void CloseSilently();
    void SetInput(bool isOn);

    /// These two default to those of the window's own object, and the dimmer to the one among its siblings.
    Ref<Canvas> canvas;
    Ref<CanvasGroup> canvasGroup;
    Ref<WindowsBackground> windowsBackground;
    std::vector<Tween> openingMotions;
    bool isVisible = true;
};
