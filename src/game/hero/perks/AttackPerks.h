#pragma once

#include "game/hero/perks/Perk.h"

class IAttackTarget;
class StatModifier;

namespace Features::Perks {

/// "Wrath of Odin": while the hero is nearly dead it attacks faster for a time.
class BerserkPerk : public Perk, public Singleton<BerserkPerk> {
public:
    static void Describe(Fields<BerserkPerk>& fields);

    BerserkPerk() : Perk({0, 1, 0}) {}

    void Activate();
    /// Always starts the cooldown.
    void Deactivate();
    float GetDurationSeconds() const;

    void DebugActivate();
    void DebugDeactivate() { Deactivate(); }
    void ShowStats() const;

private:
    static constexpr float Cooldown = 30;
    static constexpr const char* ModifierSource = "berserk";

    void OnCreate() override { Service<BerserkPerk>::Set(this); }
    void OnFrame() override;
    void OnDestroy() override { EndRage(); }

    void EndRage();

    Prefab<> berserkFxPrefab;

    bool isActive = false;
    float cooldownRemaining = 0;
    float activeDurationRemaining = 0;
    std::shared_ptr<StatModifier> attackSpeedModifier;
};

/// "Protection of Zeus": the bolt that follows some of the hero's hits. `Player` rolls for it and deals its damage.
class LightningStrikePerk : public Perk, public Singleton<LightningStrikePerk> {
public:
    static void Describe(Fields<LightningStrikePerk>& fields);

    LightningStrikePerk() : Perk({0, 1, 0}, {90, 0, 0}) {}

    void SpawnLightningFX(const IAttackTarget& target) const;
    void ShowStats() const;

private:
    void OnCreate() override { Service<LightningStrikePerk>::Set(this); }

    Prefab<> lightningFxPrefab;
};

} // namespace Features::Perks
