#pragma once

#include "engine/base/OwnedCallback.h"
#include "engine/scene/Component.h"
#include "game/hero/combat/IAttackTarget.h"

/// The attacker's own damage step. It is dropped if the attacker is gone by the time the hit lands.
using AttackCallback = OwnedCallbackWith<Ref<IAttackTarget>>;

/// Turns the attack moment of an animation into a hit, for the hero and for enemies.
class Weapon : public Component {
public:
    static void Describe(Fields<Weapon>& fields);

    AttackAnimationState AttackAnimation() const { return attackAnimation; }

    /// Gets ready for the next attack, which for a bow means an arrow on the string.
    virtual void Prepare() { isPrepared = true; }
    virtual void UndoPrepare() { isPrepared = false; }
    /// Calls back when the hit lands, so the damage is worked out then.
    virtual void Attack(Ref<IAttackTarget> target, AttackCallback attackCallback) = 0;

protected:
    bool isPrepared = false;

private:
    AttackAnimationState attackAnimation = AttackAnimationState::Unarmed;
};

/// Hits at once, at any distance, and does not even test that there is a target.
class MeleeWeapon : public Weapon {
public:
    static void Describe(Fields<MeleeWeapon>& fields);

    void Attack(Ref<IAttackTarget> target, AttackCallback attackCallback) override { attackCallback(target); }
};
