#pragma once

#include "engine/base/OrderedMap.h"
#include "game/hero/skins/Equipment.h"

class Animator;
class AnimatorCallbackProvider;
class ModelRenderer;

/// One of the models that a form of the hero can show.
class ASkin : public Component {
public:
    static void Describe(Fields<ASkin>& fields);

    Ref<ModelRenderer> Renderer() const { return renderer; }
    /// None for bare hands.
    virtual Ref<::Weapon> Weapon() const = 0;

    Event<> WeaponChanged;

private:
    Ref<ModelRenderer> renderer;
};

/// A boat with its gun.
class BoatSkin : public ASkin {
public:
    static void Describe(Fields<BoatSkin>& fields);

    Ref<::Weapon> Weapon() const override { return weapon; }

private:
    Ref<::Weapon> weapon;
};

/// An animated body with slots for equipment. Its shield goes on its back while the weapon needs both hands.
class PlayerSkin : public ASkin {
public:
    static void Describe(Fields<PlayerSkin>& fields);

    Ref<::Weapon> Weapon() const override { return currentWeapon; }
    Ref<::Animator> Animator() const { return animator; }
    Ref<::AnimatorCallbackProvider> AnimatorCallbackProvider() const { return animatorCallbackProvider; }
    /// Throws for a slot that the body lacks.
    Ref<EquipmentSlot> Slot(EquipmentSlotType type) const { return equipmentSlots.At(type); }

    /// Does nothing for a slot that the body lacks.
    void SetEquipment(EquipmentSlotType type, const Prefab<EquipmentObject>& equipment);
    /// For an off-hand slot that is empty, this clears the others, to which its piece may have moved.
    void ClearSlot(EquipmentSlotType type);
    void CopyEquipmentFromOtherSkin(const PlayerSkin& source);
    void ClearAllEquipment();

private:
    void WieldWeaponOf(const EquipmentSlot& slot);
    void AnnounceWeapon();
    void LocalClearSlot(EquipmentSlotType type);
    void CheckShieldPosition();
    void TryMoveShield(bool isToBack);

    Ref<::Animator> animator;
    Ref<::AnimatorCallbackProvider> animatorCallbackProvider;
    OrderedMap<EquipmentSlotType, Ref<EquipmentSlot>> equipmentSlots;

    Ref<::Weapon> currentWeapon;
};

/// The models of one form of the hero by age number, from -1 on, of which one is shown.
class ASkins : public Component {
public:
    static void Describe(Fields<ASkins>& fields);

    int CurrentSkinIndex() const { return currentSkinIndex; }
    Ref<ASkin> CurrentSkin() const { return skins.At(currentSkinIndex); }
    Ref<Weapon> CurrentWeapon() const { return CurrentSkin()->Weapon(); }
    Ref<ModelRenderer> CurrentRenderer() const { return CurrentSkin()->Renderer(); }

    /// Throws, and changes nothing, for an index without a skin.
    void SetSkin(int index);

    /// Also raised by every SetSkin.
    Event<> CurrentWeaponChanged;

private:
    void OnCreate() override;
    virtual void OnSkinChanging(ASkin& /*previous*/, ASkin& /*current*/) {}

    OrderedMap<int, Ref<ASkin>> skins;
    int currentSkinIndex = -1;
};

class BoatSkins : public ASkins {
public:
    static void Describe(Fields<BoatSkins>& fields);
};

/// Skins that hand their equipment on to the next.
class PlayerSkins : public ASkins {
public:
    static void Describe(Fields<PlayerSkins>& fields);

    Ref<PlayerSkin> CurrentSkin() const { return ASkins::CurrentSkin().As<PlayerSkin>(); }
    Ref<Animator> CurrentAnimator() const { return CurrentSkin()->Animator(); }
    Ref<AnimatorCallbackProvider> CurrentAnimatorCallbackProvider() const {
        return CurrentSkin()->AnimatorCallbackProvider();
    }

    void SetEquipment(EquipmentSlotType type, const Prefab<EquipmentObject>& equipment) {
        CurrentSkin()->SetEquipment(type, equipment);
    }
    void ClearEquipment(EquipmentSlotType type) { CurrentSkin()->ClearSlot(type); }

private:
    void OnSkinChanging(ASkin& previous, ASkin& current) override;
};
