/*
 * Runs the hero's healing perks on top of `Perk`, which supplies the stats, the timers and the one
 * held effect. The shield is a plain number that `AddShield` fills and `ConsumeShield` drains, and
 * its effect is on show while that number is above zero. Meditation decides anew in each frame
 * whether the hero is at rest, and asks the shield perk whether there is still something to fill.
 * Rebirth is started by a call to `TryActivate`; its `OnFrame` then runs down the cooldown and
 * ends the protection that the revival began.
 */
#include "game/hero/perks/HealingPerks.h"

#include "engine/animation/Animator.h"
#include "engine/base/Log.h"
#include "engine/scene/Register.h"
#include "game/core/tools/Formatting.h"
#include "game/hero/controllers/MountPlayer.h"
#include "game/hero/controllers/PCM.h"
#include "game/hero/stats/AStats.h"

namespace Features::Perks {

using enum StatType;
using Tools::FormatNumber;

namespace {

/// A scratch is not worth sitting down for.
constexpr double meditationStartShare = 0.99;

} // namespace

// Blood Magic

REGISTER_COMPONENT(LifeStealPerk) {
    fields.Base<Perk>();
    fields.Optional("fxPrefab", &LifeStealPerk::fxPrefab);
}

void LifeStealPerk::ShowStats() const {
    LogStats("BLOOD MAGIC", {BloodMagicPercent, BloodMagicCap}, fmt::format("Heal: {}\n", player->BloodMagicHeal()));
}

// The shield

REGISTER_COMPONENT(OverhealShieldPerk) {
    fields.Base<Perk>();
    fields.Optional("shieldFxPrefab", &OverhealShieldPerk::shieldFxPrefab);
}

void OverhealShieldPerk::OnCreate() {
    // Without a player the perk is switched off and not registered as a service.
    if (CheckPlayer("[OverhealShieldPerk] Player instance not assigned!"))
        Service<OverhealShieldPerk>::Set(this);
}

double OverhealShieldPerk::GetMaxShield() const {
    if (StatValue(OverHealShieldPercent) <= 0)
        return 0;
    // With 1000 maximum health, 20 percent and a cap of 150, the share of 200 is cut to 150.
    return CappedShare(player->MaxHealth(), OverHealShieldPercent, OverHealShieldCap);
}

bool OverhealShieldPerk::IsLearned() const {
    // This goes by the level of the cap stat, not by the percentage that `GetMaxShield` tests.
    return player->Stats()[OverHealShieldCap].Level() > 0;
}

void OverhealShieldPerk::AddShield(double amount) {
    // With 80 in the shield and a maximum of 100, adding 50 gives 100. If the maximum has since
    // dropped below the current shield, `raised` is not above it and the method returns, so
    // healing does not shrink a shield.
    const double raised = std::min(currentShield + amount, GetMaxShield());
    if (!IsPerkForm() || raised <= currentShield)
        return;
    // The exchange yields the old value, so the effect starts when the shield rises from nothing
    // and not at each top-up.
    if (std::exchange(currentShield, raised) <= 0)
        ShowFX();
}

double OverhealShieldPerk::ConsumeShield(double damage) {
    if (damage <= 0 || currentShield <= 0)
        return damage;
    // Damage equal to the shield does not pass this test: it breaks the shield below and leaves 0
    // for health.
    if (damage < currentShield) {
        currentShield -= damage;
        absorbSound.Play();
        Log::Info("[Overheal Shield] Absorbed {} damage. Shield remaining: {}", FormatNumber(damage),
                  FormatNumber(currentShield));
        return 0;
    }
    // A shield of 30 hit for 50 absorbs 30, drops to zero and passes 20 on to health.
    const double absorbed = std::exchange(currentShield, 0);
    HideFX();
    breakSound.Play();
    Log::Info("[Overheal Shield] Shield broken! Absorbed {} damage, {} HP damage remaining", FormatNumber(absorbed),
              FormatNumber(damage - absorbed));
    return damage - absorbed;
}

void OverhealShieldPerk::DebugResetShield() {
    currentShield = 0;
    HideFX();
    Log::Info("[Overheal Shield] Shield reset");
}

void OverhealShieldPerk::ShowStats() const {
    LogStats("OVERHEAL SHIELD", {OverHealShieldPercent, OverHealShieldCap},
             fmt::format("Shield: {} of {}\n", currentShield, GetMaxShield()));
}

// Meditation

REGISTER_COMPONENT(MeditationPerk) {
    fields.Base<Perk>();
    fields.Optional("activationDelay", &MeditationPerk::activationDelay);
    fields.Optional("idleSpeedThreshold", &MeditationPerk::idleSpeedThreshold);
    fields.Optional("godrayPrefab", &MeditationPerk::godrayPrefab);
}

void MeditationPerk::OnFrame() {
    // Outside the perk form everything here stands still: the timer, the multiplier and an active
    // meditation stay as they were.
    if (!IsPerkForm())
        return;
    currentMultiplier = StatValue(MeditationRegenMultiplier);
    if (currentMultiplier <= 0)
        return DeactivateMeditation();
    if (CanMeditate()) {
        // Rest has to last without a break. With the default delay of 2 seconds, one frame of
        // movement at 1.9 seconds sets the timer back to zero. Once the delay is over this branch
        // calls `ActivateMeditation` in each frame, which relies on that method ignoring repeats.
        idleTimer += Time::Delta();
        if (idleTimer >= activationDelay)
            ActivateMeditation();
    } else {
        DeactivateMeditation();
        idleTimer = 0;
    }
    // Stored after `CanMeditate`, which measures the movement since the last frame. Stored before
    // it, the distance would be zero and a walking hero would count as idle.
    lastPosition = HeroPosition();
}

bool MeditationPerk::CanMeditate() const {
    // In the saddle a calm, idle mount is enough; neither health nor shield is looked at.
    if (const Ref<MountPlayer> mount = PCM::Instance()->Current().As<MountPlayer>())
        return !mount->NearestEnemy() && mount->State() == PlayerState::Idle;
    if (!IsPlayerIdle() || !IsPlayerOutOfCombat())
        return false;
    // Once the shield is learned, room in the shield decides and health is not consulted, so
    // resting goes on past full health until the shield is full as well.
    if (const Ref<OverhealShieldPerk> shield = OverhealShieldPerk::Instance(); shield && shield->IsLearned())
        return shield->CurrentShield() < shield->GetMaxShield();
    // Starting and stopping have different limits, so that the perk does not flicker near full
    // health. With 1000 maximum health it starts below 990, but once active it carries on up to
    // 1000.
    return player->CurrentHealth() < player->MaxHealth() * (isActive ? 1 : meditationStartShare);
}

bool MeditationPerk::IsPlayerIdle() const {
    // The threshold is a speed, so it is scaled by the frame time: at 0.1 metres a second and a
    // frame of 0.02 seconds, the hero may move less than 0.002 metres.
    return glm::distance(lastPosition, HeroPosition()) < idleSpeedThreshold * Time::Delta();
}

bool MeditationPerk::IsPlayerOutOfCombat() const {
    return player->State() != PlayerState::Attacking && player->State() != PlayerState::GoingToEnemy
           && !player->NearestEnemy();
}

void MeditationPerk::ActivateMeditation() {
    // The flag is set and tested in one step, so repeated calls neither hold the effect again nor
    // fill the log.
    if (std::exchange(isActive, true))
        return;
    HoldFx(godrayPrefab);
    Log::Info("[Meditation] Activated! Regen multiplier: {}x", currentMultiplier);
}

void MeditationPerk::DeactivateMeditation() {
    // `OnFrame` calls this in each frame without rest, so it has to do nothing when meditation is
    // already off.
    if (!std::exchange(isActive, false))
        return;
    ReleaseFx();
    Log::Info("[Meditation] Deactivated");
}

void MeditationPerk::ShowStats() const {
    LogStats("MEDITATION", {MeditationRegenMultiplier, HealthRegeneration});
}

// Rebirth

REGISTER_COMPONENT(RebirthPerk) {
    fields.Base<Perk>();
    fields.Optional("reviveFxPrefab", &RebirthPerk::reviveFxPrefab);
    fields.Optional("protectionTime", &RebirthPerk::protectionTime);
    fields.Rule([](const RebirthPerk& perk, const Checker& checker) {
        // `OnFrame` lifts the protection when the timer runs from above zero to zero or below. A
        // timer that starts at zero is skipped there, and `Activate` also divides by this time.
        if (perk.protectionTime <= 0)
            checker.Fault("protectionTime must be above 0, or the protection never ends");
    });
}

void RebirthPerk::OnCreate() {
    if (CheckPlayer("[RebirthPerk] Player instance not assigned!"))
        Service<RebirthPerk>::Set(this);
}

void RebirthPerk::OnFrame() {
    // The cooldown already runs while the hero is recovering.
    CountDown(cooldownRemaining);
    if (recoveryRemaining <= 0)
        return;
    CountDown(recoveryRemaining);
    // Reached once for each revival, since the check above returns early in later frames.
    if (recoveryRemaining <= 0)
        SetRecovering(false);
}

bool RebirthPerk::TryActivate() {
    const double percent = StatValue(RebirthHpPercent);
    // A percentage of zero means that the perk has not been gained. A refused call changes
    // nothing, so the caller can go on with the death.
    if (percent <= 0 || cooldownRemaining > 0)
        return false;
    Activate(percent);
    return true;
}

void RebirthPerk::Activate(double hpPercent) {
    player->SetCurrentHealth(hpPercent / 100 * player->MaxHealth());
    cooldownRemaining = static_cast<float>(StatValue(RebirthCooldown));
    recoveryRemaining = protectionTime;
    // The playing speed for the clip: 1.5 seconds over a protection of 2 gives 0.75. It is set
    // before `SetRecovering` starts the clip.
    player->CurrentAnimator()->SetFloat("Rebirth", ANIMATION_DURATION / protectionTime);
    SetRecovering(true);
    SpawnFX();
    Log::Info("[Rebirth] Activated! Revived with {} HP ({}%). Cooldown: {}s, Immune: {}s",
              FormatNumber(player->CurrentHealth()), hpPercent, cooldownRemaining, protectionTime);
}

// Has to be called in pairs: `Activate` passes true and `OnFrame` false. Without the second call
// the hero would stay immune and rooted to the spot.
void RebirthPerk::SetRecovering(bool isRecovering) const {
    player->SetImmune(isRecovering);
    player->SetMovementLocked(isRecovering);
    player->CurrentAnimator()->Play(isRecovering ? "DieRecovery" : "Basic Idle");
}

void RebirthPerk::DebugActivate() {
    // Skips the wait, but the revival still needs a percentage above zero.
    cooldownRemaining = 0;
    TryActivate();
}

void RebirthPerk::ResetCooldown() {
    cooldownRemaining = 0;
    Log::Info("[RebirthPerk] Cooldown reset");
}

void RebirthPerk::ShowStats() const {
    LogStats("REBIRTH", {RebirthHpPercent, RebirthCooldown, RebirthChance},
             fmt::format("Revives with: {} HP\nReady in: {:.1f}s\n",
                         StatValue(RebirthHpPercent) / 100 * player->MaxHealth(), CooldownRemaining()));
}

} // namespace Features::Perks
