// The choice of a target, and all else that the controller asks of enemies.

#include "engine/navigation/NavAgent.h"
#include "game/hero/combat/Weapon.h"
#include "game/hero/controllers/PCM.h"
#include "game/hero/controllers/PlayerController.h"
#include "game/hero/enemies/Enemy.h"
#include "game/hero/spawners/EnemySpawner.h"
#include "game/hero/spawners/WorldManager.h"

namespace {

/// While it hacks at an obstacle, the hero looks round once in this many frames.
constexpr int lookRoundFrames = 10;
/// It walks this far into its reach before it strikes, so that a small step of the enemy does not break off the fight.
constexpr float approachMargin = 0.4f;

bool IsWithin(Vec3 offset, float radius) {
    return Math::SquaredLength(offset) <= radius * radius;
}

/// An obstacle takes no damage while it is guarded.
bool GoesBefore(const Enemy& guard, const Enemy& obstacle) {
    return guard.Spawner()->IsDefender() && obstacle.Spawner()->isObstacle;
}

} // namespace

void PlayerController::ChooseEnemy() {
    if (Time::FrameCount() % lookRoundFrames == 0 && TryLeaveObstacle())
        return;
    if (IsNearestEnemyOutOfAgroRange())
        SetTarget(GetNearestEnemy());
}

bool PlayerController::TryLeaveObstacle() {
    if (!nearestEnemy || !nearestEnemy->Spawner()->isObstacle)
        return false;
    const Ref<Enemy> better = GetNearestEnemy();
    if (!better || better == nearestEnemy)
        return false;
    SetTarget(better);
    return true;
}

void PlayerController::SetTarget(Ref<Enemy> enemy) {
    if (nearestEnemy)
        nearestEnemy->RemoveTarget(false);
    nearestEnemy = enemy;
    if (enemy)
        enemy->SetTarget();
}

Ref<Enemy> PlayerController::GetNearestEnemy() const {
    const bool isAtSea = PCM::Instance()->IsOnBoat();
    const float radius = AggroRadius();
    Ref<Enemy> best;
    float bestDistance = std::numeric_limits<float>::max();
    for (const Ref<Enemy>& enemy : WorldManager::Instance()->VisibleEnemies()) {
        // One that has just lost its last health is not yet in its Death state.
        if (!enemy || !enemy->IsTargetable() || !enemy->IsAlive())
            continue;
        if (enemy->Spawner()->isWaterEnemy != isAtSea || enemy->Spawner()->IsLockedByVip())
            continue;
        const float distance = Math::SquaredDistance(enemy->Object().Position(), Object().Position());
        if (distance >= radius * radius || (best && GoesBefore(*best, *enemy)))
            continue;
        if (distance < bestDistance || GoesBefore(*enemy, *best)) {
            best = enemy;
            bestDistance = distance;
        }
    }
    return best;
}

Ref<IAttackTarget> PlayerController::Target() const {
    return nearestEnemy;
}

Vec3 PlayerController::DirectionToEnemy() const {
    return nearestEnemy->Object().Position() - Object().Position();
}

bool PlayerController::IsNearestEnemyCloseEnoughToAttack() const {
    const float margin = state == PlayerState::GoingToEnemy ? approachMargin : 0;
    return nearestEnemy && nearestEnemy->IsAlive() && IsWithin(DirectionToEnemy(), AttackRadius() - margin);
}

bool PlayerController::IsNearestEnemyOutOfAgroRange() const {
    return !nearestEnemy || !nearestEnemy->IsAlive() || !IsWithin(DirectionToEnemy(), AggroRadius());
}

void PlayerController::MoveToAnEnemy() {
    if (!nearestEnemy || !navMeshAgent->IsOnMesh())
        return;
    moveSpeed = static_cast<float>(StatValue(StatType::MoveSpeed));
    navMeshAgent->SetSpeed(moveSpeed);
    navMeshAgent->SetDestination(nearestEnemy->Object().Position());
}

void PlayerController::Engage() {
    // The mount has dropped its target by now; the hero on foot engages it in the next frame.
    if (nearestEnemy)
        nearestEnemy->ForceAggro();
    if (const Ref<Weapon> weapon = CurrentWeapon())
        weapon->Prepare();
}

void PlayerController::AnnounceKiller() const {
    if (nearestEnemy)
        KilledBySpawnEvent().Raise(nearestEnemy->Spawner());
}
