/*
 * Shows one model of the hero at a time and keeps its equipment, current weapon and shield
 * position in step. A PlayerSkin changes its slots first, then settles the shield and the weapon,
 * and raises WeaponChanged. ASkins passes that event on as CurrentWeaponChanged, so listeners need
 * not know which skin is shown. On a change of skin, PlayerSkins rebuilds the equipment on the new
 * body from the old one's prefabs.
 */
#include "game/hero/skins/Skins.h"

#include "engine/animation/Animator.h"
#include "engine/render/ModelRenderer.h"
#include "engine/scene/Register.h"
#include "game/hero/combat/AnimatorCallbackProvider.h"
#include "game/hero/combat/Weapon.h"

using enum EquipmentSlotType;

namespace {

constexpr std::array slotsThatStowTheShield = {Bow, Rifle, AssaultRifle, Rapier, Hammer, Naginata};
constexpr std::array offHandSlots = {Shield, BackShield, Parrot, Pouch};

} // namespace

void ASkin::Describe(Fields<ASkin>& fields) {
    fields.Required("renderer", &ASkin::renderer);
}

REGISTER_COMPONENT(BoatSkin) {
    fields.Base<ASkin>();
    fields.Required("weapon", &BoatSkin::weapon);
}

REGISTER_COMPONENT(PlayerSkin) {
    fields.Base<ASkin>();
    fields.Required("animator", &PlayerSkin::animator);
    fields.Required("animatorCallbackProvider", &PlayerSkin::animatorCallbackProvider);
    fields.Optional("equipmentSlots", &PlayerSkin::equipmentSlots);
}

void PlayerSkin::SetEquipment(EquipmentSlotType type, const Prefab<EquipmentObject>& equipment) {
    if (!equipmentSlots.Contains(type))
        return;
    Slot(type)->SetEquipment(equipment);
    // Runs once the slot is filled, since busy slots decide where the shield belongs.
    CheckShieldPosition();
    WieldWeaponOf(*Slot(type));
    AnnounceWeapon();
}

void PlayerSkin::ClearSlot(EquipmentSlotType type) {
    // Freeing a Bow slot can bring the shield back to the hand. While a Bow is held the shield
    // sits in BackShield, so clearing Shield finds that slot empty and takes the other branch.
    if (Slot(type)->IsBusy()) {
        LocalClearSlot(type);
        CheckShieldPosition();
    } else if (std::ranges::count(offHandSlots, type) > 0) {
        for (const EquipmentSlotType other : offHandSlots)
            LocalClearSlot(other);
    }
}

void PlayerSkin::CopyEquipmentFromOtherSkin(const PlayerSkin& source) {
    for (const auto& [type, slot] : equipmentSlots) {
        if (const Ref<EquipmentSlot>* other = source.equipmentSlots.Find(type)) {
            // An empty source slot has an empty prefab, which clears the slot here too. BackShield
            // is copied like the rest, so a stowed shield stays stowed.
            slot->SetEquipment((*other)->Original());
            WieldWeaponOf(*slot);
        }
    }
    AnnounceWeapon();
}

void PlayerSkin::ClearAllEquipment() {
    for (const auto& [type, slot] : equipmentSlots)
        LocalClearSlot(type);
}

void PlayerSkin::WieldWeaponOf(const EquipmentSlot& slot) {
    // A piece that is no weapon leaves the current one in hand. When several slots hold weapons
    // during a copy, the last one visited wins.
    if (const Ref<::Weapon> weapon = slot.HeldWeapon())
        currentWeapon = weapon;
}

void PlayerSkin::AnnounceWeapon() {
    if (currentWeapon)
        currentWeapon->Prepare();
    WeaponChanged.Raise();
}

void PlayerSkin::LocalClearSlot(EquipmentSlotType type) {
    if (!equipmentSlots.Contains(type))
        return;
    // Compared before the slot is cleared, as an empty slot has no weapon to compare. The weapon
    // is forgotten before the event, so listeners already find bare hands.
    if (currentWeapon && currentWeapon == Slot(type)->HeldWeapon()) {
        std::exchange(currentWeapon, nullptr)->UndoPrepare();
        WeaponChanged.Raise();
    }
    Slot(type)->Clear();
}

void PlayerSkin::CheckShieldPosition() {
    TryMoveShield(std::ranges::any_of(slotsThatStowTheShield, [this](auto type) { return Slot(type)->IsBusy(); }));
}

void PlayerSkin::TryMoveShield(bool isToBack) {
    const Ref<EquipmentSlot> source = Slot(isToBack ? Shield : BackShield);
    if (!source->IsBusy() || source->Equipment()->SlotType() != Shield)
        return;
    // The source is cleared last, because clearing it also drops the prefab that is copied here.
    Slot(isToBack ? BackShield : Shield)->SetEquipment(source->Original());
    source->Clear();
}

void ASkins::Describe(Fields<ASkins>& fields) {
    fields.Required("skins", &ASkins::skins);
}

void ASkins::OnCreate() {
    for (const auto& [index, skin] : skins) {
        skin->Object().SetActive(false);
        skin->WeaponChanged.Subscribe(this, [this] { CurrentWeaponChanged.Raise(); });
    }
}

void ASkins::SetSkin(int index) {
    if (index < -1 || index >= std::ssize(skins))
        throw std::invalid_argument("Index is out of range");
    const Ref<ASkin> previous = CurrentSkin();
    // Both lookups come before the first change, so an index without a skin throws while the old
    // skin is still in place.
    const Ref<ASkin> current = skins.At(index);
    // Set before the handover, whose weapon events make listeners ask for the current skin.
    currentSkinIndex = index;
    // Choosing the same skin again, as with a first SetSkin(-1), skips the handover and just shows
    // it.
    if (previous != current) {
        OnSkinChanging(*previous, *current);
        previous->Object().SetActive(false);
    }
    current->Object().SetActive(true);
    CurrentWeaponChanged.Raise();
}

REGISTER_COMPONENT(BoatSkins) {
    fields.Base<ASkins>();
}

REGISTER_COMPONENT(PlayerSkins) {
    fields.Base<ASkins>();
}

void PlayerSkins::OnSkinChanging(ASkin& previous, ASkin& current) {
    auto& worn = dynamic_cast<PlayerSkin&>(previous);
    dynamic_cast<PlayerSkin&>(current).CopyEquipmentFromOtherSkin(worn);
    // Must follow the copy, which reads the prefabs that this throws away.
    worn.ClearAllEquipment();
}
