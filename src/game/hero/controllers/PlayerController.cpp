// The controller's life, its state machine and its walking.

#include "game/hero/controllers/PlayerController.h"

#include "engine/effects/DamageNumber.h"
#include "engine/effects/ParticleEffect.h"
#include "engine/navigation/NavAgent.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Register.h"
#include "engine/ui/controls/Joystick.h"
#include "game/core/DataManager.h"
#include "game/hero/combat/Weapon.h"
#include "game/hero/controllers/PCM.h"
#include "game/hero/skins/Skins.h"
#include "game/hero/stats/AStats.h"

// Drives a form of the hero frame by frame: it picks a target, moves the state machine on, then
// acts on the state it is in. Initialize loads the saved places and subscribes to the stats, and
// OnFirstFrame fills in health and age once the rest of the scene can be asked. ProcessTransitions
// decides the state anew each frame from health, joystick and target, TryChangeState does what
// every change shares, and ProcessStates moves, attacks and regenerates. PlaceAt moves the object
// with its agent switched off, and leaves the agent on afterwards.
void APlayerController::PlaceAt(Vec3 position, std::optional<Quat> rotation) {
    NavMeshAgent()->SetEnabled(false);
    Object().SetPosition(position);
    if (rotation)
        Object().SetRotation(*rotation);
    NavMeshAgent()->SetEnabled(true);
}

void PlayerController::Describe(Fields<PlayerController>& fields) {
    fields.Required("joystick", &PlayerController::joystick);
    fields.Required("navMeshAgent", &PlayerController::navMeshAgent);
    fields.Required("skins", &PlayerController::skins);
    fields.Required("hpBarTransform", &PlayerController::hpBarTransform);
    fields.Required("attackRadiusDrawerTransform", &PlayerController::attackRadiusDrawerTransform);
    fields.Required("trailFx", &PlayerController::trailFx);
    fields.Required("damageNumberPrefab", &PlayerController::damageNumberPrefab);
    fields.Optional("damageHighlightColor", &PlayerController::damageHighlightColor);
    fields.Optional("respawnToLastBridge", &PlayerController::respawnToLastBridge);
}

void PlayerController::Initialize() {
    // The object's position in the scene is the default for both places. The keys contain SaveKey,
    // so another SaveKey would lose what is saved.
    lastPosition = SavedVector3("Last " + SaveKey() + " Position", Object().Position(), InTheWorld());
    spawnPosition = SavedVector3("Last " + SaveKey() + " Spawn Position", Object().Position(), InTheWorld());
    fakeBuks = SavedFloat(SaveKey() + ".FakeBuks", 0, Within(0, mostOfACurrency));
    // The agent snaps to the mesh when first asked, by then with the obstacles that the spawners' first units set
    // down, so that the tiles about the hero are built once.
    navMeshAgent->Object().SetPosition(lastPosition.Value());

    Stats()[StatType::Health].StatChanged.Subscribe(this, &PlayerController::OnHealthChanged);
    Stats()[StatType::AttackRadius].StatChanged.Subscribe(this, &PlayerController::OnAttackRadiusChanged);
    for (const auto& [type, stat] : Stats())
        stat->StatChanged.Subscribe(this, [this] { StatsChanged.Raise(); });
}

void PlayerController::OnFirstFrame() {
    ComeAshoreIfStranded();
    // Health is not saved: each start begins with full health. These values and the calls below
    // are set by hand, as the subscriptions only report later changes.
    maxHealth = currentHealth = StatValue(StatType::Health);
    OnAttackRadiusChanged();
    OnAgeChanged(DataManager::Instance()->Age());
    DataManager::Instance()->AgeChanged.Subscribe(this, &PlayerController::OnAgeChanged);
    PCM::Instance()->RegisterController(this);
}

void PlayerController::OnActivate() {
    Object().Require<Collider>()->SetEnabled(true);
}

void PlayerController::OnDeactivate() {
    Object().Require<Collider>()->SetEnabled(false);
    // Frozen, it would leave its marker on the enemy for good.
    SetTarget(nullptr);
}

double PlayerController::StatValue(StatType type) const {
    return Stats()[type].GetValueByCurrentLevel();
}

void PlayerController::OnAgeChanged(Age age) {
    // The flash must end while the old skin is still the current one, or that skin would keep a
    // half-red colour.
    ResetSkinColor();
    skins->SetSkin(static_cast<int>(age));
}

void PlayerController::OnAttackRadiusChanged() {
    // The hero is at full size whenever the circle matters; only a death shrinks it.
    const float ownScale = state == PlayerState::Death ? 1 : Object().LocalScale().x;
    // Twice the radius is the circle's width, and dividing by the hero's scale cancels what the
    // circle inherits. With a radius of 3 and a scale of 1.5 the local scale is 4, which shows as
    // 6.
    attackRadiusDrawerTransform->SetLocalScale(Vec3(2 * AttackRadius() / ownScale));
}

void PlayerController::OnFrame() {
    if (!IsActive())
        return;
    ChooseEnemy();
    ProcessTransitions();
    // The mount hands over in the middle of its transition.
    if (IsActive())
        ProcessStates();
}

void PlayerController::ProcessTransitions() {
    // Only Revive leads out of Death, so Die runs once for each death.
    if (state == PlayerState::Death)
        return;
    if (!IsAlive()) {
        if (TryRebirth())
            return;
        TryChangeState(PlayerState::Death);
        Die();
    } else if (joystick->Direction() != Vec2(0)) {
        // The joystick comes before any enemy: a push breaks off a fight.
        TryChangeState(PlayerState::Running);
    } else if (IsNearestEnemyCloseEnoughToAttack()) {
        // With an attack radius of 3, a walking hero strikes from 2.6 on, then fights on until the
        // enemy is 3 away. Between 3 and 4 it follows, and beyond 4 it goes idle.
        if (TryChangeState(PlayerState::Attacking))
            Engage();
    } else if (IsNearestEnemyOutOfAgroRange()) {
        if (TryChangeState(PlayerState::Idle))
            trailFx->Play();
    } else if (TryChangeState(PlayerState::GoingToEnemy)) {
        // The change of state has just cleared the path, so the new one is set after it.
        MoveToAnEnemy();
    }
}

bool PlayerController::TryChangeState(PlayerState next) {
    if (state == next)
        return false;
    // The state changes first, so that listeners to StateChanged already read the new one.
    const PlayerState previous = std::exchange(state, next);
    navMeshAgent->ResetPath();
    if (const Ref<Weapon> weapon = CurrentWeapon())
        weapon->Prepare();
    navMeshAgent->SetVelocity({});
    StateChanged.Raise(previous, next);
    return true;
}

void PlayerController::ProcessStates() {
    if (state == PlayerState::Death || state == PlayerState::Spawning)
        return;
    // The timer also runs while walking or idle, so a cycle broken off by a step aside still runs
    // out.
    attackTimer -= Time::Delta();
    if (state == PlayerState::Running)
        Move();
    // A lock drops the path; once it is lifted, the missing path makes the branch below set out
    // again.
    if (state == PlayerState::GoingToEnemy && isMovementLocked)
        navMeshAgent->ResetPath();
    else if (state == PlayerState::GoingToEnemy && !navMeshAgent->HasPath())
        MoveToAnEnemy();
    if (state == PlayerState::Attacking) {
        DuringAttack();
        AdvanceAttackCycle();
    } else {
        DuringPeaceStates();
    }
    Regen(1);
}

void PlayerController::Move() {
    if (isMovementLocked)
        navMeshAgent->SetVelocity({});
    else
        Steer(StatValue(StatType::MoveSpeed));
}

void PlayerController::Steer(double fullSpeed) {
    const Vec2 push = joystick->Direction();
    const Vec3 direction = Math::Normalize({push.x, 0, push.y});
    // The length of the push scales the speed: half a push at a full speed of 5 gives 2.5.
    moveSpeed = glm::length(push) * static_cast<float>(fullSpeed);
    navMeshAgent->SetVelocity(direction * moveSpeed);
    Object().SetRotation(Math::LookRotation(direction));
    SavePosition();
}
