/*
 * Fills the card from an item: the rarity picks the background colour, the element becomes a
 * sprite tag and the level goes into a localized text.
 */
#include "game/economy/equipment/EquipmentItemCard.h"

#include "engine/scene/Register.h"
#include "engine/ui/Graphics.h"
#include "game/core/localization/TMPLocalizeTextStyle.h"
#include "game/core/tools/Formatting.h"
#include "game/economy/inventory/AEquipmentItem.h"
#include "game/economy/inventory/RarityColorData.h"

REGISTER_COMPONENT(EquipmentItemCard) {
    fields.Base<AEquipmentCard>();
    fields.Required("elementTypeText", &EquipmentItemCard::elementTypeText);
    fields.Optional("damageText", &EquipmentItemCard::damageText);
}

// Reads the item once, so a later change of level shows only after another call.
void EquipmentItemCard::SetData(std::shared_ptr<AEquipmentItem> shown) {
    item = std::move(shown);
    backgroundImage->SetColor(RarityColorData::Get()->GetRarityColor(item->rarity));
    elementTypeText->SetText(Tools::SpriteTag(item->elementType));
    levelText->SetText(TMPLocalizeTextStyle::GetLocalizedString("CardLevel", {{"level", item->Level()}}));
}
