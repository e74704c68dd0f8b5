#pragma once

#include "game/core/localization/TextKey.h"
#include "game/economy/equipment/AEquipmentCard.h"
#include "game/types/Elements.h"
#include "game/types/Items.h"

#include <memory>

class Glare;
class Image;

/// The small card of a glove or a ring: its icon on the colour of its rarity, its level and its element.
class ItemSmallCard : public AEquipmentCard {
public:
    static void Describe(Fields<ItemSmallCard>& fields);

    void SetData(std::shared_ptr<AEquipmentItem> shown);
    /// A preview of one that does not exist yet.
    void SetData(int level, ElementType element, KorvathItemType type, ItemRarity rarity);

    void ShowReminder();
    void ShowGlare();
    void HideGlare();

private:
    Ref<Image> iconImage;
    Ref<Label> elementText;
    Ref<Glare> glare;
    /// The workbenches' slots write the level in capitals.
    TextKey levelKey{"CardLevel"};
};
