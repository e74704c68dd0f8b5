#pragma once

#include "engine/base/Event.h"
#include "engine/scene/Component.h"

#include <memory>

class AEquipmentItem;
class Button;
class Graphic;
class Label;
class NotificationTag;

/// A glove's or a ring's card: its element and level in a frame of its rarity's colour, veiled while it is locked.
class EquipmentItemCard : public Component {
public:
    enum class State { Default, Locked };

    static void Describe(Fields<EquipmentItemCard>& fields);

    void SetData(std::shared_ptr<AEquipmentItem> shown);
    void SetState(State value);
    void ShowNotification();
    void HideNotification();

    State CardState() const { return state; }
    /// Null before the first SetData.
    const std::shared_ptr<AEquipmentItem>& Item() const { return item; }

    /// Carries the item's id.
    Event<int> ClickedEvent;

private:
    void OnCreate() override;

    Ref<Graphic> backgroundImage;
    Ref<Label> elementTypeText, levelText;
    /// Left as the card was made.
    Ref<Label> damageText;
    Ref<Button> button;
    Ref<NotificationTag> notificationTag;
    Ref<SceneObject> lockPanel;
    std::shared_ptr<AEquipmentItem> item;
    State state = State::Default;
};
