#pragma once

#include "engine/scene/Singleton.h"
#include "game/hero/controllers/PlayerController.h"
#include "game/hero/skins/Equipment.h"

class Animator;
class AnimatorCallbackProvider;
class PlayerHealthBar;
class PlayerSkins;

/// The hero on foot. It wears equipment, and its hits fall on the events of its attack clips.
class Player : public PlayerController, public Singleton<Player> {
public:
    /// The hero has died, on foot or mounted, while it had a target from this spawner.
    static inline Global<Event<Ref<EnemySpawner>>> KilledBySpawn;

    static void Describe(Fields<Player>& fields);

    const AStats& Stats() const override;
    Ref<PlayerSkins> Skins() const;
    Ref<PlayerHealthBar> HealthBar() const { return healthBar; }
    /// Where the hero goes when it has nowhere better.
    Vec3 DefaultPosition() const { return defaultPosition; }

    virtual Ref<Animator> CurrentAnimator() const;
    virtual Ref<AnimatorCallbackProvider> CurrentCallbackProvider() const;
    ::AttackAnimationState AttackAnimationState() const;

    virtual void SetEquipment(EquipmentSlotType slot, const Prefab<EquipmentObject>& equipment);
    virtual void ClearEquipment(EquipmentSlotType slot);

    /// While false, walking does not change the saved position.
    void SetPositionSaveOverridingState(bool isSaved) { positionSaveOverridingState = isSaved; }
    /// Writes the saved position in any case.
    void SetPositionSave(Vec3 position);
    /// Only while walking may change it.
    void SavePosition() override;

    void MakeDamage(Ref<IAttackTarget> target) override;
    /// Its hits stop healing it only while a learned shield is full.
    bool CanGainHealOrShield() const;
    /// What Blood Magic heals with each hit.
    double BloodMagicHeal() const;

    /// For developers: how a stat's value comes about, as rich text.
    std::string GetDebugFormulaColored(StatType stat) const;
    /// Logs it.
    void GetStatInfo(StatType stat) const;
    static std::string Colorize(std::string_view text, std::string_view source);

    Event<> AttackPrepared;
    Event<> AttackAnimationEnded;

protected:
    void OnCreate() override;

private:
    std::string SaveKey() const override { return "Player"; }
    Event<Ref<EnemySpawner>>& KilledBySpawnEvent() const override { return *KilledBySpawn; }
    void OnAgeChanged(Age age) override;
    void Attack() override;
    void AttackPrepare();
    void OnFootstep();
    /// False if there was nothing to heal with, or it was not allowed.
    bool TryHealByHit(double amount);
    void ApplyLifeSteal();
    void ApplyLightningStrike(Ref<IAttackTarget> target);

    Ref<PlayerHealthBar> healthBar;
    Vec3 defaultPosition{21.22f, 0.34f, -15.13f};
    Sound footstepSound{"footstep", Output::Footsteps};
    bool positionSaveOverridingState = true;
    /// To the clip events of the skin that is shown.
    std::vector<Subscription> clipSubscriptions;
};
