#pragma once

#include "engine/base/OrderedMap.h"
#include "engine/base/Ref.h"
#include "engine/ui/paint/Sprite.h"
#include "game/core/localization/TextKey.h"
#include "game/types/Ids.h"

/// How an elemental upgrade is shown.
struct ElementalUpgradeData {
    static void Describe(Fields<ElementalUpgradeData>& fields);

    Sprite icon;
    TextKey name;
    /// For the card that offers it as a reward.
    TextKey rewardDescription;
};

/// How each elemental upgrade of the catalogue is shown; the location's ElementalUpgrades holds it beside the
/// catalogue, and `--check` holds each catalogue row to a row here.
class ElementalUpgradesConfig : public Owner {
public:
    static void Describe(Fields<ElementalUpgradesConfig>& fields);

    /// From the location's config. Throws for an unknown id.
    static const ElementalUpgradeData& DataOf(const ElementalUpgradeID& id);
    bool Contains(const ElementalUpgradeID& id) const { return elementalUpgradesData.Contains(id); }

private:
    OrderedMap<ElementalUpgradeID, ElementalUpgradeData> elementalUpgradesData;
};
