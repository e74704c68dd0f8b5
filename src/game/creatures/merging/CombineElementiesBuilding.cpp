/*
 * Ties the machine to its elementiesWindow field and builds its save key from a fixed prefix and
 * the floor.
 */
#include "game/creatures/merging/CombineElementiesBuilding.h"

#include "engine/scene/Register.h"
#include "game/ui/windows/AWindow.h"

REGISTER_COMPONENT(CombineElementiesBuilding) {
    DescribeWindowNamed(fields, "elementiesWindow");
}

std::string CombineElementiesBuilding::SaveKey() const {
    return Keyed("combine_elementies", Floor());
}
