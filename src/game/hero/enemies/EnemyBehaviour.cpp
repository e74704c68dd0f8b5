/*
 * Decides what an enemy unit does and carries it out. `ProcessTransitions` chooses the state from
 * the unit's health, the hero's condition and the distances between them; `ProcessStates` then
 * does the work of that state. Changes of state go through `TryChangeState`, which drops the
 * agent's path, so a new destination has to be set after it and not before. A running attack
 * cycle, marked by `isAttacking`, holds back the choice of a new state, except on the death of the
 * unit or of the hero.
 */
#include "engine/base/Random.h"
#include "engine/navigation/NavAgent.h"
#include "game/hero/combat/Weapon.h"
#include "game/hero/controllers/APlayerController.h"
#include "game/hero/controllers/PCM.h"
#include "game/hero/enemies/Enemy.h"
#include "game/hero/spawners/EnemySpawner.h"
#include "game/hero/stats/HeroStats.h"

namespace {

constexpr float runHomeSpeedFactor = 2, auraChaseSpeedFactor = 1.5f;
constexpr float shortestRest = 3, longestRest = 6;
constexpr float arrivalDistance = 0.3f, slotArrivalDistance = 0.5f;
/// It closes in to this share of its reach.
constexpr float approachShare = 0.8f;
/// How many times its zone's mean side it follows the hero, beyond its aggro radius.
constexpr float leashZones = 3;

/// A boss begins to grow after that long a fight, and then gains its base reach and speed every `bossGrowthSeconds`.
constexpr float bossPatienceSeconds = 5, bossGrowthSeconds = 10;
constexpr float greatestBossReach = 2, greatestBossSpeed = 3;

/// Under an attack aura, a group needs at most this many hits each to kill the hero.
constexpr double auraHitsToKill = 5;

} // namespace

Ref<APlayerController> Enemy::Hero() {
    const Ref<PCM> switcher = PCM::Instance();
    return switcher ? switcher->Current() : nullptr;
}

bool Enemy::IsOnHerosMedium() const {
    const Ref<PCM> switcher = PCM::Instance();
    // With no switcher the hero counts as being on foot, so a land unit matches and a water unit
    // does not.
    return enemySpawner->isWaterEnemy == (switcher && switcher->IsOnBoat());
}

bool Enemy::HasAttackAura() const {
    return auraType == AuraType::AttackBuff || auraType == AuraType::AttackAggroRadiusBuff;
}

float Enemy::DistanceTo(const SceneObject& other) const {
    return glm::distance(Object().Position(), other.Position());
}

bool Enemy::IsEnemyInSpawnZone() const {
    // Half the mean side serves as the radius of a circle about the spawner: a zone of 20 by 10
    // gives 7.5.
    return DistanceTo(enemySpawner->Object()) < (enemySpawner->TotalZoneSizeX() + enemySpawner->TotalZoneSizeZ()) / 4;
}

bool Enemy::IsPlayerInTwoTimeMoreOverAggroRadius() const {
    return DistanceTo(Hero()->Object()) > 3 * aggroRadius;
}

bool Enemy::IsEnemyTooFarAwayFromSpawn(Vec3 heroPosition) const {
    const EnemySpawner& spawner = *enemySpawner;
    // An aggro radius of 6 and a zone of 20 by 10 give 6 + 3 * 15 = 51. The hero is allowed the
    // unit's reach on top of that.
    const float leash = aggroRadius + leashZones * (spawner.TotalZoneSizeX() + spawner.TotalZoneSizeZ()) / 2;
    return DistanceTo(spawner.Object()) > leash
           || glm::distance(heroPosition, spawner.Object().Position()) > leash + attackRadius;
}

// Changing state

bool Enemy::TryChangeState(EnemyState newState) {
    const bool isFight = newState == EnemyState::Chasing || newState == EnemyState::Attacking;
    // Callers do their follow-up work only on true, so asking for the present state must fail, or
    // that work would be repeated at each update. Death is final, and a fight cannot begin while
    // one side is on water and the other on land.
    if (newState == state || state == EnemyState::Death || (isFight && !IsOnHerosMedium()))
        return false;
    state = newState;
    // Only `Attacking` ends a cycle, and one that was left running would bar every later transition.
    if (state == EnemyState::FreePatrolling)
        EndAttack();
    if (agent)
        agent->ResetPath();
    StateChanged.Raise(state);
    return true;
}

void Enemy::ForceAggro() {
    // A unit already in a fight keeps its cycle and its speed.
    if (IsFighting() || !TryChangeState(EnemyState::Chasing))
        return;
    EndAttack();
    SetAgentSpeed(moveSpeed);
    MoveToPlayer();
}

void Enemy::ProcessTransitions() {
    if (state == EnemyState::Spawning)
        return;
    // Tested before the hero is looked up, so that a unit can die while there is none. `Death`
    // runs once, since a second change to the same state is refused.
    if (!IsAlive()) {
        if (TryChangeState(EnemyState::Death))
            Death();
        return;
    }
    const Ref<APlayerController> hero = Hero();
    if (!hero)
        return;
    const bool isEngaged = IsFighting() || state == EnemyState::ReturningToSpawn;
    // Comes before the test of `isAttacking`, so the hero's death breaks off even a running cycle.
    if (isEngaged && hero->State() == PlayerState::Death)
        return GiveUpChase(strollSpeedFactor);
    if (isAttacking)
        return;
    // A patrolling group has no leash, as its units may be far from the spawner on their route.
    const bool mayChase = enemySpawner->isPatrollingGroup || !IsEnemyTooFarAwayFromSpawn(hero->Object().Position());
    if (isEngaged && !mayChase)
        return GiveUpChase(runHomeSpeedFactor);
    if (!hero->IsAlive())
        return;

    // Within reach it attacks. Beyond that, the aggro radius matters only for starting a chase: a
    // unit that is already chasing or attacking keeps after the hero until the leash stops it.
    const float distance = DistanceTo(hero->Object());
    if (distance <= attackRadius) {
        if (TryChangeState(EnemyState::Attacking) && agent)
            agent->SetStopped(true);
    } else if (mayChase && (distance <= aggroRadius || state == EnemyState::Attacking)) {
        if (TryChangeState(EnemyState::Chasing))
            SetAgentSpeed(moveSpeed * (HasAttackAura() ? auraChaseSpeedFactor : 1));
    }
}

void Enemy::GiveUpChase(float speedFactor) {
    if (!TryChangeState(EnemyState::FreePatrolling))
        return;
    SetAgentSpeed(speedFactor * moveSpeed);
    SetDestination(GetDestinationPoint());
    tempRegenMode = TempRegenMode::On;
}

// The work of each state

void Enemy::ProcessStates() {
    attackTimer -= Time::Delta();
    // Chasing and attacking count as one fight, so stepping between them does not restart the
    // clock.
    attackingStateTimer = IsFighting() ? attackingStateTimer + Time::Delta() : 0;
    switch (state) {
    case EnemyState::FreePatrolling: return Patrolling();
    case EnemyState::Idle: return Rest();
    case EnemyState::Chasing: return MoveToPlayer();
    case EnemyState::Attacking: return Attacking();
    default: return;
    }
}

void Enemy::Patrolling() {
    tempRegenMode = TempRegenMode::On;
    if (enemySpawner->isPatrollingGroup)
        return KeepFormation();
    if (!agent || !agent->HasPath()) {
        // The agent drops its path on arriving, so that is tested before a new place is picked.
        if (HasArrived())
            return StartRest();
        SetAgentSpeed(strollSpeedFactor * moveSpeed);
        SetDestination(GetDestinationPoint());
    }
    // The agent may still hold a path this close to its goal, so arrival is tested here too.
    if (HasArrived())
        StartRest();
}

bool Enemy::HasArrived() const {
    return glm::distance(Object().Position(), currentDestination) <= arrivalDistance;
}

void Enemy::StartRest() {
    idleTimer = Random::Range(shortestRest, longestRest);
    TryChangeState(EnemyState::Idle);
}

void Enemy::KeepFormation() {
    currentDestination = enemySpawner->GetPatrollingUnitPosition(*this);
    // Height is left out, so a slot above or below the ground can still be reached.
    const float distance = glm::length(Math::Flatten(currentDestination - Object().Position()));
    // Resting in a moving group would make the unit switch between `Idle` and `FreePatrolling`,
    // because `Rest` ends as soon as the group moves.
    if (distance < slotArrivalDistance && !enemySpawner->IsGroupMoving())
        TryChangeState(EnemyState::Idle);
    else
        WalkTo(currentDestination);
}

void Enemy::Rest() {
    tempRegenMode = TempRegenMode::On;
    const bool isInPatrol = enemySpawner->isPatrollingGroup;
    idleTimer -= Time::Delta();
    // In a patrolling group the timer has no say: the unit waits for the group to move.
    if (isInPatrol ? !enemySpawner->IsGroupMoving() : idleTimer > 0)
        return;
    TryChangeState(EnemyState::FreePatrolling);
    SetDestination(isInPatrol ? enemySpawner->GetPatrollingUnitPosition(*this) : GetDestinationPoint());
}

void Enemy::GrowBoss() {
    // The growth is 1 up to 5 seconds of fighting, 2 at 15 and 3 at 25. Reach stops growing at the
    // second value, speed at the third. Out of a fight the timer is 0, which brings both back to
    // their base.
    const float growth = 1 + std::max(attackingStateTimer - bossPatienceSeconds, 0.f) / bossGrowthSeconds;
    attackRadius = baseAttackRadius * std::min(growth, greatestBossReach);
    moveSpeed = baseMoveSpeed * std::min(growth, greatestBossSpeed);
    // Before that the agent keeps the speed it was given, which may be that of a stroll or of a
    // run home.
    if (attackingStateTimer >= bossPatienceSeconds)
        SetAgentSpeed(moveSpeed);
}

// Walking

void Enemy::SetAgentSpeed(float speed) const {
    if (agent)
        agent->SetSpeed(speed);
}

void Enemy::WalkTo(Vec3 point) const {
    // Off the mesh the order is dropped, though `SetDestination` has still recorded the point.
    if (agent && agent->IsOnMesh())
        agent->SetDestination(point);
}

void Enemy::SetDestination(Vec3 point) {
    currentDestination = point;
    WalkTo(point);
}

Vec3 Enemy::GetDestinationPoint() const {
    const Vec3 point = enemySpawner->GetSpawnPosition();
    // Keeps the unit's own height, because `HasArrived` measures in all three dimensions.
    return {point.x, Object().Position().y, point.z};
}

void Enemy::MoveToPlayer() const {
    const Ref<APlayerController> hero = Hero();
    if (!hero)
        return;
    const Vec3 heroPosition = hero->Object().Position();
    // The goal lies on the unit's side of the hero. With a base reach of 2 it is 1.6 away, well
    // inside the distance at which the attack begins.
    WalkTo(heroPosition + Math::Normalize(Object().Position() - heroPosition) * approachShare * baseAttackRadius);
}

// Attacking

void Enemy::Attacking() {
    const Vec3 toHero = Math::Flatten(Hero()->Object().Position() - Object().Position());
    Object().LookAt(Object().Position() + toHero);
    // One call ends a cycle and a later one starts the next, which leaves a gap for
    // `ProcessTransitions` to change the state.
    if (!isAttacking)
        Attack();
    else if (attackTimer <= 0)
        EndAttack();
}

void Enemy::Attack() {
    isAttacking = true;
    attackTimer = AttackCycleSeconds();
    AttackStarted.Raise();
}

void Enemy::PrepareAttack() const {
    if (weapon)
        weapon->Prepare();
}

void Enemy::MakeAttack() {
    tempRegenMode = TempRegenMode::Off;
    const Ref<APlayerController> hero = Hero();
    // The hero may have boarded or left a boat since the cycle began; the blow is then dropped.
    if (!hero || !IsOnHerosMedium()) {
        if (TryChangeState(EnemyState::FreePatrolling))
            SetDestination(GetDestinationPoint());
    } else if (weapon) {
        weapon->Attack(hero, {this, [this](Ref<IAttackTarget> target) { MakeDamage(target); }});
    } else {
        MakeDamage(hero);
    }
}

void Enemy::MakeDamage(Ref<IAttackTarget> target) {
    // With a weapon this arrives through a callback, so the unit's life is tested again here.
    if (!IsAlive() || state == EnemyState::Death || !target)
        return;
    const EnemySpawnerStatsPreset& preset = enemySpawner->Preset();
    if (preset.presetType == EnemyStatsPresetType::Vampire)
        SetCurrentHealth(health + maxHealth * preset.healByHitPercent / 100);

    const bool isCritical = preset.presetType == EnemyStatsPresetType::CritGuy
                            && preset.critChance > static_cast<float>(Random::Range(0, 100));
    // `critDamage` is a percentage of the whole blow: 40 at 150 becomes 60.
    double damage = isCritical ? attackDamage * preset.critDamage / 100 : attackDamage;
    if (HasAttackAura()) {
        const double heroHealth = HeroStats::OnFoot()[StatType::Health].GetValueByCurrentLevel();
        // With a hero's health of 1000 and four units, each blow takes at least 1000 / 5 / 4 = 50.
        // The hero's defence is ignored below, as it would otherwise raise the number of hits
        // needed.
        damage = std::max(damage, heroHealth / auraHitsToKill / enemySpawner->UnitAmount());
    }
    target->GetDamage(AttackSource::Enemy, damage, isCritical, HasAttackAura(), this);

    // The hero's perks may have struck back, and a unit that they killed stays dead.
    if (!target->IsAlive() && IsAlive() && state != EnemyState::FreePatrolling) {
        GiveUpChase(strollSpeedFactor);
        health = maxHealth;
    }
}
