/*
 * Reads the table of age icons and, at every read, reports each age that has none, since
 * GetAgeIcon throws for it.
 */
#include "game/progression/ages/AgesConfig.h"

#include "engine/data/Fields.h"

REGISTER_TYPE(AgesConfig) {
    fields.Required("agesData", &AgesConfig::agesData);
    fields.RuleOnEveryRead([](const AgesConfig& config, const Checker& checker) {
        for (const Age age : EnumValues<Age>())
            if (!config.agesData.Contains(age))
                checker.Fault(fmt::format("the {} has no icon", age));
    });
}
