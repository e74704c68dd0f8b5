#include "game/hero/controllers/BoatPlayer.h"

#include "engine/scene/Register.h"
#include "game/hero/controllers/MountPlayer.h"
#include "game/hero/stats/HeroStats.h"

namespace {

void PauseMount(bool isPaused) {
    if (const Ref<MountPlayer> mount = MountPlayer::Instance())
        mount->SetPauseState(isPaused);
}

} // namespace

REGISTER_COMPONENT(BoatPlayer) {
    fields.Base<PlayerController>();
}

void BoatPlayer::OnCreate() {
    Service<BoatPlayer>::Replace(this);
    Initialize();
}

const AStats& BoatPlayer::Stats() const {
    return HeroStats::Boat();
}

void BoatPlayer::OnActivate() {
    PlayerController::OnActivate();
    PauseMount(true);
}

void BoatPlayer::OnDeactivate() {
    PlayerController::OnDeactivate();
    PauseMount(false);
}

Vec3 BoatPlayer::RespawnBasePoint() const {
    return Player::Instance()->DefaultPosition();
}

void BoatPlayer::StartAttack() {
    PlayerController::StartAttack();
    shotsDuringAttack = Math::RoundToInt(StatValue(StatType::GunsAmount));
}

// The count runs down to -1, so a boat that meets an enemy long after its last cycle opens with an extra shot.
void BoatPlayer::FireDueGun() {
    const double guns = StatValue(StatType::GunsAmount);
    if (guns <= 0 || shotsDuringAttack < 0 || attackTimer > AttackCooldown() / guns * (shotsDuringAttack - 1))
        return;
    Attack();
    --shotsDuringAttack;
}

void BoatPlayer::DuringAttack() {
    FireDueGun();
    const Vec3 toEnemy = DirectionToEnemy();
    const Vec3 starboard = Object().Rotation() * Math::right;
    const Vec3 nearerSide = Math::SignedAngle(Object().Forward(), toEnemy) >= 0 ? starboard : -starboard;
    // Flat, or the boat would never settle beside an enemy that floats higher than it does.
    TurnBy(Math::SignedAngle(nearerSide, Math::Flatten(toEnemy)));
}

void BoatPlayer::DuringPeaceStates() {
    if (!IsNearestEnemyCloseEnoughToAttack())
        return;
    FireDueGun();
    AdvanceAttackCycle();
}
