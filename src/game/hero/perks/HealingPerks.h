#pragma once

#include "game/hero/perks/Perk.h"

namespace Features::Perks {

/// "Blood Magic": the look of the heal that each of the hero's hits brings. `Player` does the healing.
class LifeStealPerk : public Perk, public Singleton<LifeStealPerk> {
public:
    static void Describe(Fields<LifeStealPerk>& fields);

    LifeStealPerk() : Perk({0, 2, 0}) {}

    void SpawnFX() const { PlayFxOnHero(fxPrefab); }
    void ShowStats() const;

private:
    void OnCreate() override { Service<LifeStealPerk>::Set(this); }

    Prefab<> fxPrefab;
};

/// "Protection of Horus": healing beyond full health becomes a shield, which takes damage first. It is not saved.
class OverhealShieldPerk : public Perk, public Singleton<OverhealShieldPerk> {
public:
    static void Describe(Fields<OverhealShieldPerk>& fields);

    OverhealShieldPerk() : Perk({0, 2, 0}) {}

    double CurrentShield() const { return currentShield; }
    double GetMaxShield() const;
    /// The cap has been raised from its first level.
    bool IsLearned() const;

    void AddShield(double amount);
    /// Returns the damage that is left for health.
    double ConsumeShield(double damage);

    void DebugAddShield() { AddShield(100); }
    void DebugResetShield();
    void ShowStats() const;

private:
    void OnCreate() override;
    void OnDestroy() override { HideFX(); }

    void ShowFX() { HoldFx(shieldFxPrefab); }
    void HideFX() { ReleaseFx(); }

    Prefab<> shieldFxPrefab;
    Sound absorbSound{"shieldabsorb", Output::Player};
    Sound breakSound{"shieldbreak", Output::Player};
    double currentShield = 0;
};

/// "Blessing of Ra": a hero that rests in peace for a moment regenerates faster.
class MeditationPerk : public Perk, public Singleton<MeditationPerk> {
public:
    static void Describe(Fields<MeditationPerk>& fields);

    MeditationPerk() : Perk({0, 2, 0}, {90, 0, 0}) {}

    bool IsActive() const { return isActive; }
    /// 1 unless it is active.
    double GetRegenMultiplier() const { return isActive ? currentMultiplier : 1; }

    void DebugForceActivate() { ActivateMeditation(); }
    void DebugForceDeactivate() { DeactivateMeditation(); }
    void ShowStats() const;

private:
    void OnCreate() override { Service<MeditationPerk>::Set(this); }
    void OnFirstFrame() override { lastPosition = HeroPosition(); }
    void OnFrame() override;
    void OnDestroy() override { ReleaseFx(); }

    bool CanMeditate() const;
    bool IsPlayerIdle() const;
    bool IsPlayerOutOfCombat() const;
    void ActivateMeditation();
    void DeactivateMeditation();

    float activationDelay = 2;
    /// Metres a second.
    float idleSpeedThreshold = 0.1f;
    Prefab<> godrayPrefab;

    bool isActive = false;
    float idleTimer = 0;
    double currentMultiplier = 0;
    Vec3 lastPosition{};
};

/// "Rebirth": once in a while the hero on foot gets up again instead of dying.
class RebirthPerk : public Perk, public Singleton<RebirthPerk> {
public:
    static void Describe(Fields<RebirthPerk>& fields);

    float CooldownRemaining() const { return std::max(cooldownRemaining, 0.f); }
    /// True if it has revived the hero.
    bool TryActivate();

    void DebugActivate();
    void ResetCooldown();
    void ShowStats() const;

private:
    /// The length of the clip, which is stretched over the protection time.
    static constexpr float ANIMATION_DURATION = 1.5f;

    void OnCreate() override;
    void OnFrame() override;

    void Activate(double hpPercent);
    void SpawnFX() const { PlayFxOnHero(reviveFxPrefab); }
    void SetRecovering(bool isRecovering) const;

    Prefab<> reviveFxPrefab;
    float protectionTime = 2;

    float cooldownRemaining = 0;
    float recoveryRemaining = 0;
};

} // namespace Features::Perks
