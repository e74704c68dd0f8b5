#include "engine/scene/Register.h"
#include "game/economy/equipment/EquipmentItemCard.h"
#include "game/economy/inventory/AEquipmentItem.h"

namespace {

/// Puts sample items into the cards of scenes/showcase/Equipment; none of them reaches the wallet.
class EquipmentShowcase : public Component {
public:
    static void Describe(Fields<EquipmentShowcase>& fields);

private:
    void OnFirstFrame() override;

    Ref<EquipmentItemCard> wornCard, lockedCard;
};

REGISTER_COMPONENT(EquipmentShowcase) {
    fields.Required("wornCard", &EquipmentShowcase::wornCard);
    fields.Required("lockedCard", &EquipmentShowcase::lockedCard);
}

void EquipmentShowcase::OnFirstFrame() {
    const auto glove = std::make_shared<GloveItem>();
    glove->itemId = 1;
    glove->SetItemData(KorvathItemType::Glove, ElementType::Water, ItemRarity::Rare, 7);
    wornCard->SetData(glove);
    wornCard->ShowNotification();
    // A tap takes the badge off, as a seen item's would be.
    wornCard->ClickedEvent.Subscribe(this, [this](int) { wornCard->HideNotification(); });

    const auto ring = std::make_shared<RingItem>();
    ring->itemId = 2;
    ring->SetItemData(KorvathItemType::Ring, ElementType::Fire, ItemRarity::Common, 1);
    lockedCard->SetData(ring);
    lockedCard->SetState(EquipmentItemCard::State::Locked);
}

} // namespace
