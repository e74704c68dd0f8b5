/*
 * Binds the shared parts of an equipment card and turns a tap on its button into ClickedEvent,
 * carrying the id of the item held at that moment, so a card bound to another item later needs no
 * new subscription.
 */
#include "game/economy/equipment/AEquipmentCard.h"

#include "engine/scene/Register.h"
#include "engine/ui/Graphics.h"
#include "engine/ui/controls/Button.h"
#include "game/economy/inventory/AEquipmentItem.h"
#include "game/ui/widgets/NotificationTag.h"

void AEquipmentCard::Describe(Fields<AEquipmentCard>& fields) {
    fields.Required("backgroundImage", &AEquipmentCard::backgroundImage);
    fields.Required("levelText", &AEquipmentCard::levelText);
    fields.Required("button", &AEquipmentCard::button);
    fields.Required("lockPanel", &AEquipmentCard::lockPanel);
    fields.Required("notificationTag", &AEquipmentCard::notificationTag);
}

void AEquipmentCard::OnCreate() {
    button->Clicked.Subscribe(this, [this] {
        // A card that was never given an item stays silent when tapped.
        if (item)
            ClickedEvent.Raise(item->itemId);
    });
}

void AEquipmentCard::SetState(State value) {
    state = value;
    lockPanel->SetActive(state == State::Locked);
}

void AEquipmentCard::ShowNotification() {
    notificationTag->ShowMain();
}

void AEquipmentCard::HideNotification() {
    notificationTag->Hide();
}
