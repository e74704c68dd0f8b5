#pragma once

#include "engine/base/OrderedMap.h"
#include "engine/base/Ref.h"
#include "engine/ui/paint/Sprite.h"
#include "game/core/localization/TextKey.h"
#include "game/types/Pets.h"

#include <vector>

/// How a pet's perk is shown.
struct PetPerkData {
    static void Describe(Fields<PetPerkData>& fields);

    Sprite icon;
    TextKey name;
    /// Lines whose numbers the perk's rarity fills in.
    std::vector<TextKey> propertiesDescription;
};

/// The data asset of the perks' icons, names and description lines.
class PetPerksDataConfig : public Owner {
public:
    static void Describe(Fields<PetPerksDataConfig>& fields);

    /// Throws for a perk that the asset lacks.
    const PetPerkData& GetPetPerkData(PetPerk perk) const { return petPerksData.At(perk); }

private:
    OrderedMap<PetPerk, PetPerkData> petPerksData;
};
