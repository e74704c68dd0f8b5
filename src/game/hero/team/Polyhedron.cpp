/*
 * Runs the attack cycle of one elementie. In each frame ProcessAttack follows the player's nearest
 * enemy, and either counts down a running cycle or waits to start one. StartCycle plays the
 * wind-up animation, whose strike callback works out the damage and has InstanceOfAttack take an
 * attack from the pool. The cooldown runs from the start of the cycle, so the animation is part of
 * it.
 */
#include "game/hero/team/Polyhedron.h"

#include "engine/base/Random.h"
#include "engine/effects/Lines.h"
#include "engine/effects/ParticleEffect.h"
#include "engine/render/ModelRenderer.h"
#include "engine/scene/Register.h"
#include "game/economy/inventory/ElementieItem.h"
#include "game/economy/inventory/ItemsHolder.h"
#include "game/hero/controllers/Player.h"
#include "game/hero/enemies/Enemy.h"
#include "game/hero/stats/HeroStats.h"
#include "game/hero/team/AttackAnimations.h"
#include "game/hero/team/PolyhedronAttacks.h"

REGISTER_COMPONENT(Polyhedron) {
    fields.Required("renderer", &Polyhedron::renderer);
    fields.Required("auraFx", &Polyhedron::auraFx);
    fields.Required("trailFx", &Polyhedron::trailFx);
    fields.Required("noAvailableFx", &Polyhedron::noAvailableFx);
}

void Polyhedron::SetData(int slotOrder, std::shared_ptr<ElementieItem> petItem, Color elementColor, AttackData attack,
                         Ref<Player> hero) {
    order = slotOrder;
    elementieItem = std::move(petItem);
    projectileDamageTextColor = elementColor;
    attackData = std::move(attack);
    player = hero;
    auraFx->SetStartColor(Color(), elementColor);
    trailFx->SetColor(elementColor);
    renderer->SetColor("_Color", elementColor);
    // This reads attackData, so it has to follow the assignment above.
    SetCooldown();
}

void Polyhedron::UpdateNoPetZoneFXState(bool state) const {
    if (state)
        noAvailableFx->Play();
    else
        noAvailableFx->Stop();
}

void Polyhedron::ProcessAttack() {
    if (!player)
        return;
    // A new target starts the first delay afresh, but a cycle under way goes on, and its strike
    // goes to the new target.
    if (player->NearestEnemy() != playerTargetEnemy) {
        playerTargetEnemy = player->NearestEnemy();
        firstAttackDelayTimer = 0;
    }
    if (isAttacking) {
        attackCooldownTimer += Time::Delta();
        // Running does not break off a cycle; it only keeps a new one from starting.
        if (!playerTargetEnemy || attackCooldownTimer >= currentAttackCooldown)
            EndCycle();
    } else if (playerTargetEnemy && player->State() != PlayerState::Running) {
        firstAttackDelayTimer += Time::Delta();
        // The delay staggers the team: at 0.2 seconds, slots 0, 1 and 2 open fire after 0, 0.2 and
        // 0.4. The timer is not reset between cycles, so later attacks on the same enemy wait for
        // the cooldown alone.
        if (firstAttackDelayTimer >= attackData.firstAttackDelay * static_cast<float>(order))
            StartCycle();
    }
}

void Polyhedron::StartCycle() {
    isAttacking = true;
    attackCooldownTimer = 0;
    // The moves are relative, so one begun in the middle of another would leave the shape astray for good.
    animation.Kill();
    Object().SetLocalPosition({});
    Object().SetLocalRotation(Math::noRotation);
    Object().SetLocalScale(Vec3(1));
    const auto strike = [this](float duration) {
        const double petsAttack = HeroStats::OnFoot()[StatType::PetsAttack].GetValueByCurrentLevel();
        // One hit carries the damage of a whole cooldown: a DPS of 10, a cooldown of 2 and a
        // PetsAttack of 1.5 make 30. It uses the mean cooldown, not the random one, so the
        // deviations even out over time. All of it is read at the strike, so a stat raised during
        // the wind-up already counts.
        double damage = elementieItem->DPS() * attackData.attackCooldown * petsAttack;
        if (const Ref<ItemsHolder> holder = ItemsHolder::Instance())
            damage = holder->WithWornRing(damage, elementieItem->elementType);
        InstanceOfAttack(damage, false, duration);
    };
    animation = attackData.attackAnimation->Play(Object(), playerTargetEnemy->Object(), PreparingTime(), strike);
}

void Polyhedron::EndCycle() {
    isAttacking = false;
    SetCooldown();
}

void Polyhedron::SetCooldown() {
    // A cooldown of 2 with a ratio of 0.25 comes out between 1.5 and 2.5, drawn anew for each
    // cycle.
    const float deviation = attackData.attackCooldown * attackData.attackCooldownDeviationRatio;
    currentAttackCooldown = attackData.attackCooldown + Random::Range(-deviation, deviation);
}

void Polyhedron::InstanceOfAttack(double damage, bool isCritSuccesful, float duration) {
    // The enemy may be gone by the time of the strike, since EndCycle does not stop the animation.
    if (!playerTargetEnemy)
        return;
    attackSound.Play();
    const ElementAttackPool& pool = *attackData.attackPool;
    pool.Create(Object().Position(), Math::noRotation)
        ->SetData({.pool = &pool,
                   .damage = damage,
                   .duration = duration,
                   .polyhedron = &Object(),
                   .targetEnemy = playerTargetEnemy,
                   .elementDamageColor = projectileDamageTextColor,
                   .damageType = elementieItem->elementType,
                   .isCritical = isCritSuccesful});
}
