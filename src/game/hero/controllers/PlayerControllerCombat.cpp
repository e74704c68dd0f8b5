// The attack cycle and the damage dealt.

#include "engine/base/Random.h"
#include "game/core/DataManager.h"
#include "game/economy/inventory/ItemsHolder.h"
#include "game/hero/combat/Weapon.h"
#include "game/hero/controllers/PlayerController.h"
#include "game/hero/skins/Skins.h"
#include "game/hero/stats/HeroStats.h"

namespace {

/// The share of the remaining angle that the hero turns in a second.
constexpr float turnRate = 10;
// Below this angle the hero stops turning, so it does not chase tiny changes of direction.
constexpr float leastTurnDegrees = 1;

} // namespace

float PlayerController::AttackRadius() const {
    return static_cast<float>(StatValue(StatType::AttackRadius));
}

double PlayerController::AttackCooldown() const {
    // The first age lands two blows in a cycle.
    const double blows = DataManager::Instance()->Age() == Age::MammalAge ? 2 : 1;
    // An attack speed of 200 gives a cycle of 0.5 seconds, or 1 second in MammalAge.
    return blows * 100 / StatValue(StatType::AttackSpeed);
}

Ref<Weapon> PlayerController::CurrentWeapon() const {
    return skins->CurrentWeapon();
}

void PlayerController::AdvanceAttackCycle() {
    // A cycle left open by walking away is still open on return, and must run out before a new one
    // starts. Leaving a fight therefore does not shorten the wait.
    if (isAttacking)
        EndAttack();
    else
        StartAttack();
}

void PlayerController::StartAttack() {
    isAttacking = true;
    isAttacked = false;
    attackTimer = AttackCooldown();
    AttackStarted.Raise();
}

void PlayerController::EndAttack() {
    if (attackTimer > 0)
        return;
    isAttacking = isAttacked = false;
    AttackEnded.Raise();
}

void PlayerController::Attack() {
    // Marked before the weapon acts, as its hit may come back through MakeDamage at a later time.
    isAttacked = true;
    if (const Ref<Weapon> weapon = CurrentWeapon())
        weapon->Attack(Target(), {this, [this](Ref<IAttackTarget> target) { MakeDamage(target); }});
    else
        MakeDamage(Target());
    Attacked.Raise();
}

void PlayerController::DuringAttack() {
    // DirectionToEnemy needs a target; ProcessTransitions enters Attacking only with a living one
    // within reach.
    TurnBy(Math::SignedAngle(Math::Flatten(Object().Forward()), Math::Flatten(DirectionToEnemy())));
}

void PlayerController::TurnBy(float degrees) {
    if (std::abs(degrees) < leastTurnDegrees)
        return;
    // At 0.02 seconds a frame the share is 0.2, so 90 degrees turn by 18, then the remaining 72 by
    // 14.4. The clamp keeps a frame longer than 0.1 seconds from turning past the enemy.
    const float share = Math::Clamp01(Time::Delta() * turnRate);
    Object().SetRotation(Math::AngleAxis(degrees * share, Math::up) * Object().Rotation());
}

PlayerController::Hit PlayerController::RollHit() const {
    const float roll = Random::Range(0.f, 100.f);
    double attack = StatValue(StatType::Attack);
    // The glove is worn on foot; the boat fights with its own guns.
    if (const Ref<ItemsHolder> holder = ItemsHolder::Instance(); holder && &Stats() == &HeroStats::OnFoot())
        attack = holder->WithWornGlove(attack);
    // The comparison is strict, so a chance of 0 never gives a critical hit.
    const bool isCritical = StatValue(StatType::CritChance) > roll;
    // CritDamage is a percentage of the whole hit: at 150, an attack of 40 gains 20 and deals 60.
    const double bonus = isCritical ? attack * (StatValue(StatType::CritDamage) - 100) / 100 : 0;
    return {attack + bonus, isCritical};
}

void PlayerController::MakeDamage(Ref<IAttackTarget> target) {
    const Hit hit = RollHit();
    if (target)
        target->GetDamage(AttackSource::Player, hit.damage, hit.isCritical, false, nullptr);
}
