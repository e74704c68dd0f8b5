#pragma once

#include "engine/base/Color.h"
#include "engine/base/OrderedMap.h"
#include "engine/ui/paint/Sprite.h"
#include "game/types/Items.h"
#include "game/types/Pets.h"

template <class T>
class Fields;

/// The data asset of how each rarity of items and pets looks.
class RarityColorData : public Owner {
public:
    static void Describe(Fields<RarityColorData>& fields);

    Color GetRarityColor(ItemRarity rarity) const { return colorsData.At(rarity); }
    Color GetRarityColor(PetRarity rarity) const { return petColorsData.At(rarity); }
    const Sprite& GetRarityIcon(PetRarity rarity) const { return petIconsData.At(rarity); }

private:
    OrderedMap<ItemRarity, Color> colorsData;
    OrderedMap<PetRarity, Color> petColorsData;
    OrderedMap<PetRarity, Sprite> petIconsData;
};
