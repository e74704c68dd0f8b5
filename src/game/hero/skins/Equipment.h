#pragma once

#include "engine/base/Enum.h"
#include "engine/scene/Prefab.h"

class Weapon;

NAMED_ENUM(EquipmentSlotType, Bow, Shield, Sword, Spear, BackShield, Hammer, Rapier, Naginata, Handgun, Rifle,
           AssaultRifle, Pouch, Parrot);

/// The root of a prefab that the hero can hold or wear. With a Weapon beside it, it is a weapon.
class EquipmentObject : public Component {
public:
    static void Describe(Fields<EquipmentObject>& fields);

    EquipmentSlotType SlotType() const { return slotType; }

private:
    EquipmentSlotType slotType = EquipmentSlotType::Sword;
};

/// A point on a body to which one piece of equipment is attached.
class EquipmentSlot : public Component {
public:
    static void Describe(Fields<EquipmentSlot>& fields);

    bool IsBusy() const { return static_cast<bool>(equipment); }
    Ref<EquipmentObject> Equipment() const { return equipment; }
    /// None for an empty slot and for a piece that is no weapon.
    Ref<Weapon> HeldWeapon() const;
    /// What the piece was made from. Copying the piece itself would also copy the arrow on its string.
    const Prefab<EquipmentObject>& Original() const { return original; }

    /// An empty prefab just clears the slot.
    void SetEquipment(Prefab<EquipmentObject> prefab);
    void Clear();

private:
    Prefab<EquipmentObject> original;
    Ref<EquipmentObject> equipment;
};
