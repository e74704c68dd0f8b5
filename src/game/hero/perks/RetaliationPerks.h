#pragma once

#include "game/hero/perks/Perk.h"

class IAttackTarget;

namespace Features::Perks {

/// A perk that answers the hits which the hero takes on foot or, once it has the horse, on the mount.
class RetaliationPerk : public Perk {
public:
    /// `damageAmount` is after armour and before the shield. The attacker may be none.
    virtual void OnPlayerDamageTaken(Ref<IAttackTarget> attacker, double damageAmount) = 0;

protected:
    using Perk::Perk;

private:
    void OnFirstFrame() override;
    void TrySubscribeMount();

    bool mountSubscribed = false;
};

/// "Revenge of Nemesis": every hit is repaid a moment later with a dagger, the harder the better the hero's armour.
class DaggerPerk : public RetaliationPerk, public Singleton<DaggerPerk> {
public:
    /// The seconds from the hit to the dagger's.
    static constexpr float flightSeconds = 0.8f;

    static void Describe(Fields<DaggerPerk>& fields);

    DaggerPerk() : RetaliationPerk({0, 2, 0}, {-90, 0, 0}) {}

    void OnPlayerDamageTaken(Ref<IAttackTarget> attacker, double damageAmount) override;
    void SpawnFX(const IAttackTarget& target) const;

    void DebugFire() const;
    void ShowStats() const;

private:
    struct DelayedAttack {
        Ref<IAttackTarget> attacker;
        double damageAmount;
        float timer;
    };

    void OnCreate() override { Service<DaggerPerk>::Set(this); }
    void OnFrame() override;
    double Damage() const;

    Prefab<> daggerPrefab;
    std::vector<DelayedAttack> damageQueue;
};

/// "Light of Amaterasu": some hits are answered with a burst of light that hurts all enemies around the hero.
class FlashPerk : public RetaliationPerk, public Singleton<FlashPerk> {
public:
    static void Describe(Fields<FlashPerk>& fields);

    FlashPerk() : RetaliationPerk({0, 2, 0}) {}

    void OnPlayerDamageTaken(Ref<IAttackTarget> attacker, double damageAmount) override;
    void TriggerFlash();
    void DamageEnemiesInRange(double damage) const;
    void SpawnFX() const { PlayFxOnHero(flashFxPrefab); }

    void DebugTrigger() { TriggerFlash(); }
    void ShowStats() const;

private:
    static constexpr float CooldownSeconds = 3;

    void OnCreate() override { Service<FlashPerk>::Set(this); }
    void OnFrame() override { CountDown(cooldownRemaining); }
    double Damage() const;

    Prefab<> flashFxPrefab;
    float flashRadius = 3;
    float cooldownRemaining = 0;
};

/// "War Totem": some hits raise a totem beside the hero, one at a time.
class TotemPerk : public RetaliationPerk, public Singleton<TotemPerk> {
public:
    static void Describe(Fields<TotemPerk>& fields);

    void OnPlayerDamageTaken(Ref<IAttackTarget> attacker, double damageAmount) override;
    void SpawnTotem();

    void DebugSpawnTotem() { SpawnTotem(); }
    void ShowStats() const;

private:
    void OnCreate() override;
    double Damage() const;
    float Radius() const;

    Prefab<> totemPrefab;
    float totemLifetime = 3;
    Ref<SceneObject> activeTotemObject;
};

} // namespace Features::Perks
