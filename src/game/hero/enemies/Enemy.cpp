/*
 * Runs one spawned unit from birth to payout: it takes its stats from its spawner, updates its
 * state while on screen, loses and regains health, and pays its reward once when it dies. Init has
 * to run before the updates and before damage, since they read the spawner without a check.
 * Leaving the screen starts a wait, after which the unit is put back at its spawn position with
 * full health. Spawning and dying each end on an animation event or on a timer, whichever comes
 * first, and the state checks make the later call do nothing.
 */
#include "game/hero/enemies/Enemy.h"

#include "engine/base/Log.h"
#include "engine/base/Strings.h"
#include "engine/navigation/NavAgent.h"
#include "engine/render/RendererVisibility.h"
#include "engine/scene/Register.h"
#include "engine/ui/Canvas.h"
#include "game/core/localization/TMPLocalizeTextStyle.h"
#include "game/core/tools/Formatting.h"
#include "game/hero/combat/AnimatorCallbackProvider.h"
#include "game/hero/combat/Weapon.h"
#include "game/hero/controllers/APlayerController.h"
#include "game/hero/enemies/EnemyHealthSlider.h"
#include "game/hero/enemies/EnemyLoot.h"
#include "game/hero/perks/SoulHarvestPerk.h"
#include "game/hero/spawners/EnemySpawner.h"
#include "game/hero/stats/HeroStats.h"
#include "game/progression/quests/VelkarQuestGiver.h"
#include "game/types/HumanNumbers.h"
#include "game/ui/effects/BezierLineFollower.h"

namespace {

/// These two stand in for the clips' events, should those not come.
constexpr float spawnSeconds = 0.25f, payOutSeconds = 1.5f;

// How long a unit stays off the screen before it is reset, and the distance from the hero from
// which it is reset without that wait.
constexpr float hiddenFreezeDelaySeconds = 1;
constexpr float hiddenFreezeImmediateDistance = 60;

/// The share of its health that a unit regains in a second at rate 1.
constexpr double regenShare = 0.05;
// With the share of 0.05, rate 2 regains 10% of full health a second, and rate 5 regains 25%, so
// four seconds fill an empty bar.
constexpr float idolRegenRate = 2, tempRegenRate = 5;

// Adapt makes health this many times the hero's attack: an attack of 37 gives 370, which is ten
// plain hits.
constexpr double adaptedHits = 10;

} // namespace

// The visibility component is required because it is used without a null check; the bar and its
// canvas are tested before use, so a unit may lack them.
REGISTER_COMPONENT(Enemy) {
    fields.Base<TaskTarget>();
    fields.Required("rendererVisibility", &Enemy::rendererVisibility);
    fields.Optional("animatorCallbackProvider", &Enemy::animatorCallbackProvider);
    fields.Optional("weapon", &Enemy::weapon);
    fields.Optional("hpBar", &Enemy::hpBar);
    fields.Optional("barCanvas", &Enemy::barCanvas);
    fields.Optional("effects", &Enemy::effects);
    fields.Optional("auraLinePrefab", &Enemy::auraLinePrefab);
    fields.Optional("isDebugging", &Enemy::isDebugging);
}

// Coming to life

void Enemy::OnCreate() {
    TaskTarget::OnCreate();
    if (animatorCallbackProvider) {
        animatorCallbackProvider->AttackEvent.Subscribe(this, &Enemy::MakeAttack);
        animatorCallbackProvider->AttackPrepareEvent.Subscribe(this, &Enemy::PrepareAttack);
        animatorCallbackProvider->SpawnedEvent.Subscribe(this, &Enemy::OnSpawn);
        animatorCallbackProvider->DiedEvent.Subscribe(this, &Enemy::OnDeath);
    }
    HeroStats::OnFoot()[StatType::GoldIncome].StatChanged.Subscribe(this, &Enemy::SetRewardsBar);
    rendererVisibility->VisibilityChanged.Subscribe(this, &Enemy::OnVisibilityChanged);
}

// The spawner is null if the unit goes before Init. After a payout OnDeath has already removed the
// unit, so the spawner's removal has to bear a repeated call.
void Enemy::OnDestroy() {
    TaskTarget::OnDestroy();
    if (enemySpawner)
        enemySpawner->RemoveVisibleEnemy(this);
}

// The spawner, the agent and the rewards are set first because the calls further down, such as
// UpdateObjectsVisibility, read them.
void Enemy::Init(Ref<EnemySpawner> spawner) {
    using Balance::GDStuff::HumanNumbers::MakeNatural;
    enemySpawner = spawner;
    agent = Object().Get<NavAgent>();
    health = maxHealth = MakeNatural(spawner->UnitHealth());
    attackDamage = baseAttackDamage = MakeNatural(spawner->UnitDamage());
    attackSpeed = spawner->UnitAttackSpeed();
    reward = spawner->reward.MakeNatural();
    questReward = spawner->questReward;
    isBoss = spawner->IsPreset(EnemyStatsPresetType::Boss);
    if (!spawner->isObstacle) {
        moveSpeed = baseMoveSpeed = spawner->UnitMoveSpeed();
        attackRadius = baseAttackRadius = spawner->UnitAttackRadius();
        aggroRadius = spawner->UnitAggroRadius();
    }
    SetAgentSpeed(strollSpeedFactor * moveSpeed);

    if (hpBar) {
        hpBar->SetPresetIcon(spawner->Preset().presetIcon);
        hpBar->SetTypePanelState(!spawner->isObstacle);
    }
    SetRewardsBar();
    UpdateObjectsVisibility(IsOnScreen());
    if (spawner->enemyColor)
        effects.Paint(*spawner->enemyColor);
    effects.HideMarker(true);
    // Other item droppers glow whenever they appear, but a stone boss glows only until it has been
    // killed once.
    effects.ShowItemGlow(spawner->isItemDrop
                         && (spawner->itemDropPreset != ItemDropPresetKind::StoneBoss || !spawner->IsKilledOnce()));
    if (spawner->auraType != AuraType::None) {
        effects.ShowAura(spawner->auraType);
        ownAura.emplace(Object(), *spawner, auraLinePrefab);
    }
    spawnTween = Tweens::Delay(this, spawnSeconds, TimeKind::Real, [this] { OnSpawn(); });
}

// Reached from the clip's event and from the timer. Once the unit has left Spawning, another call
// must not send it back to patrolling.
void Enemy::OnSpawn() {
    spawnTween.Kill();
    if (state != EnemyState::Spawning)
        return;
    TryChangeState(EnemyState::FreePatrolling);
    SetDestination(GetDestinationPoint());
}

void Enemy::SetTypeData(Color color, const std::string& type) const {
    const EnemySpawner& spawner = *enemySpawner;
    const bool isBossLike =
        isBoss || spawner.isSideBoss || spawner.IsElite() || spawner.isEmblemBoss || spawner.IsDefender();
    if (hpBar)
        hpBar->SetTypeData(color, type, isBossLike);
}

void Enemy::SetRewardsBar() const {
    if (!hpBar)
        return;
    // Quest rewards are appended as separate entries while their quest is open: 50 of a currency
    // plus a quest's 5 of the same show as two entries, not as 55.
    std::vector<Price::Entry> shown = reward.Values();
    for (const SpawnerSettings::RewardElement& element : questReward)
        if (element.linkedQuest && !element.linkedQuest->IsCompleted())
            shown.emplace_back(element.currency, element.value);
    hpBar->SetRewards(shown);
}

void Enemy::CoolUpdate() {
    if (IsOnScreen()) {
        hiddenFreezeTimer.reset();
        ProcessTransitions();
        ProcessStates();
        if (hpBar)
            hpBar->CoolUpdate();
        if (isDebugging)
            Log::Info("{}: {}", Object().Path(), state);
    }
    // Regeneration runs off the screen too, unlike the transitions and states above.
    Regenerate();
    // The doubled damage outlasts the aura.
    if (HasAttackAura())
        attackDamage = 2 * baseAttackDamage;
    if (isBoss)
        GrowBoss();
    // The timer advances inside this condition, and only while it is set; an empty one means that
    // no reset is pending.
    if (hiddenFreezeTimer && (*hiddenFreezeTimer += Time::Delta()) >= hiddenFreezeDelaySeconds)
        ApplyHiddenFreeze();
}

// Health

void Enemy::SetCurrentHealth(double value) {
    // A loss of health ends the quick regeneration. Regen writes the health directly and so does
    // not pass through here.
    if (value < health)
        tempRegenMode = TempRegenMode::Off;
    health = value;
}

// Overwrites the health that Init took from the spawner and also refills it, so a call before Init
// would be lost.
void Enemy::Adapt() {
    health = maxHealth = Math::Round(adaptedHits * HeroStats::OnFoot()[StatType::Attack].GetValueByCurrentLevel());
}

// Gives the text to show instead of damage, or nothing if the unit can be hurt. A guarded obstacle
// reports its guards first, even if it is locked by level as well.
std::optional<std::string> Enemy::Refusal() const {
    if (enemySpawner->isObstacle && enemySpawner->IsGuarded())
        return TMPLocalizeTextStyle::GetLocalizedString("enemy.guard_nearby");
    if (enemySpawner->IsLockedByVip())
        return Strings::Replace(TMPLocalizeTextStyle::GetLocalizedString("enemy.reach_vip"), "<level>",
                                std::to_string(enemySpawner->VipLevel));
    return std::nullopt;
}

// The group is roused before the refusal is checked, so even a refused hit draws it. The health is
// lowered before DamageApplied is raised, so listeners read the new value.
void Enemy::GetDamage(AttackSource source, double rawDamage, bool isCritical, bool, Ref<IAttackTarget>) {
    enemySpawner->AggroAll();
    if (const auto refusal = Refusal())
        return SpawnText(*refusal, Color{});
    SetCurrentHealth(health - rawDamage);
    SpawnDamageNumber(rawDamage, Color{}, isCritical);
    effects.PlayHit(source, isCritical);
    DamageApplied->Raise(rawDamage);
}

void Enemy::Regenerate() {
    if (!IsAlive())
        return;
    const bool isIdol = enemySpawner->IsPreset(EnemyStatsPresetType::Idol);
    if (isIdol)
        return Regen(idolRegenRate);
    // This adds to the quick regeneration below: both together give rate 6, or 30% of full health
    // a second.
    if (auraType == AuraType::HealBuff || enemySpawner->IsPreset(EnemyStatsPresetType::Mammoth))
        Regen(1);
    if (tempRegenMode == TempRegenMode::Off)
        return;
    if (IsCurrentHPBelowMaxHP())
        Regen(tempRegenRate);
    else
        tempRegenMode = TempRegenMode::Off;
}

void Enemy::Regen(float rate) {
    // The cap stops an overshoot: at 199 of 200, rate 5 over 0.1 seconds would add 5, but the
    // health ends at 200.
    if (IsCurrentHPBelowMaxHP())
        health = std::min(maxHealth, health + maxHealth * regenShare * Time::Delta() * rate);
}

// Death

void Enemy::Death() {
    // The aura and the bar go at once, while the payout of a unit that is no obstacle waits for
    // its clip or the timer.
    if (ownAura)
        ownAura->End();
    if (barCanvas)
        barCanvas->SetEnabled(false);
    enemySpawner->CountDeath(this);
    // Has to be called with the state already at Death, or OnDeath returns without paying. An
    // obstacle is marked as killed before its payout, other units after theirs.
    if (enemySpawner->isObstacle) {
        enemySpawner->MarkKilledOnce();
        OnDeath();
    } else {
        deathTween = Tweens::Delay(this, payOutSeconds, TimeKind::Real, [this] { OnDeath(); });
    }
}

void Enemy::OnDeath() {
    deathTween.Kill();
    // The state is tested first, so a call that comes too early does not use up the single payout.
    if (state != EnemyState::Death || std::exchange(isPaidOut, true))
        return;
    if (const auto harvest = Features::Perks::SoulHarvestPerk::Instance())
        harvest->OnEnemyKilled(*this);
    // Destroy comes last because the steps before it still use this object, its position and its
    // parent, and PaidOut hands it to listeners.
    EnemyLoot::DropItems(*enemySpawner, Object().Position());
    EnemyLoot::Pay(reward, questReward);
    PaidOut->Raise(this);
    effects.PlayDeath(Object().Parent(), enemySpawner->isObstacle);
    enemySpawner->MarkKilledOnce();
    enemySpawner->RemoveVisibleEnemy(this);
    Object().Destroy();
}

// Popups and auras

void Enemy::SpawnText(const std::string& text, Color color) const {
    if (hpBar)
        effects.ShowDamage(hpBar->Object().Position(), text, color);
}

void Enemy::SpawnDamageNumber(double value, Color color, bool isCritical) const {
    if (hpBar)
        effects.ShowDamage(hpBar->Object().Position(), Tools::FormatNumber(value), color, isCritical);
}

void Enemy::SpawnHealNumber(double value) const {
    if (hpBar)
        effects.ShowHeal(hpBar->Object().Position(), "+" + Tools::FormatNumber(value),
                         enemySpawner->Object().LocalScale().x);
}

void Enemy::SpawnElementalDamageNumber(float value) const {
    SpawnDamageNumber(value, Color{}, false);
}

// Regenerate reads the type stored here, so setting HealBuff also starts healing, besides the
// change in looks.
void Enemy::SetAura(AuraType aura) {
    auraType = aura;
    if (hpBar)
        hpBar->SetAuraData(aura);
    effects.ShowAura(aura);
}

void Enemy::SetAuraLine(Ref<BezierLineFollower> line) {
    auraLine = line;
    // The line may be attached while the unit is hidden, so it takes the present visibility now;
    // UpdateObjectsVisibility switches it afterwards.
    line->Object().SetActive(IsOnScreen());
}

// On and off the screen

bool Enemy::IsOnScreen() const {
    return rendererVisibility->IsVisible();
}

void Enemy::OnVisibilityChanged(bool isVisible) {
    // Any change cancels a running wait, so a unit that comes back in time keeps its place and
    // health. The event is subscribed in OnCreate and can come before Init, hence the check for a
    // spawner.
    hiddenFreezeTimer.reset();
    if (!enemySpawner || Object().IsDoomed())
        return;
    if (isVisible) {
        enemySpawner->AddVisibleEnemy(this);
        return UpdateObjectsVisibility(true);
    }
    // Switched off or unloaded, so it will get no more updates in which to wait.
    if (!rendererVisibility->IsActiveAndEnabled())
        return enemySpawner->RemoveVisibleEnemy(this);
    // A dying unit stays in the spawner's visible list until OnDeath removes it, and is neither
    // moved nor healed.
    if (state == EnemyState::Death)
        return;
    // An obstacle sleeps at once, keeping its health and its place.
    if (enemySpawner->isObstacle)
        return Sleep();

    hiddenFreezeTimer = 0;
    const Ref<APlayerController> hero = Hero();
    // At 60 or more from the hero the reset is immediate; at 59, or with no hero, the timer set
    // above runs.
    if (hero && DistanceTo(hero->Object()) >= hiddenFreezeImmediateDistance)
        ApplyHiddenFreeze();
}

void Enemy::ApplyHiddenFreeze() {
    hiddenFreezeTimer.reset();
    // The destination moves along with the unit, so that it does not set off for its old goal when
    // it wakes.
    currentDestination = enemySpawner->GetSpawnPosition();
    if (agent && agent->IsOnMesh())
        agent->Warp(currentDestination);
    else
        Object().SetPosition(currentDestination);
    health = maxHealth;
    Sleep();
}

void Enemy::Sleep() {
    TryChangeState(EnemyState::FreePatrolling);
    enemySpawner->RemoveVisibleEnemy(this);
    UpdateObjectsVisibility(false);
}

void Enemy::UpdateObjectsVisibility(bool isVisible) {
    if (hpBar)
        hpBar->Object().SetActive(isVisible);
    if (auraLine)
        auraLine->Object().SetActive(isVisible);
    // An idol's agent is left as it is, whether the idol is shown or hidden.
    if (agent && !enemySpawner->IsPreset(EnemyStatsPresetType::Idol))
        agent->SetEnabled(isVisible);
    VisibilityUpdated.Raise(isVisible);
}
