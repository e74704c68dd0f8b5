/*
 * Ties each field of the shared art table to its key in the data. The first eight sprites are
 * public and read directly, while the tables after them are private and reached through the
 * getters in the header. Every key is required, so a new field registered this way needs its entry
 * in data/UIData too.
 */
#include "game/ui/UIData.h"

#include "engine/data/Fields.h"

REGISTER_TYPE(UIData) {
    fields.Required("elementieDefaultCard", &UIData::elementieDefaultCard);
    fields.Required("elementieMaleCard", &UIData::elementieMaleCard);
    fields.Required("elementieFemCard", &UIData::elementieFemCard);
    fields.Required("elementieCounterCard", &UIData::elementieCounterCard);
    fields.Required("elementieCounteredCard", &UIData::elementieCounteredCard);
    fields.Required("elementieDefaultRewardCard", &UIData::elementieDefaultRewardCard);
    fields.Required("elementieMaleRewardCard", &UIData::elementieMaleRewardCard);
    fields.Required("elementieFemRewardCard", &UIData::elementieFemRewardCard);
    fields.Required("essencesPictures", &UIData::essencesPictures);
    fields.Required("elementsButtons", &UIData::elementsButtons);
    fields.Required("elementsWhiteIcons", &UIData::elementsWhiteIcons);
    fields.Required("petsIcons", &UIData::petsIcons);
    fields.Required("petRanksColorsData", &UIData::petRanksColorsData);
    fields.Required("itemsIcons", &UIData::itemsIcons);
    fields.Required("vipBenefitIcons", &UIData::vipBenefitIcons);
}
