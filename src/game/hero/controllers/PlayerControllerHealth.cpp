// Damage taken, healing, death and the way back.

#include "engine/audio/Haptics.h"
#include "engine/base/Log.h"
#include "engine/base/Text.h"
#include "engine/effects/DamageNumber.h"
#include "engine/effects/ParticleEffect.h"
#include "engine/navigation/NavAgent.h"
#include "engine/navigation/Navigation.h"
#include "engine/render/ModelRenderer.h"
#include "game/core/DataManager.h"
#include "game/core/tools/Formatting.h"
#include "game/hero/controllers/MountPlayer.h"
#include "game/hero/controllers/PCM.h"
#include "game/hero/perks/HealingPerks.h"
#include "game/hero/skins/Skins.h"
#include "game/world/bridges/Bridge.h"

using namespace Features::Perks;

namespace {

// One way only: the flash runs to the highlight colour and then back again.
constexpr float hitFlashSeconds = 0.15f;
/// The share of a hit that gets through any armour.
constexpr double leastDamageShare = 0.25;
/// A hit above this share of defence plus health meets the armour, whatever it claims to ignore.
constexpr double piercingLimit = 0.3;

constexpr float shrinkSeconds = 0.25f;
constexpr float growSeconds = 0.35f;
constexpr float respawnSnapRadius = 6;
constexpr float fallbackSnapRadius = 10;
constexpr float sameBridgeDistance = 0.5f;

// Tries the point itself first, then the default position of the hero on foot, whichever form
// asks. Empty when neither has land within its radius.
std::optional<Vec3> LandNear(Vec3 point) {
    if (const auto near = Navigation::NearestPoint(point, respawnSnapRadius))
        return near;
    return Navigation::NearestPoint(Player::Instance()->DefaultPosition(), fallbackSnapRadius);
}

// Without any land the point is returned unchanged, so a respawn still has a place to go.
Vec3 SnapToLand(Vec3 point) {
    return LandNear(point).value_or(point);
}

} // namespace

void PlayerController::SetCurrentHealth(double value) {
    // Ends a running flash first. Otherwise the next one would start from a half-red colour and
    // return to that.
    ResetSkinColor();
    // The number shows the whole loss, even beyond what was left: at 10 health a hit of 25 shows
    // 25, and the clamp below leaves 0.
    if (value < currentHealth)
        ShowHit(currentHealth - value);
    currentHealth = Math::Clamp(value, 0, StatValue(StatType::Health));
}

void PlayerController::CopyHealthFrom(const PlayerController& other) {
    maxHealth = other.maxHealth;
    currentHealth = other.currentHealth;
}

void PlayerController::OnHealthChanged() {
    maxHealth = StatValue(StatType::Health);
    // A higher maximum does not heal: 80 of 100 becomes 80 of 120. A maximum lowered to 60 leaves
    // 60 of 60.
    currentHealth = Math::Clamp(currentHealth, 0, maxHealth);
}

void PlayerController::ResetSkinColor() {
    hitFlash.Kill();
    skins->CurrentRenderer()->SetColor(ModelRenderer::baseColor, Color());
}

void PlayerController::ShowHit(double damage) {
    DamageNumber::Spawn(damageNumberPrefab, hpBarTransform->Position(), Tools::FormatNumber(damage));
    const Ref<ModelRenderer> skin = skins->CurrentRenderer();
    const auto get = [skin] { return skin->GetColor(ModelRenderer::baseColor); };
    const auto set = [skin](Color color) { skin->SetColor(ModelRenderer::baseColor, color); };
    hitFlash = Tweens::To(skin, get, set, damageHighlightColor, hitFlashSeconds)
                   .SetLoops(2, LoopKind::Yoyo)
                   .SetEase(Ease::OutCubic);
    hitSound.Play();
}

double PlayerController::CalculateTotalDamage(double rawDamage, double armour) {
    // A hit of 100 against an armour of 90 takes 25, not 10; against an armour of 40 it takes 60.
    return std::max(rawDamage - armour, rawDamage * leastDamageShare);
}

double PlayerController::HitTaking(double damage, double armour) {
    // The inverse of CalculateTotalDamage: to take 25 past an armour of 90, the smaller of 115 and
    // 100 is enough.
    return std::min(damage + armour, damage / leastDamageShare);
}

void PlayerController::GetDamage(AttackSource, double rawDamage, bool, bool ignoreDefence,
                                 Ref<IAttackTarget> attacker) {
    if (isImmune)
        return;
    const double defence = StatValue(StatType::Defence);
    // With a defence of 50 and a maximum health of 150 the limit is 60: a hit of 60 may pierce,
    // one of 61 meets the armour.
    const bool pierces = ignoreDefence && rawDamage <= piercingLimit * (defence + maxHealth);
    const double damage = CalculateTotalDamage(rawDamage, pierces ? 0 : defence);
    // The shield is the hero's, on foot and mounted; the boat has none.
    const Ref<OverhealShieldPerk> shield = dynamic_cast<Player*>(this) ? OverhealShieldPerk::Instance() : nullptr;
    // The shield takes its part after the armour, and only what it lets through reaches health.
    // DamageTaken below still reports the damage from before the shield.
    SetCurrentHealth(currentHealth - (shield ? shield->ConsumeShield(damage) : damage));
    // The perk gets its chance before the listeners hear of the hit, and before the next frame can
    // turn zero health into a death.
    TryRebirth();
    DamageTaken.Raise(attacker, damage);
    // A hero that is hit while hacking at an obstacle looks for a better target at once, without
    // waiting for its next look round.
    TryLeaveObstacle();
}

void PlayerController::Heal(double amount) {
    if (amount <= 0)
        return;
    // Taken before health changes: at 90 of 100, a heal of 25 fills health and leaves 15 for the
    // shield.
    const double overflow = currentHealth + amount - maxHealth;
    SetCurrentHealth(std::min(currentHealth + amount, maxHealth));
    if (const Ref<OverhealShieldPerk> shield = OverhealShieldPerk::Instance(); shield && overflow > 0)
        shield->AddShield(overflow);
}

void PlayerController::Regen(int times) {
    const double now = Time::Now();
    if (regenNextTick && times == 1 && now < *regenNextTick)
        return;
    // Makes up for seconds without a call, such as those spent inactive. If the next tick was due
    // at 10 and it is now 12.5, three ticks are healed and the next is due at 13.5. The first call
    // counts as one tick.
    const double ticks = std::floor(now - regenNextTick.value_or(now)) + 1;
    const Ref<MeditationPerk> meditation = MeditationPerk::Instance();
    Heal(StatValue(StatType::HealthRegeneration) * ticks * times * (meditation ? meditation->GetRegenMultiplier() : 1));
    regenNextTick = now + 1;
}

void PlayerController::ForceFullRegen() {
    SetCurrentHealth(StatValue(StatType::Health));
}

void PlayerController::SetLastBridge(Ref<Bridge> bridge) {
    if (bridge->RespawnPointIgnore()) {
        Log::Info("[Respawn] The bridge '{}' is no respawn point", bridge->Object().Name());
        return;
    }
    const Vec3 position = bridge->Object().Position();
    // Compared with the saved spawn position rather than lastBridge, so the same bridge is also
    // recognised after a restart, when lastBridge is still empty.
    if (glm::distance(position, SpawnPosition()) <= sameBridgeDistance)
        return;
    lastBridge = bridge;
    SetSpawnPoint(position);
    DataManager::Instance()->SetLastBridge(bridge, position);
}

bool PlayerController::TryRebirth() const {
    // A late hit on a hero that is already dying must not use the perk up.
    const bool isFalling = this == Player::Instance().Get() && !IsAlive() && state != PlayerState::Death;
    // TryActivate comes last because it uses the perk up; the checks before it must all hold
    // first.
    return isFalling && RebirthPerk::Instance() && RebirthPerk::Instance()->TryActivate();
}

void PlayerController::Die() {
    // Needs the target, so it comes before Killed, whose listeners may change things.
    AnnounceKiller();
    Killed.Raise();
    trailFx->Stop();
    navMeshAgent->SetEnabled(false);
    deathSound.Play();
    Haptics::Play(HapticPreset::Failure);
    // The way back hangs on the end of this tween: until Respawn and Revive have run, the hero
    // stays in Death.
    Tweens::Scale(Object(), 0, shrinkSeconds).SetEase(Ease::OutBounce).OnComplete(this, [this] { Respawn(); });
}

Vec3 PlayerController::ChooseRespawnPoint() const {
    const auto& bridge = DataManager::Instance()->LastBridgeRecord();
    const auto& port = DataManager::Instance()->LastPortRecord();
    // The record keeps the place: its bridge or port may have gone with an island that is away now.
    const bool hasBridge = bridge.has_value();
    const bool hasPort = port.has_value();
    Log::Info("[Respawn] Base point {}, bridge record: {}, port record: {}", Text::PositionKey(RespawnBasePoint()),
              hasBridge, hasPort);
    // The later record wins: a port at 200 ticks beats a bridge at 150, and on a tie the bridge is
    // taken.
    if (hasPort && (!hasBridge || port->timestampTicks > bridge->timestampTicks))
        return port->position;
    if (hasBridge)
        return bridge->position;
    return lastBridge && respawnToLastBridge ? lastBridge->Object().Position() : RespawnBasePoint();
}

void PlayerController::ComeAshoreIfStranded() {
    const Vec3 saved = Object().Position();
    if (navMeshAgent->Medium() != NavMedium::Land || Navigation::NearestPoint(saved, respawnSnapRadius))
        return;
    // The land it stood on has left the location since, as an island moved to another one.
    const std::optional<Vec3> land = LandNear(RespawnBasePoint());
    // With no land to be found, the hero stays at its saved place and the save is left alone.
    if (!land)
        return;
    Log::Info("[Respawn] {} saved at {}, off the land: back at {}", SaveKey(), Text::PositionKey(saved),
              Text::PositionKey(*land));
    PlaceAt(*land);
    lastPosition.SetValue(*land);
}

void PlayerController::Respawn() {
    // Chosen before the change of controller, while the form that died is still the one in play.
    // Whichever form that was, the hero comes back on foot.
    const Vec3 chosen = ChooseRespawnPoint();
    PCM::Instance()->ChangeController<Player>();
    const Vec3 point = SnapToLand(chosen);
    Log::Info("[Respawn] Chose {}, on land at {}", Text::PositionKey(chosen), Text::PositionKey(point));
    Player::Instance()->PlaceAt(point);
    if (const Ref<MountPlayer> mount = MountPlayer::Instance())
        mount->PlaceAt(point);
    lastPosition.SetValue(Object().Position());
    // The form that died was shrunk to nothing, so that same form grows back, even if it is no
    // longer the active one.
    Tweens::Scale(Object(), 1, growSeconds).SetEase(Ease::InBounce).OnComplete(this, [this] { Revive(); });
}

void PlayerController::Revive() {
    // Health must be back before the state leaves Death, or the next frame would find no health
    // and let the hero die again.
    ForceFullRegen();
    navMeshAgent->SetEnabled(true);
    trailFx->Play();
    TryChangeState(PlayerState::Spawning);
}
