#include "game/economy/equipment/EquipmentItemCard.h"

#include "engine/scene/Register.h"
#include "engine/ui/Graphics.h"
#include "engine/ui/controls/Button.h"
#include "game/core/tools/Formatting.h"
#include "game/economy/inventory/AEquipmentItem.h"
#include "game/economy/inventory/RarityColorData.h"
#include "game/ui/widgets/NotificationTag.h"

REGISTER_COMPONENT(EquipmentItemCard) {
    fields.Required("backgroundImage", &EquipmentItemCard::backgroundImage);
    fields.Required("elementTypeText", &EquipmentItemCard::elementTypeText);
    fields.Required("levelText", &EquipmentItemCard::levelText);
    fields.Optional("damageText", &EquipmentItemCard::damageText);
    fields.Required("button", &EquipmentItemCard::button);
    fields.Required("notificationTag", &EquipmentItemCard::notificationTag);
    fields.Required("lockPanel", &EquipmentItemCard::lockPanel);
}

void EquipmentItemCard::OnCreate() {
    button->Clicked.Subscribe(this, [this] {
        if (item)
            ClickedEvent.Raise(item->itemId);
    });
}

void EquipmentItemCard::SetData(std::shared_ptr<AEquipmentItem> shown) {
    item = std::move(shown);
    backgroundImage->SetColor(RarityColorData::Get()->GetRarityColor(item->rarity));
    elementTypeText->SetText(Tools::SpriteTag(item->elementType));
    levelText->SetText(fmt::format("{} lvl", item->Level()));
}

void EquipmentItemCard::SetState(State value) {
    state = value;
    lockPanel->SetActive(state == State::Locked);
}

void EquipmentItemCard::ShowNotification() {
    notificationTag->ShowMain();
}

void EquipmentItemCard::HideNotification() {
    notificationTag->Hide();
}
