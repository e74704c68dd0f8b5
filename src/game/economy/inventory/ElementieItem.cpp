/*
 * Holds one elementie's values, asks KorvathBalance for its cap, price and damage, and looks up
 * which element counters which. The counter table is stored in one direction only; the other is
 * made by swapping keys and values, which loses nothing only while no two elements counter the
 * same one. The rule registered with the data checks for that.
 */
#include "game/economy/inventory/ElementieItem.h"

#include "engine/data/Fields.h"
#include "game/balance/hero/ElementTables.h"
#include "game/balance/hero/ElementieBalance.h"
#include "game/core/localization/TMPLocalizeTextStyle.h"
#include "game/core/tools/Formatting.h"
#include "game/core/tools/Tools.h"
#include "game/economy/inventory/Inventory.h"

void ElementieItem::SetItemData(ElementType newElementType, PolyhedronTier newTier, Gender newGender, int newLevel) {
    elementType = newElementType;
    tier = newTier;
    gender = newGender;
    level = newLevel;
}

void ElementieItem::SetLevel(int newLevel) {
    level = newLevel;
    // The record is built from this object, so the level has to be set first.
    Inventory::Instance()->SaveElementieData(*this, petId);
}

bool ElementieItem::IsMaxLevel() const {
    // A merge can carry a level past the tier's own top, so a test for equality would miss it.
    return level >= KorvathBalance::GetMaxElementyLevel(tier);
}

double ElementieItem::GetPriceByNextLevel() const {
    return KorvathBalance::GetElementieLevelUpCost(tier, Math::Truncate(level + 1.0));
}

double ElementieItem::DPS() const {
    return KorvathBalance::CalculateDamageByTierAndElement(tier, elementType, level, false);
}

double ElementieItem::DPSWithoutRing() const {
    return KorvathBalance::CalculateDamageByTierAndElement(tier, elementType, level, true);
}

std::string ElementieItem::Description() const {
    return TMPLocalizeTextStyle::GetLocalizedString("Hero_Elementie_Description",
                                                    {{"element", Tools::SpriteTag(elementType)},
                                                     {"counter", Tools::SpriteTag(elementCounterTo)},
                                                     {"power", Tools::SpriteTag("KorvathPower")}});
}

REGISTER_TYPE(ElementCounterToData) {
    fields.Required("elementCounterToDict", &ElementCounterToData::elementCounterToDict);
    fields.RuleOnEveryRead([](const ElementCounterToData& data, const Checker& checker) {
        const auto& elements = KorvathBalance::allElementTypeList;
        OrderedMap<ElementType, int> countered;
        for (const ElementType element : elements) {
            const ElementType counter = data.GetCounterToByElement(element);
            // An element without an entry arrives here as None and is judged by the same test as a
            // wrong entry.
            if (std::ranges::find(elements, counter) == elements.end() || counter == element)
                checker.Fault(fmt::format("{} counters no other element", element));
            else
                countered.Set(counter, countered.GetOr(counter, 0) + 1);
        }
        // Counting first gives one fault per element with the full number: if two elements both
        // counter a third, the third is reported once, with 2.
        for (const auto& [element, times] : countered)
            if (times > 1)
                checker.Fault(fmt::format("{} is countered by {} elements", element, times));
    });
}

ElementType ElementCounterToData::GetCounterToByElement(ElementType element) const {
    return elementCounterToDict.GetOr(element, ElementType::None);
}

ElementType ElementCounterToData::GetCounteredByElement(ElementType element) const {
    // The swapped dictionary is built anew on each call, so to look up many elements take
    // GetCounteredByDict once.
    return GetCounteredByDict().GetOr(element, ElementType::None);
}

auto ElementCounterToData::GetCounteredByDict() const -> ElementCounterToDict {
    return Tools::SwapKeysAndValues(elementCounterToDict);
}
