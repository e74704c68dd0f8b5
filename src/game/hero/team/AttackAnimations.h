#pragma once

#include "engine/animation/Tween.h"

/// The moves with which a polyhedron winds up for an attack. Each ends in the pose it began in.
class IAttackAnimation {
public:
    /// Takes the seconds for which the attack is to last.
    using Strike = std::function<void(float duration)>;

    virtual ~IAttackAnimation() = default;

    /// The sequence belongs to `polyhedron`, and calls `strike` once.
    virtual Sequence Play(SceneObject& polyhedron, const SceneObject& target, float attackTime,
                          Strike strike) const = 0;
};
