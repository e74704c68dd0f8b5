/*
 * Reads the display rows of the elemental upgrades from data and looks them up by id. DataOf takes
 * its table from the ElementalUpgrades instance, so that must exist first, and the reference
 * returned points into its config.
 */
#include "game/progression/elemental/ElementalUpgradesConfig.h"

#include "engine/data/Fields.h"
#include "game/progression/elemental/ElementalUpgrade.h"

void ElementalUpgradeData::Describe(Fields<ElementalUpgradeData>& fields) {
    fields.Required("icon", &ElementalUpgradeData::icon);
    fields.Required("name", &ElementalUpgradeData::name);
    fields.Required("rewardDescription", &ElementalUpgradeData::rewardDescription);
}

REGISTER_TYPE(ElementalUpgradesConfig) {
    fields.Required("elementalUpgradesData", &ElementalUpgradesConfig::elementalUpgradesData);
}

const ElementalUpgradeData& ElementalUpgradesConfig::DataOf(const ElementalUpgradeID& id) {
    return ElementalUpgrades::Instance()->Config().elementalUpgradesData.At(id);
}
