#pragma once

#include "engine/animation/Tween.h"
#include "engine/audio/Audio.h"
#include "engine/scene/Prefab.h"
#include "game/core/saves/SavedVar.h"
#include "game/hero/controllers/APlayerController.h"
#include "game/types/Ages.h"
#include "game/types/Stats.h"

class ASkins;
class DamageNumber;
class Enemy;
class EnemySpawner;
class Weapon;

/// What the three forms of the hero share: health, the choice of a target, the state machine and the attack cycle.
/// Its source is split by those topics.
class PlayerController : public APlayerController {
public:
    static void Describe(Fields<PlayerController>& fields);

    PlayerState State() const override { return state; }
    Ref<::Joystick> Joystick() const override { return joystick; }
    Ref<NavAgent> NavMeshAgent() const override { return navMeshAgent; }
    Ref<ParticleEffect> TrailFx() const override { return trailFx; }
    /// The current value of one of this form's stats.
    double StatValue(StatType type) const;
    /// What a hit takes of health past an armour.
    static double CalculateTotalDamage(double rawDamage, double armour);
    /// The least hit that takes `damage` past an armour: armour never takes more than three quarters of a hit.
    static double HitTaking(double damage, double armour);

    // Health

    double MaxHealth() const override { return maxHealth; }
    double CurrentHealth() const override { return currentHealth; }
    void SetCurrentHealth(double value) override;
    bool IsAlive() const override { return currentHealth > 0; }
    Ref<SceneObject> AttackDestinationPoint() const override { return &Object(); }
    void GetDamage(AttackSource source, double rawDamage, bool isCritical, bool ignoreDefence,
                   Ref<IAttackTarget> attacker) override;
    /// What it has no room for goes to the overheal shield.
    void Heal(double amount);
    /// Heals once a second, however often it is called with 1.
    void Regen(int times);
    void ForceFullRegen();
    void SetImmune(bool immune) { isImmune = immune; }

    // Moving

    /// The speed that was last applied, in metres a second.
    float MoveSpeed() const { return moveSpeed; }
    bool IsMovementLocked() const { return isMovementLocked; }
    void SetMovementLocked(bool locked) { isMovementLocked = locked; }

    Vec3 SpawnPosition() const { return spawnPosition.Value(); }
    void SetSpawnPoint(Vec3 position) { spawnPosition.SetValue(position); }
    void SetLastBridge(Ref<Bridge> bridge) override;
    /// Where the next start puts it. Steering keeps it; a move by other means calls it.
    virtual void SavePosition() { lastPosition.SetValue(Object().Position()); }

    // Fighting

    /// The target, or none.
    Ref<Enemy> NearestEnemy() const { return nearestEnemy; }
    float AttackRadius() const;
    float AggroRadius() const { return AttackRadius() + 1; }
    /// The length of an attack cycle in seconds.
    double AttackCooldown() const;
    /// None for bare hands.
    Ref<Weapon> CurrentWeapon() const;
    /// Deals one hit; the weapon calls it back. The target may be none.
    virtual void MakeDamage(Ref<IAttackTarget> target);

    Event<> Killed;
    /// Any stat of this form.
    Event<> StatsChanged;
    /// The previous state and the new one.
    Event<PlayerState, PlayerState> StateChanged;
    Event<> AttackStarted;
    Event<> AttackEnded;
    Event<> Attacked;
    /// The attacker, if any, and the damage after armour.
    Event<Ref<IAttackTarget>, double> DamageTaken;

    /// Only the developer console touches it.
    SavedFloat fakeBuks;

protected:
    struct Hit {
        double damage;
        bool isCritical;
    };

    void OnCreate() override { Initialize(); }
    void OnFirstFrame() override;
    void OnFrame() override;
    void OnActivate() override;
    void OnDeactivate() override;

    virtual std::string SaveKey() const = 0;
    /// The class-wide event of this form's family.
    virtual Event<Ref<EnemySpawner>>& KilledBySpawnEvent() const = 0;
    /// Where it comes back when no bridge or port is known.
    virtual Vec3 RespawnBasePoint() const { return SpawnPosition(); }

    void Initialize();
    virtual void OnAgeChanged(Age age);
    bool TryChangeState(PlayerState next);
    /// Without the feedback of a hit.
    void CopyHealthFrom(const PlayerController& other);

    virtual void Move();
    /// Follows the joystick, at `fullSpeed` when it is pushed all the way.
    void Steer(double fullSpeed);

    bool IsNearestEnemyCloseEnoughToAttack() const;
    Vec3 DirectionToEnemy() const;
    /// Turns a share of that angle, so that calling it every frame eases in.
    void TurnBy(float degrees);
    /// Ends the cycle when it is due, or starts one when there is none.
    void AdvanceAttackCycle();
    virtual void StartAttack();
    /// The Attack stat, with a roll for a critical hit.
    Hit RollHit() const;
    /// The hit itself. The form decides when it falls.
    virtual void Attack();
    virtual void DuringAttack();
    virtual void DuringPeaceStates() {}

    Ref<ASkins> skins;
    SavedVector3 lastPosition;
    /// The running cycle has dealt its hit.
    bool isAttacked = false;
    /// Seconds left of the cycle; it runs on outside of combat.
    double attackTimer = 0;

private:
    void OnHealthChanged();
    void OnAttackRadiusChanged();
    void ProcessTransitions();
    void ProcessStates();

    void ChooseEnemy();
    bool TryLeaveObstacle();
    void SetTarget(Ref<Enemy> enemy);
    Ref<Enemy> GetNearestEnemy() const;
    bool IsNearestEnemyOutOfAgroRange() const;
    Ref<IAttackTarget> Target() const;
    void MoveToAnEnemy();
    void Engage();
    void AnnounceKiller() const;
    void EndAttack();

    void ShowHit(double damage);
    /// Also ends a hit flash.
    void ResetSkinColor();

    /// True if the rebirth perk has put a hero without health back on its feet.
    bool TryRebirth() const;
    void Die();
    void Respawn();
    Vec3 ChooseRespawnPoint() const;
    /// Brings a walking form whose saved place has no land about it back where a fall would.
    void ComeAshoreIfStranded();
    void Revive();

    Ref<::Joystick> joystick;
    Ref<NavAgent> navMeshAgent;
    Ref<SceneObject> hpBarTransform;
    Ref<SceneObject> attackRadiusDrawerTransform;
    Ref<ParticleEffect> trailFx;
    Prefab<DamageNumber> damageNumberPrefab;
    Color damageHighlightColor{1, 0, 0, 1};
    bool respawnToLastBridge = true;

    Ref<Bridge> lastBridge;
    SavedVector3 spawnPosition;
    Sound deathSound{"playerdeath", Output::Player};
    Sound hitSound{"enemyhit", Output::Mobs};
    Tween hitFlash;

    Ref<Enemy> nearestEnemy;
    PlayerState state = PlayerState::Idle;
    double currentHealth = 0, maxHealth = 0;
    float moveSpeed = 0;
    bool isAttacking = false;
    bool isMovementLocked = false;
    bool isImmune = false;
    /// Game time; none before the first tick.
    std::optional<double> regenNextTick;
};
