#pragma once

#include "engine/animation/Tween.h"
#include "engine/base/Global.h"
#include "game/core/targets/TaskTarget.h"
#include "game/hero/combat/IAttackTarget.h"
#include "game/hero/enemies/EnemyAura.h"
#include "game/hero/enemies/EnemyEffects.h"
#include "game/hero/spawners/SpawnerSettings.h"
#include "game/types/Combat.h"
#include "game/types/Price.h"

class APlayerController;
class AnimatorCallbackProvider;
class Canvas;
class EnemyHealthSlider;
class EnemySpawner;
class NavAgent;
class RendererVisibility;
class Weapon;

/// One enemy unit. It strolls about its spawner's zone, chases and hits the hero, dies and pays out.
/// It has no frame of its own: the spawner drives it, and only while some of the group are on screen.
///
/// Its decisions are in EnemyBehaviour.cpp; its life, its wounds and its death in Enemy.cpp.
class Enemy : public TaskTarget, public IAttackTarget {
public:
    static void Describe(Fields<Enemy>& fields);

    /// Raised by every hit that any unit accepts.
    static inline Global<Event<double>> DamageApplied;
    /// Raised as a unit that has died pays out, where it fell.
    static inline Global<Event<Ref<Enemy>>> PaidOut;

    Event<EnemyState> StateChanged;
    Event<> AttackStarted;
    Event<bool> VisibilityUpdated;

    Ref<EnemySpawner> Spawner() const { return enemySpawner; }
    /// The world canvas of its bar, level and reward; none for a unit without a bar.
    Ref<Canvas> BarCanvas() const { return barCanvas; }
    EnemyState State() const { return state; }
    /// Neither dying nor still appearing.
    bool IsTargetable() const { return state != EnemyState::Death && state != EnemyState::Spawning; }
    /// Chasing or attacking.
    bool IsFighting() const { return state == EnemyState::Chasing || state == EnemyState::Attacking; }
    bool IsOnScreen() const;
    Vec3 CurrentDestination() const { return currentDestination; }

    double CurrentHealth() const { return health; }
    void SetCurrentHealth(double value);
    double MaxHealth() const { return maxHealth; }
    bool IsEnemyAtFullHP() const { return maxHealth < health + 1; }
    bool IsCurrentHPBelowMaxHP() const { return health < maxHealth; }
    float AttackRadius() const { return attackRadius; }
    float MoveSpeed() const { return moveSpeed; }
    float AttackCycleSeconds() const { return 100 / attackSpeed; }

    bool IsAlive() const override { return health > 0; }
    Ref<SceneObject> AttackDestinationPoint() const override { return &Object(); }
    /// Units have no defence. Death follows at the next update.
    void GetDamage(AttackSource source, double rawDamage, bool isCritical, bool ignoreDefence,
                   Ref<IAttackTarget> attacker) override;

    void ForceAggro();
    void SetAggroRadius(float radius) { aggroRadius = radius; }
    /// The marker under the hero's target.
    void SetTarget() const { effects.ShowMarker(); }
    void RemoveTarget(bool isFast) const { effects.HideMarker(isFast); }

    // Popups at the health bar

    void SpawnText(const std::string& text, Color color) const;
    void SpawnDamageNumber(double value, Color color, bool isCritical) const;
    void SpawnHealNumber(double value) const;
    void SpawnElementalDamageNumber(float value) const;

    /// The aura that another spawner's unit has put on this one.
    AuraType Aura() const { return auraType; }
    void SetAura(AuraType aura);
    void SetAuraLine(Ref<BezierLineFollower> line);

    /// Makes it last ten of the hero's plain hits.
    void Adapt();
    bool IsEnemyInSpawnZone() const;
    bool IsPlayerInTwoTimeMoreOverAggroRadius() const;

    // For the spawner

    /// Takes its numbers from the spawner, right after it is made.
    void Init(Ref<EnemySpawner> spawner);
    void SetTypeData(Color color, const std::string& type) const;
    void CoolUpdate();

private:
    enum class TempRegenMode { On, Off };

    static constexpr float strollSpeedFactor = 0.5f;

    /// In whichever form; none in a location's first frame.
    static Ref<APlayerController> Hero();

    void OnCreate() override;
    void OnDisable() override { hiddenFreezeTimer.reset(); }
    void OnDestroy() override;

    // Life and death

    void OnSpawn();
    void SetRewardsBar() const;
    /// Why it cannot be hurt now, if it cannot.
    std::optional<std::string> Refusal() const;
    void Regenerate();
    void Regen(float rate);
    void Death();
    /// The pay-out.
    void OnDeath();

    // On and off the screen

    void OnVisibilityChanged(bool isVisible);
    void ApplyHiddenFreeze();
    void Sleep();
    void UpdateObjectsVisibility(bool isVisible);

    // Decisions

    bool TryChangeState(EnemyState newState);
    void ProcessTransitions();
    void ProcessStates();
    void Patrolling();
    void KeepFormation();
    void StartRest();
    void Rest();
    void GiveUpChase(float speedFactor);
    void GrowBoss();
    bool IsEnemyTooFarAwayFromSpawn(Vec3 heroPosition) const;
    bool IsOnHerosMedium() const;
    bool HasAttackAura() const;

    // Walking

    float DistanceTo(const SceneObject& other) const;
    bool HasArrived() const;
    void SetAgentSpeed(float speed) const;
    void WalkTo(Vec3 point) const;
    void SetDestination(Vec3 point);
    Vec3 GetDestinationPoint() const;
    void MoveToPlayer() const;

    // Attacking

    void Attacking();
    void Attack();
    void EndAttack() { isAttacking = false; }
    void PrepareAttack() const;
    void MakeAttack();
    void MakeDamage(Ref<IAttackTarget> target);

    Ref<Weapon> weapon;
    Ref<AnimatorCallbackProvider> animatorCallbackProvider;
    Ref<RendererVisibility> rendererVisibility;
    Ref<EnemyHealthSlider> hpBar;
    Ref<Canvas> barCanvas;
    EnemyEffects effects;
    Prefab<BezierLineFollower> auraLinePrefab;
    bool isDebugging = false;

    Ref<EnemySpawner> enemySpawner;
    /// What is rooted to the spot needs none.
    Ref<NavAgent> agent;
    Price reward;
    std::vector<SpawnerSettings::RewardElement> questReward;
    double health = 0, maxHealth = 0;
    double attackDamage = 0, baseAttackDamage = 0;
    float attackSpeed = 100;
    float moveSpeed = 0, baseMoveSpeed = 0;
    float attackRadius = 0, baseAttackRadius = 0;
    float aggroRadius = 0;
    bool isBoss = false;

    EnemyState state = EnemyState::Spawning;
    Vec3 currentDestination{};
    /// A cycle is running; it is never cut short for the hero's having stepped away.
    bool isAttacking = false;
    float attackTimer = 0;
    /// How long it has been fighting without a break.
    float attackingStateTimer = 0;
    float idleTimer = 0;
    /// Out of a fight it heals fast, until it is hit or hits.
    TempRegenMode tempRegenMode = TempRegenMode::Off;
    /// How long it has been off the screen, while it is due to be put back in its zone.
    std::optional<float> hiddenFreezeTimer;
    AuraType auraType = AuraType::None;
    Ref<BezierLineFollower> auraLine;
    /// The one it gives, if its spawner has any.
    std::optional<EnemyAura> ownAura;
    Tween spawnTween, deathTween;
    bool isPaidOut = false;
};
