#pragma once

#include "engine/scene/Component.h"
#include "game/types/Elements.h"

#include <vector>

class Label;
class NotificationTag;

/// One button of a tab strip, with a name, a badge and a lock. It can be clicked while it is neither chosen nor locked.
class TabsButton : public Component {
public:
    static void Describe(Fields<TabsButton>& fields);

    /// False while it is the chosen one.
    bool Interactable() const { return isInteractable; }
    void SetInteractable(bool value);
    /// False while it is locked.
    bool Available() const { return isAvailable; }
    void SetAvailable(bool value);
    const std::string& Name() const;
    void SetName(std::string name);

    void ShowNotification();
    void ShowReminder();
    void HideNotification();

    /// The element whose boss unlocks it.
    ElementType type{};
    Event<> Clicked;

private:
    void OnCreate() override;
    void OnFirstFrame() override { HideHint(); }
    void ShowHint();
    void HideHint();
    void UpdateButton();

    Ref<Label> nameText;
    Ref<NotificationTag> notificationTag;
    Ref<SceneObject> lockPanel;
    /// Shown while it is the chosen one.
    Ref<SceneObject> chosenState;
    Ref<SceneObject> infoPopUp;
    Ref<Label> infoPopUpText;

    bool isInteractable = true;
    bool isAvailable = true;
};

/// A strip of the tab buttons that are active below it when it is created. It chooses none by itself, and leaves the
/// switching of pages to its window.
class TabsWidget : public Component {
public:
    static void Describe(Fields<TabsWidget>& fields);

    /// Raises TabChanged even for the tab that is chosen already, and for a locked one.
    void ChooseTab(int index);

    const std::string& GetTabName(int index) const { return At(index).Name(); }
    /// Names the tab with the element's icon.
    void SetTabName(int index, ElementType elementType);
    void SetTabAvailability(int index, bool isAvailable) { At(index).SetAvailable(isAvailable); }

    void ShowTabNotification(int index) { At(index).ShowNotification(); }
    void ShowTabReminder(int index) { At(index).ShowReminder(); }
    void HideTabNotification(int index) { At(index).HideNotification(); }

    Event<int> TabChanged;

private:
    void OnCreate() override;
    TabsButton& At(int index) const { return *tabButtons.at(index); }

    std::vector<Ref<TabsButton>> tabButtons;
};
