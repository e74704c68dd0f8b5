/*
 * Reads the display data of the pet perks and checks on every read that the whole PetPerk enum is
 * covered.
 */
#include "game/creatures/pets/PetPerksDataConfig.h"

#include "engine/data/Checker.h"
#include "engine/data/Fields.h"

#include <algorithm>

void PetPerkData::Describe(Fields<PetPerkData>& fields) {
    fields.Required("icon", &PetPerkData::icon);
    fields.Required("name", &PetPerkData::name);
    fields.Optional("propertiesDescription", &PetPerkData::propertiesDescription);
}

REGISTER_TYPE(PetPerksDataConfig) {
    fields.Required("petPerksData", &PetPerksDataConfig::petPerksData);
    fields.RuleOnEveryRead([](const PetPerksDataConfig& config, const Checker& checker) {
        // The line count is looked up only for a perk that is present, since At throws for a
        // missing one. Two description lines pass, a third is a fault, and an empty list is
        // allowed.
        for (const PetPerk perk : EnumValues<PetPerk>())
            if (!config.petPerksData.Contains(perk))
                checker.Fault(fmt::format("the perk {} has no data", perk));
            else if (config.petPerksData.At(perk).propertiesDescription.size() > 2)
                checker.Fault(fmt::format("the perk {} has more than two lines", perk));
    });
}
