#pragma once

#include "engine/base/Color.h"
#include "engine/base/OrderedMap.h"
#include "engine/data/Assets.h"
#include "engine/ui/paint/Sprite.h"
#include "game/types/Elements.h"
#include "game/types/Items.h"
#include "game/types/Pets.h"

template <class T>
class Fields;

/// The data asset of how each rarity of items and pets looks.
class RarityColorData : public Owner {
public:
    static void Describe(Fields<RarityColorData>& fields);
    /// The one table, which every location shares.
    static Asset<RarityColorData> Get() { return Asset<RarityColorData>("data/RarityColorData"); }

    /// Beyond the highest rarity, the colour of that one.
    Color GetRarityColor(ItemRarity rarity) const { return colorsData.At(std::min(rarity, ItemRarity::Max)); }
    /// Tier A is Common, B Uncommon, and so on.
    Color GetRarityColor(PolyhedronTier tier) const { return GetRarityColor(static_cast<ItemRarity>(tier)); }
    Color GetRarityColor(PetRarity rarity) const { return petColorsData.At(rarity); }
    const Sprite& GetRarityIcon(PetRarity rarity) const { return petIconsData.At(rarity); }

private:
    OrderedMap<ItemRarity, Color> colorsData;
    OrderedMap<PetRarity, Color> petColorsData;
    OrderedMap<PetRarity, Sprite> petIconsData;
};
