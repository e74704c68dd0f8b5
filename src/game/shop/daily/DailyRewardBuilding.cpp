/*
 * Registers the stand with its base's fields and keys its save by floor.
 */
#include "game/shop/daily/DailyRewardBuilding.h"

#include "engine/scene/Register.h"

REGISTER_COMPONENT(DailyRewardBuilding) {
    fields.Base<AFeatureBuilding>();
}

std::string DailyRewardBuilding::SaveKey() const {
    return Keyed("DailyRewardBuilding", Floor());
}
