/*
 * Fills and empties one attachment point, keeping the prefab beside the instance made from it so
 * that the piece can be made again elsewhere.
 */
#include "game/hero/skins/Equipment.h"

#include "engine/scene/Register.h"
#include "game/hero/combat/Weapon.h"

REGISTER_COMPONENT(EquipmentObject) {
    fields.Optional("slotType", &EquipmentObject::slotType);
}

REGISTER_COMPONENT(EquipmentSlot) {}

Ref<Weapon> EquipmentSlot::HeldWeapon() const {
    return equipment ? equipment->Object().Get<Weapon>() : nullptr;
}

void EquipmentSlot::SetEquipment(Prefab<EquipmentObject> prefab) {
    // The prefab came by value, so even this slot's own Original() outlives the clearing.
    Clear();
    if (!prefab)
        return;
    original = std::move(prefab);
    equipment = original.Instantiate({.parent = &Object()});
    equipment->Object().SetLayer(Object().Layer());
}

void EquipmentSlot::Clear() {
    if (equipment) {
        // It would be drawn once more beside its successor.
        equipment->Object().SetActive(false);
        equipment->Object().Destroy();
    }
    equipment = nullptr;
    original = {};
}
