/*
 * Answers hits on the hero with a dagger, a flash or a totem. `RetaliationPerk` subscribes each
 * perk to the damage events of the hero and, once there is one, of the mount; both lead to
 * `OnPlayerDamageTaken`. There the perk checks the form and its stats or chance, and works out its
 * damage at that moment. The flash strikes at once, the dagger waits in a queue until its effect
 * arrives, and the totem is a pooled object that strikes on its own clock.
 */
#include "game/hero/perks/RetaliationPerks.h"

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/base/Text.h"
#include "engine/effects/ParticleEffect.h"
#include "engine/scene/Register.h"
#include "game/core/pools/GameObjectPool.h"
#include "game/core/tools/Formatting.h"
#include "game/hero/controllers/MountPlayer.h"
#include "game/hero/enemies/Enemy.h"
#include "game/hero/spawners/EnemySpawner.h"
#include "game/hero/spawners/WorldManager.h"
#include "game/progression/research/Research.h"

namespace Features::Perks {

using enum StatType;

namespace {

// Used by `DebugFire` alone: a tenth of the defence, whatever the dagger's own stats say.
constexpr double debugDaggerShare = 0.1;
/// The dagger's field reaches past the hero, so that it catches all that starts there.
constexpr float daggerFieldReach = 1.5f;
/// It climbs and takes aim for this share of its time, and darts down in the rest.
constexpr float daggerAimShare = 0.75f;
/// Clear of the health bar.
constexpr float daggerClimb = 4;

// The text in `TotemPerk::ShowStats` spells out this 1.5, so the two have to be changed together.
constexpr float totemReachFactor = 1.5f;
constexpr float totemScatter = 1.5f;
constexpr float totemRiseSeconds = 0.3f;

// The daggers, the flash and the totem all deal their damage through here, so it counts as the
// player's own.
void Strike(IAttackTarget& target, double damage) {
    target.GetDamage(AttackSource::Player, damage, false, false, nullptr);
}

// Returns a list of its own, so the caller's loop does not depend on the list of visible enemies
// staying the same while it strikes.
std::vector<Ref<Enemy>> LandEnemiesWithin(Vec3 centre, float radius) {
    std::vector<Ref<Enemy>> found;
    for (const Ref<Enemy>& enemy : WorldManager::Instance()->VisibleEnemies()) {
        // An enemy without a spawner counts as a land enemy.
        if (!enemy || !enemy->IsTargetable() || (enemy->Spawner() && enemy->Spawner()->isWaterEnemy))
            continue;
        if (Math::SquaredDistance(enemy->Object().Position(), centre) <= radius * radius)
            found.push_back(enemy);
    }
    return found;
}

/// Seen from above, a point picked evenly from inside the unit sphere.
Vec3 RandomFlatOffset() {
    // The volume within a distance grows with its cube, so the cube root spreads the points
    // evenly: a draw of 0.125 gives a distance of 0.5. Without it they would crowd around the
    // centre.
    const float distance = std::cbrt(Random::Value());
    const float height = Random::Range(-1.f, 1.f);
    // Only the level part of the direction is kept: at a height of 0.6 that is 0.8 of the
    // distance. The result has no height of its own and is at most 1 long.
    return Math::AngleAxis(Random::Range(0.f, 360.f), Math::up) * Math::forward * distance
           * std::sqrt(1 - height * height);
}

} // namespace

void RetaliationPerk::OnFirstFrame() {
    player->DamageTaken.Subscribe(this, &RetaliationPerk::OnPlayerDamageTaken);
    TrySubscribeMount();
    // The horse may be gained later in the game, so each upgrade tries again.
    MountPlayer::Horse().Upgraded.Subscribe(this, [this] { TrySubscribeMount(); });
}

void RetaliationPerk::TrySubscribeMount() {
    // The flag keeps later upgrades from subscribing twice, which would answer one hit on the
    // mount two times.
    if (mountSubscribed || !MountPlayer::Instance() || MountPlayer::Horse().Level() <= 0)
        return;
    MountPlayer::Instance()->DamageTaken.Subscribe(this, &RetaliationPerk::OnPlayerDamageTaken);
    mountSubscribed = true;
}

// The dagger

/// A dagger that rises from the hero, takes aim and darts at its target, arriving with the damage.
class DaggerFx : public Component {
public:
    static void Describe(Fields<DaggerFx>& fields);

    void Throw(Vec3 from, Vec3 to);

private:
    void Fly(Vec3 from, float progress) const;

    Ref<SceneObject> target, knife, blood;
    Ref<ForceField> forceField;
};

REGISTER_COMPONENT(DaggerFx) {
    fields.Required("target", &DaggerFx::target);
    fields.Required("knife", &DaggerFx::knife);
    fields.Required("blood", &DaggerFx::blood);
    fields.Required("forceField", &DaggerFx::forceField);
}

void DaggerFx::Throw(Vec3 from, Vec3 to) {
    forceField->SetEndRange(glm::distance(from, to) * daggerFieldReach);
    target->SetPosition(to);
    blood->SetPosition(to);
    // Puts the knife at its start before it is shown, or it could appear for a moment where its
    // last flight ended.
    Fly(from, 0);
    knife->SetActive(true);
    // A reused instance may still have a flight running, and two of them would pull at the same
    // knife.
    Tweens::Kill(this);
    // Linear, because `Fly` does its own easing and splits progress as time: of 0.8 seconds, 0.6
    // go to the climb and 0.2 to the dart. `DaggerPerk` delays the damage by the same constant, so
    // the knife and the damage arrive together.
    Tweens::Progress(this, DaggerPerk::flightSeconds, [this, from](float progress) { Fly(from, progress); })
        .SetEase(Ease::Linear)
        .OnComplete(this, [this] { knife->SetActive(false); });
}

void DaggerFx::Fly(Vec3 from, float progress) const {
    // At progress 0.375 half of the aiming time is over; eased, that is 0.875, so the knife has
    // climbed 3.5 of its 4.
    const float aim = Eased(Ease::OutCubic, Math::InverseLerp(0, daggerAimShare, progress));
    const Vec3 poised = from + Math::up * daggerClimb * aim;
    // Stays at the poised point until progress 0.75, and at 0.875 is halfway to the target. The
    // target's position is read on each call, so the knife follows if it moves.
    knife->SetPosition(Math::Lerp(poised, target->Position(), Math::InverseLerp(daggerAimShare, 1, progress)));
    // Two full turns while it climbs. At the end of the aim the 720 degrees add up to no turn at
    // all, so the knife points straight at the target for the dart.
    knife->SetRotation(Math::LookRotation(target->Position() - poised) * Math::AngleAxis(720 * aim, Math::right));
}

REGISTER_COMPONENT(DaggerPerk) {
    fields.Base<Perk>();
    fields.Optional("daggerPrefab", &DaggerPerk::daggerPrefab);
}

double DaggerPerk::Damage() const {
    return StatValue(DaggerPercent) > 0 ? CappedShare(StatValue(Defence), DaggerPercent, DaggerCap) : 0;
}

void DaggerPerk::OnPlayerDamageTaken(Ref<IAttackTarget> attacker, double damageAmount) {
    // The attacker may be none, and `SpawnFX` uses its destination point unchecked, so both are
    // tested here.
    if (!IsPerkForm() || damageAmount <= 0 || !attacker || !attacker->AttackDestinationPoint())
        return;
    const double damage = Damage();
    if (damage <= 0)
        return;
    // The damage is fixed at the moment of the hit; a change of stats during the flight does not
    // alter it.
    damageQueue.push_back({attacker, damage, flightSeconds});
    SpawnFX(*attacker);
    Log::Info("[Dagger] Hit! Damage: {}", Tools::FormatNumber(damage));
}

void DaggerPerk::OnFrame() {
    // Runs backwards, so that erasing an entry does not shift the ones still to be visited.
    for (auto index = std::ssize(damageQueue) - 1; index >= 0; --index) {
        CountDown(damageQueue[index].timer);
        // A copy, taken after the countdown so that it has the new time, and needed because the
        // entry is erased before the strike.
        const DelayedAttack dagger = damageQueue[index];
        if (dagger.timer > 0)
            continue;
        damageQueue.erase(damageQueue.begin() + index);
        // If the attacker is gone by the time the dagger lands, the dagger is dropped.
        if (dagger.attacker)
            Strike(*dagger.attacker, dagger.damageAmount);
    }
}

void DaggerPerk::SpawnFX(const IAttackTarget& target) const {
    const Ref<SceneObject> point = target.AttackDestinationPoint();
    // `PlayFx` adds the perk's offset, so the effect, and with it the point aimed at, lies 2 above
    // the attacker's destination point.
    const Ref<SceneObject> fx = PlayFx(daggerPrefab, point->Position());
    if (!fx)
        return;
    fx->SetParent(point);
    fx->Require<DaggerFx>()->Throw(HeroPosition() + fxOffset, fx->Position());
}

void DaggerPerk::DebugFire() const {
    const Ref<Enemy> enemy = player->NearestEnemy();
    if (!enemy)
        return Log::Warning("[Dagger] No enemy nearby!");
    // Strikes at once, without the queue, so here the damage comes ahead of the knife.
    Strike(*enemy, debugDaggerShare * StatValue(Defence));
    SpawnFX(*enemy);
}

void DaggerPerk::ShowStats() const {
    LogStats("DAGGER", {DaggerPercent, DaggerCap, Defence}, fmt::format("Damage: {}\n", Damage()));
}

// The flash

REGISTER_COMPONENT(FlashPerk) {
    fields.Base<Perk>();
    fields.Optional("flashFxPrefab", &FlashPerk::flashFxPrefab);
    fields.Optional("flashRadius", &FlashPerk::flashRadius);
}

double FlashPerk::Damage() const {
    return CappedShare(StatValue(Attack), FlashDamagePercent, FlashDamageCap);
}

void FlashPerk::OnPlayerDamageTaken(Ref<IAttackTarget>, double) {
    // The roll comes last, so hits during the cooldown draw no random number.
    if (IsPerkForm() && cooldownRemaining <= 0 && Roll(StatValue(FlashChance)))
        TriggerFlash();
}

void FlashPerk::TriggerFlash() {
    const double damage = Damage();
    // Checked before the cooldown is set, so a flash without damage does not use it up. Neither
    // the cooldown nor the chance is tested in this method, so `DebugTrigger` gets past both.
    if (damage <= 0)
        return;
    cooldownRemaining = CooldownSeconds;
    DamageEnemiesInRange(damage);
    SpawnFX();
    Log::Info("[Flash] Triggered! Damage: {} ({}%), Radius: {}", Tools::FormatNumber(damage),
              StatValue(FlashDamagePercent), flashRadius);
}

void FlashPerk::DamageEnemiesInRange(double damage) const {
    for (const Ref<Enemy>& enemy : LandEnemiesWithin(HeroPosition(), flashRadius))
        Strike(*enemy, damage);
}

void FlashPerk::ShowStats() const {
    LogStats("FLASH", {FlashChance, FlashDamagePercent, FlashDamageCap, Attack}, fmt::format("Damage: {}\n", Damage()));
}

// The totem

/// A pole that hurts the enemies around it at once and then at intervals, until its time is up.
class Totem : public Component {
public:
    static void Describe(Fields<Totem>& fields);

    void Activate(double damage, float reach, float lifetime);

private:
    void OnFrame() override;
    void DamageEnemiesInRange();
    void ReturnToPool();

    float tickInterval = 1;
    /// Made for a radius of a metre.
    Ref<SceneObject> area;
    Ref<ParticleEffect> tickFx;
    Sound tickSound{"totemtick", Output::Player};

    double damagePerTick = 0;
    float radius = 0;
    float lifeRemaining = 0, tickTimer = 0;
    bool isActive = false;
};

REGISTER_COMPONENT(Totem) {
    fields.Optional("tickInterval", &Totem::tickInterval);
    fields.Required("area", &Totem::area);
    fields.Required("tickFx", &Totem::tickFx);
}

// The object is pooled, so everything left from its last use has to be set again. Damage and
// radius then hold for the totem's whole life, even if the hero's stats change.
void Totem::Activate(double damage, float reach, float lifetime) {
    damagePerTick = damage;
    radius = reach;
    lifeRemaining = lifetime;
    // Zero makes the first frame strike at once.
    tickTimer = 0;
    isActive = true;
    area->SetLocalScale({radius, 1, radius});
    // Starts flat and springs up to full height. This has to follow `PlayFx`, which sets the scale
    // to 1. The width stays 1, so the area keeps its true radius while the pole rises.
    Object().SetLocalScale({1, 0, 1});
    Tweens::Scale(Object(), 1.f, totemRiseSeconds).SetEase(Ease::OutBack);
}

void Totem::OnFrame() {
    if (!isActive)
        return;
    lifeRemaining -= Time::Delta();
    // Tested before the tick, so no strike falls on the last frame. With a lifetime of 3 seconds
    // and an interval of 1, it strikes at about 0, 1 and 2 seconds.
    if (lifeRemaining <= 0)
        return ReturnToPool();
    tickTimer -= Time::Delta();
    if (tickTimer > 0)
        return;
    tickTimer = tickInterval;
    DamageEnemiesInRange();
}

void Totem::DamageEnemiesInRange() {
    tickFx->Play();
    tickSound.Play();
    for (const Ref<Enemy>& enemy : LandEnemiesWithin(Object().Position(), radius)) {
        Strike(*enemy, damagePerTick);
        Log::Info("[Totem] Enemy Damaged! Damage/tick: {} Health: {}", Tools::FormatNumber(damagePerTick),
                  Tools::FormatNumber(enemy->CurrentHealth()));
    }
}

void Totem::ReturnToPool() {
    // Cleared before the object goes back, so that a reused totem does nothing until `Activate` is
    // called.
    isActive = false;
    Vandrel::Pools::GameObjectPool::Destroy(&Object());
}

REGISTER_COMPONENT(TotemPerk) {
    fields.Base<Perk>();
    fields.Optional("totemPrefab", &TotemPerk::totemPrefab);
    fields.Optional("totemLifetime", &TotemPerk::totemLifetime);
}

void TotemPerk::OnCreate() {
    Service<TotemPerk>::Set(this);
    // Without a player or a prefab the perk is switched off, though it stays registered as a
    // service.
    if (!CheckPlayer("[TotemPerk] Player instance not assigned!") || totemPrefab)
        return;
    Log::Warning("[TotemPerk] Totem prefab not assigned! Perk will not work.");
    SetEnabled(false);
}

double TotemPerk::Damage() const {
    return CappedShare(StatValue(Attack), TotemDamagePercent, TotemDamageCap);
}

float TotemPerk::Radius() const {
    // An attack radius of 2 gives the totem a reach of 3.
    return player->AttackRadius() * totemReachFactor;
}

void TotemPerk::OnPlayerDamageTaken(Ref<IAttackTarget>, double) {
    if (IsPerkForm() && Roll(StatValue(TotemChance)))
        SpawnTotem();
}

void TotemPerk::SpawnTotem() {
    const double damage = Damage();
    // The reference is kept after a totem has ended, so it is the object's active state that tells
    // whether one still stands.
    if ((activeTotemObject && activeTotemObject->IsActive()) || damage <= 0)
        return;
    // The totem lands at most 1.5 from the hero, at the hero's own height.
    activeTotemObject = PlayFx(totemPrefab, HeroPosition() + RandomFlatOffset() * totemScatter);
    if (const Ref<Totem> totem = activeTotemObject ? activeTotemObject->Get<Totem>() : nullptr)
        totem->Activate(damage, Radius(), totemLifetime);
    Log::Info("[Totem] Summoned! Damage/tick: {} ({}%), Radius: {:.1f}, Lifetime: {}s", Tools::FormatNumber(damage),
              StatValue(TotemDamagePercent), Radius(), totemLifetime);
}

void TotemPerk::ShowStats() const {
    LogStats("TOTEM", {TotemChance, TotemDamagePercent, TotemDamageCap, Attack},
             Text::Format("Damage/tick: {2}\nTotem Radius: {0:F1} (attack radius {1:F1} x 1.5)\n", Radius(),
                          player->AttackRadius(), Damage()));
}

} // namespace Features::Perks
