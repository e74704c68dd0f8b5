/*
 * Swaps the hero between foot and horse. A peaceful state on foot starts a wait, which the frame
 * counts up and which ends in CallHorse; a fighting state on horseback leads to CallPlayer. Both
 * switch through PCM, whose activation hooks settle which navigation agent runs, and then carry
 * over place and health. Between switches the inactive form is moved along with the active one,
 * unless the mount is paused.
 */
#include "game/hero/controllers/MountPlayer.h"

#include "engine/animation/Animator.h"
#include "engine/effects/ParticleEffect.h"
#include "engine/navigation/NavAgent.h"
#include "engine/scene/Register.h"
#include "game/core/DataManager.h"
#include "game/hero/combat/AnimatorCallbackProvider.h"
#include "game/hero/controllers/PCM.h"
#include "game/hero/display/PlayerHealthBar.h"
#include "game/progression/research/ResearchesConfig.h"

namespace {

constexpr float changeFxHeight = 1.5f;

bool IsPeaceful(PlayerState state) {
    return state == PlayerState::Idle || state == PlayerState::Running;
}

bool IsFighting(PlayerState state) {
    return state == PlayerState::GoingToEnemy || state == PlayerState::Attacking;
}

} // namespace

REGISTER_COMPONENT(MountPlayer) {
    fields.Base<Player>();
    fields.Required("currentAnimator", &MountPlayer::currentAnimator);
    fields.Required("currentAnimatorCallbackProvider", &MountPlayer::currentAnimatorCallbackProvider);
    fields.Required("changeFx", &MountPlayer::changeFx);
    fields.Optional("timeToShowProgressbar", &MountPlayer::timeToShowProgressbar);
    fields.Optional("changeTime", &MountPlayer::changeTime);
}

Research& MountPlayer::Horse() {
    return *DataManager::Instance()->researchesConfig->researches.At(ResearchID("horse"));
}

void MountPlayer::OnCreate() {
    Service<MountPlayer>::Replace(this);
    Initialize();
}

void MountPlayer::OnFirstFrame() {
    Player::OnFirstFrame();
    StateChanged.Subscribe(this, &MountPlayer::OnOwnStateChanged);
    Player::Instance()->StateChanged.Subscribe(this, &MountPlayer::OnHeroStateChanged);
    // Only noted here; OnFrame makes the call once the hero on foot is active and alive.
    Horse().Upgraded.Subscribe(this, [this] { isCallPending = true; });
    // No change of state has been heard yet, so a hero that already owns the horse starts its wait
    // here.
    isAwaiting = Horse().Level() > 0;
    UseAgentOfActiveForm();
}

void MountPlayer::OnFrame() {
    Player::OnFrame();
    if (isPaused)
        return;
    KeepTogether();
    // The order is a priority: being mounted settles a pending call, and a pending call that can
    // be met skips the wait.
    if (IsActive())
        isCallPending = false;
    else if (isCallPending && Player::Instance()->IsActive() && Player::Instance()->IsAlive())
        CallHorse();
    else if (isAwaiting)
        Await();
}

void MountPlayer::KeepTogether() {
    Player& onFoot = *Player::Instance();
    const Vec3 position = (IsActive() ? *this : onFoot).Object().Position();
    Player& follower = IsActive() ? onFoot : *this;
    follower.Object().SetPosition(position);
    // The follower's saved position is written as well, so that both saves name the same place.
    follower.SetPositionSave(position);
}

// One timer serves two phases. With the default times it first runs unseen for 1.5 seconds, then
// restarts from zero and fills the bar over 0.75 seconds, so 0.3 seconds into the second phase the
// bar stands at 0.4.
void MountPlayer::Await() {
    const Ref<PlayerHealthBar> bar = Player::Instance()->HealthBar();
    timer += Time::Delta();
    if (!isChanging) {
        if (timer < timeToShowProgressbar)
            return;
        timer = 0;
        isChanging = true;
        bar->ShowMountProgressBar();
    }
    bar->SetMountProgress(timer / changeTime);
    if (timer >= changeTime)
        CallHorse();
}

void MountPlayer::StopAwaiting() {
    isAwaiting = isChanging = false;
    Player::Instance()->HealthBar()->HideMountProgressBar();
}

void MountPlayer::OnHeroStateChanged(PlayerState previous, PlayerState next) {
    // A change between Idle and Running passes both tests, so it stops the wait and begins it
    // again from zero.
    if (IsPeaceful(previous))
        StopAwaiting();
    if (IsPeaceful(next) && Horse().Level() > 0) {
        timer = 0;
        isAwaiting = true;
    }
}

void MountPlayer::OnOwnStateChanged(PlayerState, PlayerState next) {
    if (IsFighting(next))
        CallPlayer();
}

void MountPlayer::CallHorse() {
    const Player& onFoot = *Player::Instance();
    StopAwaiting();
    isCallPending = false;
    // The switch comes before PlaceAt, so this form is already the active one, with its agent on,
    // when it is set down.
    PCM::Instance()->ChangeController<MountPlayer>();
    PlaceAt(onFoot.Object().Position(), onFoot.Object().Rotation());
    PlayChangeFx();
    CopyHealthFrom(onFoot);
}

void MountPlayer::CallPlayer() {
    PlayChangeFx();
    PCM::Instance()->ChangeController<Player>();
    currentAnimator->Play("Basic Idle");
    Player::Instance()->PlaceAt(Object().Position(), Object().Rotation());
    // Health lost on horseback goes with the hero when it dismounts.
    Player::Instance()->SetCurrentHealth(CurrentHealth());
}

void MountPlayer::PlayChangeFx() const {
    const Vec3 position = Object().Position() + Math::up * changeFxHeight;
    changeFx.Instantiate({.position = position, .rotation = Object().Rotation()})->Play();
}

void MountPlayer::Move() {
    // The horse's speed comes on top of the hero's own: 5 and 3 give 8.
    Steer(StatValue(StatType::MoveSpeed) + StatValue(StatType::HorseSpeed));
}

void MountPlayer::OnActivate() {
    Player::OnActivate();
    UseAgentOfActiveForm();
    // It was frozen in the state it left in, and only a change of state makes it leave again.
    if (State() != PlayerState::Death)
        TryChangeState(PlayerState::Idle);
}

void MountPlayer::OnDeactivate() {
    Player::OnDeactivate();
    UseAgentOfActiveForm();
}

// Leaves one of the two agents on. It can be called from the activation hooks because PCM changes
// the active flag before it runs them.
void MountPlayer::UseAgentOfActiveForm() {
    Player::Instance()->NavMeshAgent()->SetEnabled(!IsActive());
    NavMeshAgent()->SetEnabled(IsActive());
}
