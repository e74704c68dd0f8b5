#pragma once

#include "engine/base/OrderedMap.h"
#include "engine/base/Ref.h"
#include "game/types/Currencies.h"
#include "game/types/Elements.h"

template <class T>
class Fields;

/// One elementie, as the inventory keeps it or the incubator previews it.
class ElementieItem {
public:
    /// Saves nothing.
    void SetItemData(ElementType newElementType, PolyhedronTier newTier, Gender newGender, int newLevel);

    int Level() const { return level; }
    /// Saves the elementie, if it is one of the inventory's.
    void SetLevel(int newLevel);
    bool IsMaxLevel() const;
    double GetPriceByNextLevel() const;
    KorvCurrencies GetPriceCurrency() const { return KorvCurrencies::Gold; }

    PolyhedronTier Rarity() const { return tier; }
    double DPS() const;
    double DPSWithoutRing() const;
    std::string Description() const;

    /// The id in the inventory.
    int petId = 0;
    ElementType elementType = ElementType::Fire;
    ElementType elementCounterTo = ElementType::None;
    ElementType elementCounteredBy = ElementType::None;
    PolyhedronTier tier = PolyhedronTier::A;
    Gender gender = Gender::Male;

private:
    int level = 1;
};

/// The data asset of which element counters which.
class ElementCounterToData : public Owner {
public:
    using ElementCounterToDict = OrderedMap<ElementType, ElementType>;

    static void Describe(Fields<ElementCounterToData>& fields);

    /// Both give None for an element without an entry.
    ElementType GetCounterToByElement(ElementType element) const;
    ElementType GetCounteredByElement(ElementType element) const;
    ElementCounterToDict GetCounteredByDict() const;

private:
    /// Each key counters its value.
    ElementCounterToDict elementCounterToDict;
};
