#pragma once

#include "engine/base/Event.h"
#include "engine/scene/Component.h"

#include <memory>

class AEquipmentItem;
class Button;
class Graphic;
class Label;
class NotificationTag;

/// What every card of a glove or a ring does: it says which item it shows when it is tapped, carries the item's
/// badge, and is veiled while it is locked.
class AEquipmentCard : public Component {
public:
    enum class State { Default, Locked };

    static void Describe(Fields<AEquipmentCard>& fields);

    State CardState() const { return state; }
    void SetState(State value);
    /// Null before the first SetData with an item.
    const std::shared_ptr<AEquipmentItem>& Item() const { return item; }

    void ShowNotification();
    void HideNotification();

    /// Carries the item's id.
    Event<int> ClickedEvent;

protected:
    void OnCreate() override;

    Ref<Graphic> backgroundImage;
    Ref<Label> levelText;
    Ref<Button> button;
    Ref<SceneObject> lockPanel;
    Ref<NotificationTag> notificationTag;

    std::shared_ptr<AEquipmentItem> item;
    State state = State::Default;
};
