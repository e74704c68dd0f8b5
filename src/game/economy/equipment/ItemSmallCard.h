#pragma once

#include "engine/scene/Component.h"
#include "game/types/Elements.h"
#include "game/types/Items.h"

#include <memory>
#include <string>

class AEquipmentItem;
class Button;
class Glare;
class Graphic;
class Image;
class Label;
class NotificationTag;

/// The small card of a glove or a ring: its icon on the colour of its rarity, its level and its element.
class ItemSmallCard : public Component {
public:
    enum class State { Default, Locked };

    static void Describe(Fields<ItemSmallCard>& fields);

    void SetData(std::shared_ptr<AEquipmentItem> shown);
    /// A preview of one that does not exist yet.
    void SetData(int level, ElementType element, KorvathItemType type, ItemRarity rarity);

    State CardState() const { return state; }
    void SetState(State value);
    /// Null before the first SetData with an item.
    const std::shared_ptr<AEquipmentItem>& Item() const { return item; }

    void ShowNotification();
    void ShowReminder();
    void HideNotification();
    void ShowGlare();
    void HideGlare();

    /// Carries the item's id.
    Event<int> ClickedEvent;

private:
    void OnCreate() override;

    Ref<Graphic> backgroundImage;
    Ref<Image> iconImage;
    Ref<Label> levelText, elementText;
    Ref<Button> button;
    Ref<SceneObject> lockPanel;
    Ref<NotificationTag> notificationTag;
    Ref<Glare> glare;
    /// After the level: the workbenches' slots write it in capitals.
    std::string levelSuffix = " lvl";

    std::shared_ptr<AEquipmentItem> item;
    State state = State::Default;
};
