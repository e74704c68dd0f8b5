#pragma once

#include "game/economy/equipment/AEquipmentCard.h"

/// A glove's or a ring's card: its element and level in a frame of its rarity's colour, veiled while it is locked.
class EquipmentItemCard : public AEquipmentCard {
public:
    static void Describe(Fields<EquipmentItemCard>& fields);

    void SetData(std::shared_ptr<AEquipmentItem> shown);

private:
    Ref<Label> elementTypeText;
    /// Left as the card was made.
    Ref<Label> damageText;
};
