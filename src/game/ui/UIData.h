/*
 * Gives windows one shared table of sprites and colours, looked up by game enums. Get names the
 * asset, and the getters then read from ordered maps that Describe fills from the data. The
 * getters are const and change nothing, so windows can share the table freely.
 */
#pragma once

#include "engine/base/Color.h"
#include "engine/base/OrderedMap.h"
#include "engine/base/Ref.h"
#include "engine/data/Assets.h"
#include "engine/ui/paint/Sprite.h"
#include "game/types/Currencies.h"
#include "game/types/Elements.h"
#include "game/types/Items.h"
#include "game/types/Pets.h"
#include "game/types/Shop.h"

template <class T>
class Fields;

/// The art that many windows share; the DataManager holds it. A lookup throws for a key that it lacks.
class UIData : public Owner {
public:
    static void Describe(Fields<UIData>& fields);
    /// The one table, which every location shares.
    static Asset<UIData> Get() { return Asset<UIData>("data/UIData"); }

    // The sprite getters return references into the maps, so a reference must not outlive the
    // table that it came from.
    const Sprite& GetEssencePicture(KorvCurrencies essence) const { return essencesPictures.At(essence); }
    const Sprite& GetElementButtonPicture(ElementType element) const { return elementsButtons.At(element); }
    const Sprite& GetElementWhitePicture(ElementType element) const { return elementsWhiteIcons.At(element); }
    const Sprite& GetPetPicture(ElementType element) const { return petsIcons.At(element); }
    // Returns the colour by value, so the caller may keep or alter it without touching the table.
    Color GetPetRankColor(PetRank rank) const { return petRanksColorsData.At(rank); }
    const Sprite& GetItemIcon(KorvathItemType type) const { return itemsIcons.At(type); }
    const Sprite& GetVipBenefitIcon(VipBenefitType type) const { return vipBenefitIcons.At(type); }

    Sprite elementieDefaultCard, elementieMaleCard, elementieFemCard;
    Sprite elementieCounterCard, elementieCounteredCard;
    Sprite elementieDefaultRewardCard, elementieMaleRewardCard, elementieFemRewardCard;

private:
    OrderedMap<KorvCurrencies, Sprite> essencesPictures;
    // Three separate tables share one key type: an element that has a button picture still needs
    // its own entries for the white icon and the pet icon.
    OrderedMap<ElementType, Sprite> elementsButtons, elementsWhiteIcons, petsIcons;
    OrderedMap<PetRank, Color> petRanksColorsData;
    OrderedMap<KorvathItemType, Sprite> itemsIcons;
    OrderedMap<VipBenefitType, Sprite> vipBenefitIcons;
};
