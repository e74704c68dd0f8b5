#include "game/progression/ages/AgesConfig.h"

#include "engine/data/Fields.h"

REGISTER_TYPE(AgesConfig) {
    fields.Required("agesData", &AgesConfig::agesData);
}
