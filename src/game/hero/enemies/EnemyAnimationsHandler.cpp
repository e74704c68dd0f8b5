/*
 * Turns an enemy unit's events into animator parameters. A state change picks the animation, and a
 * started attack fires the trigger and fits the clip's speed to the unit's cycle. A return to the
 * screen resets the animator and sends the current state through the same path as a state change,
 * so nothing has to be remembered here.
 */
#include "game/hero/enemies/EnemyAnimationsHandler.h"

#include "engine/animation/Animator.h"
#include "engine/base/Random.h"
#include "engine/scene/Register.h"
#include "game/hero/enemies/Enemy.h"

namespace {

constexpr const char* animationState = "AnimationState";
constexpr const char* attackTrigger = "AttackTrigger";
constexpr const char* attackSpeedMultiplier = "AtkSpeedMul";
constexpr const char* moveSpeedBlend = "MoveSpeedBlend";

/// The values of `animationState`.
enum { PatrolAnimation, RunAnimation, AttackAnimation, DeathAnimation };

// Keeps the divisor above zero, however high the attack speed.
constexpr float shortestCycle = 0.001f;

} // namespace

REGISTER_COMPONENT(EnemyAnimationsHandler) {
    fields.Required("enemy", &EnemyAnimationsHandler::enemy);
    fields.Required("enemyAnimator", &EnemyAnimationsHandler::enemyAnimator);
    fields.Optional("isCanMirrorAttackAnim", &EnemyAnimationsHandler::isCanMirrorAttackAnim);
}

void EnemyAnimationsHandler::OnCreate() {
    enemy->StateChanged.Subscribe(this, &EnemyAnimationsHandler::OnStateChanged);
    enemy->AttackStarted.Subscribe(this, &EnemyAnimationsHandler::OnAttackStarted);
    enemy->VisibilityUpdated.Subscribe(this, &EnemyAnimationsHandler::OnVisibilityUpdated);
}

void EnemyAnimationsHandler::OnStateChanged(EnemyState state) const {
    Animator& animator = *enemyAnimator;
    if (!animator.Object().IsActive())
        return;
    // A trigger that the former state left unused would otherwise start a swing in the new one.
    animator.ResetTrigger(attackTrigger);
    switch (state) {
    case EnemyState::FreePatrolling:
    case EnemyState::ReturningToSpawn:
    case EnemyState::Chasing:
        animator.SetInteger(animationState, RunAnimation);
        animator.SetFloat(moveSpeedBlend, state == EnemyState::Chasing ? 1 : 0);
        break;
    case EnemyState::Idle: animator.SetInteger(animationState, PatrolAnimation); break;
    case EnemyState::Attacking: animator.SetInteger(animationState, AttackAnimation); break;
    case EnemyState::Death: animator.SetInteger(animationState, DeathAnimation); break;
    case EnemyState::Spawning: break;
    }
}

void EnemyAnimationsHandler::OnAttackStarted() const {
    Animator& animator = *enemyAnimator;
    if (isCanMirrorAttackAnim && Random::Range(0, 2) == 0) {
        // A shake would settle on the side it began with.
        Tweens::Complete(&animator.Object());
        animator.Object().SetLocalScale(animator.Object().LocalScale() * Vec3(-1, 1, 1));
    }
    animator.SetTrigger(attackTrigger);
    // Takes the transition now, to learn which clip it leads to.
    animator.Advance(0);
    const Clip& clip = animator.NextClip() ? *animator.NextClip() : animator.CurrentClip();
    // A clip of 1.2 seconds in a cycle of 0.6 gets a multiplier of 2, so both end together. A clip
    // without events leaves the multiplier as it was.
    if (!clip.events.empty())
        animator.SetFloat(attackSpeedMultiplier, clip.length / std::max(enemy->AttackCycleSeconds(), shortestCycle));
}

void EnemyAnimationsHandler::OnVisibilityUpdated(bool isVisible) const {
    // One that only brushed the edge of the screen, or is dying, plays on.
    if (enemyAnimator->IsEnabled() == isVisible)
        return;
    enemyAnimator->SetEnabled(isVisible);
    if (!isVisible)
        return;
    // Rebinding puts the parameters back to their defaults, so the state must be sent after it.
    // Advancing by zero then shows the right pose at once.
    enemyAnimator->Rebind();
    OnStateChanged(enemy->State());
    enemyAnimator->Advance(0);
}
