#include "engine/animation/Animator.h"
#include "engine/base/Random.h"
#include "engine/scene/Register.h"
#include "game/hero/combat/AnimatorCallbackProvider.h"
#include "game/hero/controllers/Player.h"
#include "game/hero/skins/Skins.h"

namespace {

/// How the animation states of a weapon family are named: "<stance> Idle", "<stance> Locomotion", "<attack> Attack 1".
struct StateNames {
    std::string_view stance;
    std::string_view attack;
    int attackCount = 1;
};

StateNames NamesOf(AttackAnimationState family) {
    using enum AttackAnimationState;
    static const OrderedMap<AttackAnimationState, StateNames> names = {
        {Unarmed, {"Basic", "Unarmed", 3}},
        {Melee, {"Basic", "Sword", 3}},
        {ThrowSpear, {"Basic", "Throwing"}},
        {Bow, {"Basic", "Bow"}},
        {Handgun, {"Basic", "Handgun"}},
        {Hammer, {"Hammer", "Hammer", 2}},
        {ThrowingAxe, {"Basic", "ThrowingAxe"}},
        {Rapier, {"Basic", "Rapier", 2}},
        {Naginata, {"Naginata", "Naginata", 3}},
        {Kunai, {"Basic", "Kunai"}},
        {DoublePistol, {"Basic", "DoublePistol"}},
        {Rifle, {"Rifle", "Rifle"}},
        {AssaultRifle, {"AssaultRifle", "AssaultRifle"}}};
    return names.At(family);
}

// Shares of the clip that is being left.
constexpr float haltFade = 0.25f;
constexpr float arrivalFade = 0.2f;
constexpr float afterAttackFade = 0.15f;

constexpr float runningBlend = 0.5f;

bool IsMoving(PlayerState state) {
    return state == PlayerState::Running || state == PlayerState::GoingToEnemy;
}

} // namespace

/// Plays the states that go with what the hero does and the weapon it holds, at the pace of its stats.
class PlayerAnimationsHandler : public Component {
public:
    static void Describe(Fields<PlayerAnimationsHandler>& fields);

private:
    void OnCreate() override;
    void OnLateFrame() override;

    void OnStateChanged(PlayerState previous, PlayerState next);
    void OnAttackStarted();
    void OnWeaponChanged();
    void SettleAfterAttack();
    /// Plays what goes with the state that the hero is in.
    void Resume();

    /// A hero that is held still is getting up from the dead, which nothing interrupts.
    bool IsRecovering() const { return player->IsMovementLocked(); }
    void FadeToIdle(float fade) const;
    void PlayLocomotion() const;
    void PlayAttack();
    void FitAttackToCycle();
    void FitStrideToSpeed() const;

    Ref<Player> player;
    /// The speeds that the walking and the running clip are made for.
    float minSpeed = 2, maxSpeed = 5;

    /// An attack clip is playing whose speed has yet to be set.
    bool isAttackStarted = false;
    bool wasRecovering = false;
    AttackAnimationState attackAnimationState = AttackAnimationState::Unarmed;
};

REGISTER_COMPONENT(PlayerAnimationsHandler) {
    fields.Required("player", &PlayerAnimationsHandler::player);
    fields.Optional("minSpeed", &PlayerAnimationsHandler::minSpeed);
    fields.Optional("maxSpeed", &PlayerAnimationsHandler::maxSpeed);
}

void PlayerAnimationsHandler::OnCreate() {
    player->StateChanged.Subscribe(this, &PlayerAnimationsHandler::OnStateChanged);
    player->AttackStarted.Subscribe(this, &PlayerAnimationsHandler::OnAttackStarted);
    player->AttackPrepared.Subscribe(this, &PlayerAnimationsHandler::SettleAfterAttack);
    player->AttackAnimationEnded.Subscribe(this, &PlayerAnimationsHandler::SettleAfterAttack);
    player->Skins()->CurrentWeaponChanged.Subscribe(this, &PlayerAnimationsHandler::OnWeaponChanged);
}

void PlayerAnimationsHandler::OnStateChanged(PlayerState previous, PlayerState next) {
    if (IsMoving(next))
        PlayLocomotion();
    else if (next == PlayerState::Idle && previous != PlayerState::Attacking)
        FadeToIdle(haltFade);
    else if (next == PlayerState::Attacking && IsMoving(previous))
        FadeToIdle(arrivalFade);
}

void PlayerAnimationsHandler::OnAttackStarted() {
    if (!isAttackStarted)
        PlayAttack();
}

// A new skin comes this way too, and knows nothing of what the old one was playing.
void PlayerAnimationsHandler::OnWeaponChanged() {
    attackAnimationState = player->AttackAnimationState();
    Resume();
}

void PlayerAnimationsHandler::Resume() {
    if (player->State() == PlayerState::Attacking)
        PlayAttack();
    else if (IsMoving(player->State()))
        PlayLocomotion();
    else
        FadeToIdle(0);
}

void PlayerAnimationsHandler::SettleAfterAttack() {
    if (player->State() == PlayerState::Idle)
        FadeToIdle(afterAttackFade);
}

void PlayerAnimationsHandler::FadeToIdle(float fade) const {
    if (!IsRecovering())
        player->CurrentAnimator()->CrossFade(fmt::format("{} Idle", NamesOf(attackAnimationState).stance), fade);
}

void PlayerAnimationsHandler::PlayLocomotion() const {
    if (!IsRecovering())
        player->CurrentAnimator()->Play(fmt::format("{} Locomotion", NamesOf(attackAnimationState).stance));
}

void PlayerAnimationsHandler::PlayAttack() {
    if (IsRecovering())
        return;
    const StateNames names = NamesOf(attackAnimationState);
    isAttackStarted = true;
    player->CurrentAnimator()->Play(fmt::format("{} Attack {}", names.attack, Random::Range(0, names.attackCount) + 1));
}

void PlayerAnimationsHandler::OnLateFrame() {
    if (std::exchange(wasRecovering, IsRecovering()) && !IsRecovering())
        Resume();
    if (isAttackStarted)
        FitAttackToCycle();
    if (IsMoving(player->State()))
        FitStrideToSpeed();
}

void PlayerAnimationsHandler::FitAttackToCycle() {
    Animator& animator = *player->CurrentAnimator();
    const Clip& clip = animator.CurrentClip();
    if (clip.events.empty())
        return;
    animator.SetFloat("AtkSpeedMul", static_cast<float>(clip.length / player->AttackCooldown()));
    isAttackStarted = false;
}

void PlayerAnimationsHandler::FitStrideToSpeed() const {
    const float speed = player->MoveSpeed();
    const float blend = Math::InverseLerp(minSpeed, maxSpeed, speed);
    player->CurrentCallbackProvider()->ChangeFootstepsState(blend < runningBlend);
    player->CurrentAnimator()->SetFloat("MoveSpeedMul", speed / Math::Clamp(speed, minSpeed, maxSpeed));
    player->CurrentAnimator()->SetFloat("SpeedBlend", blend);
}
