#pragma once

#include "engine/base/OrderedMap.h"
#include "engine/scene/Component.h"
#include "game/types/Elements.h"
#include "game/types/Items.h"

#include <optional>
#include <vector>

/// For designers: merges three gloves or three elementies straight in the inventory, without windows or rewards.
class GlovesMerge : public Component {
public:
    static void Describe(Fields<GlovesMerge>& fields);

    /// The three lowest levels of that kind, each reset and repaid first.
    void TryMergeGloves(ItemRarity rarity, ElementType element);
    void TryMergeElementies(PolyhedronTier tier, ElementType element);
    int UpgradeLevelOnElementy(int position);
};

/// For designers: a weighted table of the children that two elements can have, and a draw from it into the log.
class ElementsCombineRules : public Component {
public:
    struct Variant {
        ElementType element;
        /// Per cent.
        float weight;
    };
    using Variants = std::vector<Variant>;

    static void Describe(Fields<ElementsCombineRules>& fields);

    /// Nothing for a pair without a row; a pair of one element gives only that element.
    std::optional<Variants> GetOffspringVariantsShare(ElementType first, ElementType second);
    /// Error when the draw falls beyond every running sum.
    ElementType GetRandomChild(Variants variants) const;
    void PrintBreedingResults();

private:
    void FillOffspringDictionary();

    ElementType parentOne = ElementType::Fire, parentTwo = ElementType::Wind;
    OrderedMap<std::pair<ElementType, ElementType>, Variants> offspringVariants;
};
