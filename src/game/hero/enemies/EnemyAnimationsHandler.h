#pragma once

#include "engine/scene/Component.h"
#include "game/types/Combat.h"

class Animator;
class Enemy;

/// Tells an enemy unit's animator what the unit is doing, and fits its attack clip into its attack cycle.
class EnemyAnimationsHandler : public Component {
public:
    static void Describe(Fields<EnemyAnimationsHandler>& fields);

    Ref<Animator> EnemyAnimator() const { return enemyAnimator; }

private:
    void OnCreate() override;
    void OnStateChanged(EnemyState state) const;
    void OnAttackStarted() const;
    void OnVisibilityUpdated(bool isVisible) const;

    Ref<Enemy> enemy;
    Ref<Animator> enemyAnimator;
    /// It strikes with either side.
    bool isCanMirrorAttackAnim = false;
};
