/*
 * Binds the three rarity tables to their data fields and reports each rarity that a table lacks,
 * since the getters look entries up without a fallback for a gap.
 */
#include "game/economy/inventory/RarityColorData.h"

#include "engine/data/Fields.h"

namespace {

template <class Rarity, class Value>
void RequireAll(const OrderedMap<Rarity, Value>& table, std::string_view name, const Checker& checker) {
    // Walks the enumeration, not the table, so a newly added rarity is reported until the data has
    // it.
    for (const Rarity rarity : EnumValues<Rarity>())
        if (!table.Contains(rarity))
            checker.Fault(fmt::format("{} lacks {}", name, rarity));
}

} // namespace

REGISTER_TYPE(RarityColorData) {
    fields.Required("colorsData", &RarityColorData::colorsData);
    fields.Required("petColorsData", &RarityColorData::petColorsData);
    fields.Required("petIconsData", &RarityColorData::petIconsData);
    fields.RuleOnEveryRead([](const RarityColorData& data, const Checker& checker) {
        RequireAll(data.colorsData, "colorsData", checker);
        RequireAll(data.petColorsData, "petColorsData", checker);
        RequireAll(data.petIconsData, "petIconsData", checker);
    });
}
