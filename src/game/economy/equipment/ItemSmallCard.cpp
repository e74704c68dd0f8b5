/*
 * Fills the small card from a kept item or from bare values, both through the four-value SetData,
 * and switches its glare and its reminder badge.
 */
#include "game/economy/equipment/ItemSmallCard.h"

#include "engine/scene/Register.h"
#include "engine/ui/Graphics.h"
#include "game/core/tools/Formatting.h"
#include "game/economy/inventory/AEquipmentItem.h"
#include "game/economy/inventory/RarityColorData.h"
#include "game/ui/UIData.h"
#include "game/ui/effects/Decorations.h"
#include "game/ui/widgets/NotificationTag.h"

REGISTER_COMPONENT(ItemSmallCard) {
    fields.Base<AEquipmentCard>();
    fields.Required("iconImage", &ItemSmallCard::iconImage);
    fields.Required("elementText", &ItemSmallCard::elementText);
    fields.Required("glare", &ItemSmallCard::glare);
    fields.Optional("levelKey", &ItemSmallCard::levelKey);
}

void ItemSmallCard::SetData(std::shared_ptr<AEquipmentItem> shown) {
    // Keeping the item is what lets the card answer taps and lets a list find it by id.
    item = std::move(shown);
    SetData(item->Level(), item->elementType, item->korvathItemType, item->rarity);
}

// Leaves the held item alone, so a card that has only ever previewed holds none and raises no
// click.
void ItemSmallCard::SetData(int level, ElementType element, KorvathItemType type, ItemRarity rarity) {
    levelText->SetText(levelKey.Localized({{"level", level}}));
    elementText->SetText(Tools::SpriteTag(element));
    iconImage->SetSprite(UIData::Get()->GetItemIcon(type));
    backgroundImage->SetColor(RarityColorData::Get()->GetRarityColor(rarity));
}

void ItemSmallCard::ShowReminder() {
    notificationTag->ShowReminder();
}

void ItemSmallCard::ShowGlare() {
    glare->Object().SetActive(true);
}

void ItemSmallCard::HideGlare() {
    glare->Object().SetActive(false);
}
