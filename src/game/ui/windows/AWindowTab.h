#pragma once

#include "game/ui/windows/AWindow.h"

#include <vector>

class Label;
class TabsWidget;

/// One page of a window that has a tab strip. Its window calls the hooks and passes its badge on.
class AWindowTab : public Component {
public:
    static void Describe(Fields<AWindowTab>&) {}

    virtual void OnAwake() {}
    virtual void OnDispose() {}
    virtual void OnStart() {}
    virtual void OnUpdate() {}
    /// Overrides of these two call them.
    virtual void OnOpen() { isVisible = true; }
    virtual void OnClose() { isVisible = false; }

    bool IsVisible() const { return isVisible; }
    bool IsMainNotified() const { return isMainNotified; }
    bool IsReminderNotified() const { return isReminderNotified; }

    void RequestNotification() { SetBadge(true, false); }
    void RequestReminder() { SetBadge(false, true); }
    void CancelNotification() { SetBadge(false, false); }

    /// Raised by each of the three requests, even if nothing changed.
    Event<> NotificationStatusChanged;

private:
    void SetBadge(bool isMain, bool isReminder);

    bool isVisible = false;
    bool isMainNotified = false;
    bool isReminderNotified = false;
};

/// A window of pages, one for each button of its tab strip. It opens on the first, and shows the most urgent of their
/// badges on its menu button. Overrides of its hooks call them.
class ATabbedWindow : public AWindow {
public:
    static void Describe(Fields<ATabbedWindow>& fields);

protected:
    void OnAwake() override;
    void OnDispose() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnOpen() override;
    void OnClose() override;
    virtual void OnTabChanged(int index);

    Ref<TabsWidget> tabsWidget;
    std::vector<Ref<AWindowTab>> tabs;
    /// If set, it shows the name of the chosen tab.
    Ref<Label> titleText;

private:
    void UpdateBadges();
};
