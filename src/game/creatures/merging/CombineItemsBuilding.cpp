/*
 * Ties the machine to its itemsWindow field and builds its save key from a prefix and the floor.
 */
#include "game/creatures/merging/CombineItemsBuilding.h"

#include "engine/scene/Register.h"
#include "game/ui/windows/AWindow.h"

REGISTER_COMPONENT(CombineItemsBuilding) {
    DescribeWindowNamed(fields, "itemsWindow");
}

std::string CombineItemsBuilding::SaveKey() const {
    return Keyed("combine_items", Floor());
}
