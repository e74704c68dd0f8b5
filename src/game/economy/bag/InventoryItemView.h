#pragma once

#include "game/ui/widgets/FastScrollView.h"

class Graphic;
class Image;
class Item;
class Label;
class NotificationTag;

/// Draws an item of the bag wherever one is shown: its icon and level, in the colour and with the sign of its age.
class InventoryItemView : public AFastScrollElement<std::shared_ptr<Item>> {
public:
    static void Describe(Fields<InventoryItemView>& fields);

    const std::shared_ptr<::Item>& Item() const { return item; }
    void SetData(const std::shared_ptr<::Item>& shownItem) override;

    /// These switch its badge.
    void Notify();
    void CancelNotify();

private:
    void OnCreate() override;
    void ShowLevel();

    Ref<Graphic> frameImage, shadowImage, bgImage, ageFrame;
    Ref<Image> iconImage, ageImage;
    Ref<Label> levelText;
    Ref<NotificationTag> notificationTag;
    std::shared_ptr<::Item> item;
};
