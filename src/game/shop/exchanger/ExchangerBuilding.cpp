/*
 * Registers the exchanger's building with just the fields of its base.
 */
#include "game/shop/exchanger/ExchangerBuilding.h"

#include "engine/scene/Register.h"

REGISTER_COMPONENT(ExchangerBuilding) {
    fields.Base<AFeatureBuilding>();
}
