/*
 * Prototype rules for merging items and crossing elements, run by hand as operations on a scene. A
 * merge gathers three matching items from the inventory, consumes them and creates one item a step
 * higher; with fewer than three it logs that and changes nothing. The crossing rules fill a table
 * of weighted outcomes on first use, look a pair of parents up in it and log a random child,
 * without touching the inventory.
 */
#include "game/devtools/MergePrototypes.h"

#include "engine/base/Random.h"
#include "engine/data/Operations.h"
#include "engine/scene/Register.h"
#include "game/creatures/merging/Refunds.h"
#include "game/economy/inventory/Inventory.h"

#include <algorithm>

REGISTER_COMPONENT(GlovesMerge) {}

// A designer calls these on the running prototypes scene (docs/console.md).
REGISTER_OPERATIONS(GlovesMerge) {
    operations.Add("TryMergeGloves", &GlovesMerge::TryMergeGloves, {"rarity", "element"});
    operations.Add("TryMergeElementies", &GlovesMerge::TryMergeElementies, {"tier", "element"});
    operations.Add("UpgradeLevelOnElementy", &GlovesMerge::UpgradeLevelOnElementy, {"position"});
}

void GlovesMerge::TryMergeGloves(ItemRarity rarity, ElementType element) {
    Inventory& wallet = *Inventory::Instance();
    std::vector<std::shared_ptr<AEquipmentItem>> gloves;
    for (const auto& [id, item] : wallet.EquipmentItemList())
        if (item->korvathItemType == KorvathItemType::Glove && item->rarity == rarity && item->elementType == element)
            gloves.push_back(item);
    if (gloves.size() < 3) {
        Log::Info("Нет 3х {} {} перчаток ", rarity, element);
        return;
    }
    // The lowest levels are spent first, and equal levels keep the inventory's order. Gloves of
    // levels 5, 1, 3 and 1 give up 1, 1 and 3, and the one of level 5 stays.
    std::ranges::stable_sort(gloves, {}, &AEquipmentItem::Level);
    gloves.resize(3);
    for (const auto& glove : gloves) {
        if (glove->Level() >= 2) {
            // The refund is worked out from the level, so it must be paid before the level is set
            // back to 1.
            Refunds::Pay(Refunds::OfLevels(*glove));
            glove->SetLevel(1);
        }
        Refunds::Consume(glove);
    }
    wallet.CreateItem(KorvathItemType::Glove, element, static_cast<ItemRarity>(static_cast<int>(rarity) + 1), 1);
}

void GlovesMerge::TryMergeElementies(PolyhedronTier tier, ElementType element) {
    Inventory& wallet = *Inventory::Instance();
    std::vector<std::shared_ptr<ElementieItem>> found;
    // Takes the first three matches in the inventory's order. They are gathered before any is
    // consumed, so the list is not changed while it is being walked.
    for (const auto& [id, elementie] : wallet.ElementieItemList())
        if (elementie->tier == tier && elementie->elementType == element && found.size() < 3)
            found.push_back(elementie);
    if (found.size() < 3) {
        Log::Info("Нет 3х {} {} элементи ", tier, element);
        return;
    }
    for (const auto& elementie : found)
        Refunds::Consume(elementie);
    wallet.CreateElementy(element, static_cast<PolyhedronTier>(static_cast<int>(tier) + 1), Gender::Male);
}

int GlovesMerge::UpgradeLevelOnElementy(int) {
    return -1;
}

REGISTER_COMPONENT(ElementsCombineRules) {
    fields.Optional("parentOne", &ElementsCombineRules::parentOne);
    fields.Optional("parentTwo", &ElementsCombineRules::parentTwo);
}

REGISTER_OPERATIONS(ElementsCombineRules) {
    operations.Add("PrintBreedingResults", &ElementsCombineRules::PrintBreedingResults);
}

void ElementsCombineRules::FillOffspringDictionary() {
    using enum ElementType;
    // The child gets what the two parents leave of 100: a parent weight of 40 gives 40, 40 and 20,
    // and 45 gives 45, 45 and 10.
    const auto row = [this](ElementType a, ElementType b, ElementType child, float parentWeight) {
        offspringVariants.Set({a, b}, {{a, parentWeight}, {b, parentWeight}, {child, 100 - 2 * parentWeight}});
    };
    // The ten rows cover each pair of the five basic elements once, in one order only; the lookup
    // tries both.
    row(Fire, Wind, Scorch, 40);
    row(Wind, Lightning, Magnet, 40);
    row(Lightning, Earth, Explosion, 40);
    row(Earth, Water, Wood, 40);
    row(Water, Fire, Boil, 40);
    row(Fire, Lightning, Blaze, 45);
    row(Wind, Earth, Crystal, 45);
    row(Lightning, Water, Storm, 45);
    row(Earth, Fire, Lava, 45);
    row(Water, Wind, Ice, 45);
}

std::optional<ElementsCombineRules::Variants> ElementsCombineRules::GetOffspringVariantsShare(ElementType first,
                                                                                              ElementType second) {
    if (offspringVariants.empty())
        FillOffspringDictionary();
    // Equal parents have no row, and their child is certain to be of the same element.
    if (first == second)
        return Variants{{first, 100}};
    // Wind with Fire is not found as asked, but matches the row of Fire with Wind when swapped. A
    // pair that includes a child element such as Lava has no row and gives nullopt.
    for (const auto& pair : {std::pair(first, second), std::pair(second, first)})
        if (const Variants* found = offspringVariants.Find(pair))
            return *found;
    return std::nullopt;
}

// Takes the variants by value because it turns their weights into running totals. Weights of 40,
// 40 and 20 become 40, 80 and 100, and a draw of 85 picks the third. The draw reaches up to the
// sum, so the weights need not add up to 100; an empty list gives Error.
ElementType ElementsCombineRules::GetRandomChild(Variants variants) const {
    Log::Info("Варианты родителей");
    float sum = 0;
    for (Variant& variant : variants) {
        sum += variant.weight;
        variant.weight = sum;
        Log::Info("{} - {}%", variant.element, variant.weight);
    }
    const float draw = Random::Range(0.f, sum);
    Log::Info("Рандом - {}%", draw);
    const auto child = std::ranges::find_if(variants, [draw](const Variant& each) { return each.weight >= draw; });
    return child == variants.end() ? ElementType::Error : child->element;
}

void ElementsCombineRules::PrintBreedingResults() {
    const auto variants = GetOffspringVariantsShare(parentOne, parentTwo);
    if (!variants)
        Log::Info("Ne screshivautsya");
    else
        Log::Info("Ребёнок: {}", EnumName(GetRandomChild(*variants)));
}
