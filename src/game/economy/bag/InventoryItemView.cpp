/*
 * Paints one item into a cell. SetData keeps the item and takes its look from EquipmentConfig and
 * its sign from AgesConfig, and ShowLevel writes the level, again after a change of language. The
 * badge is separate: SetData leaves it alone, and callers switch it with Notify and CancelNotify.
 */
#include "game/economy/bag/InventoryItemView.h"

#include "engine/scene/Register.h"
#include "engine/ui/Graphics.h"
#include "game/core/localization/LocalizationDataTable.h"
#include "game/core/localization/TMPLocalizeTextStyle.h"
#include "game/core/tools/ColorsHelper.h"
#include "game/economy/bag/EquipmentConfig.h"
#include "game/economy/bag/Item.h"
#include "game/progression/ages/AgesConfig.h"
#include "game/ui/widgets/NotificationTag.h"

REGISTER_COMPONENT(InventoryItemView) {
    fields.Required("frameImage", &InventoryItemView::frameImage);
    fields.Required("shadowImage", &InventoryItemView::shadowImage);
    fields.Required("bgImage", &InventoryItemView::bgImage);
    fields.Required("ageFrame", &InventoryItemView::ageFrame);
    fields.Required("iconImage", &InventoryItemView::iconImage);
    fields.Required("ageImage", &InventoryItemView::ageImage);
    fields.Required("levelText", &InventoryItemView::levelText);
    fields.Required("notificationTag", &InventoryItemView::notificationTag);
}

// The item must not be null and needs an entry in the equipment config, or GetObjectData throws.
// The view does not listen to the item, so a new level appears only with the next SetData.
void InventoryItemView::SetData(const std::shared_ptr<::Item>& shownItem) {
    item = shownItem;
    const EquipmentObjectData look = EquipmentConfig::Get()->GetObjectData(item->Type(), item->Age(), item->SetTag());
    const Color paleColor = ColorsHelper::GetLessSaturatedColor(look.color);
    frameImage->SetColor(paleColor);
    ageFrame->SetColor(paleColor);
    bgImage->SetColor(look.color);
    shadowImage->SetColor(look.color);

    ageImage->SetSprite(AgesConfig::Get()->GetAgeIcon(item->Age()));
    iconImage->SetSprite(look.icon);
    ShowLevel();
}

void InventoryItemView::OnCreate() {
    AFastScrollElement::OnCreate();
    // The level text is put together from numbers here, so it has to be built again in the new
    // language. A view that has not been given an item yet has nothing to write.
    LocalizationDataTable::LanguageChanged->Subscribe(this, [this] {
        if (item)
            ShowLevel();
    });
}

void InventoryItemView::ShowLevel() {
    // Levels count from 0, so level 0 with a maximum of 9 reads as 1 and 10.
    levelText->SetText(TMPLocalizeTextStyle::GetLocalizedString(
        "Item_Level", {{"level", item->Level() + 1}, {"max_level", item->MaxLevel() + 1}}));
}

void InventoryItemView::Notify() {
    notificationTag->ShowMain();
}

void InventoryItemView::CancelNotify() {
    notificationTag->Hide();
}
