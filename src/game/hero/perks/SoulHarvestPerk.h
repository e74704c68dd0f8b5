#pragma once

#include "game/core/saves/SavedVar.h"
#include "game/hero/perks/Perk.h"

class Enemy;
class StatModifier;

namespace Features::Perks {

/// "Spirit of Primal Hunger": a share of each slain enemy's health joins the hero's for good, through every prestige.
class SoulHarvestPerk : public Perk, public Singleton<SoulHarvestPerk> {
public:
    static void Describe(Fields<SoulHarvestPerk>& fields);

    SoulHarvestPerk() : Perk({0, 1, 0}, {-90, 0, 0}) {}

    double TotalHarvestedHP() const { return savedHarvestedHP.Value(); }
    void OnEnemyKilled(const Enemy& enemy);

    void ResetHarvestedHP();
    void SimulateHarvest() { HarvestSoul(1000, HeroPosition()); }
    void ShowStats() const;

private:
    static constexpr const char* MODIFIER_SOURCE = "soul_harvest";

    void OnCreate() override;
    void OnDestroy() override { RemoveBonus(); }

    void HarvestSoul(double harvestedHP, Vec3 enemyPosition);
    void ApplyHarvestedHPBonus();
    void RemoveBonus();

    Prefab<> soulAbsorbFxPrefab;

    SavedDouble savedHarvestedHP;
    SavedInt savedEnemiesCount;
    std::shared_ptr<StatModifier> soulHarvestModifier;
};

} // namespace Features::Perks
