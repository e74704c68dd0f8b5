#pragma once

#include "engine/base/Ref.h"
#include "game/types/Combat.h"

class SceneObject;

/// Anything that can be hit: the hero in each of its forms, and enemies.
class IAttackTarget {
public:
    virtual ~IAttackTarget() = default;

    virtual bool IsAlive() const = 0;
    /// What attackers and projectiles aim at.
    virtual Ref<SceneObject> AttackDestinationPoint() const = 0;
    /// `attacker` may be none.
    virtual void GetDamage(AttackSource source, double rawDamage, bool isCritical, bool ignoreDefence,
                           Ref<IAttackTarget> attacker) = 0;
};
