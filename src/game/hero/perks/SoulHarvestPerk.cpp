/*
 * Turns part of a slain enemy's health into lasting extra Health for the hero. OnEnemyKilled works
 * out the amount, HarvestSoul adds it to two saved totals, and ApplyHarvestedHPBonus copies the
 * new total into a single stat modifier. OnCreate must run first, since it binds the saved totals
 * and puts the bonus from earlier kills back on the player. The modifier mirrors the saved total,
 * so whatever changes the total has to refresh or remove the modifier too.
 */
#include "game/hero/perks/SoulHarvestPerk.h"

#include "engine/base/Log.h"
#include "engine/scene/Register.h"
#include "game/balance/vip/LiveVip.h"
#include "game/balance/vip/VipBenefits.h"
#include "game/balance/vip/VipPerkValues.h"
#include "game/core/DataManager.h"
#include "game/core/tools/Formatting.h"
#include "game/hero/controllers/Player.h"
#include "game/hero/enemies/Enemy.h"
#include "game/hero/spawners/EnemySpawner.h"
#include "game/hero/stats/AStats.h"
#include "game/types/StatModifier.h"
#include "game/ui/effects/ResourceTextFlowFormatter.h"

#include <limits>

namespace Features::Perks {

using enum StatType;
using Tools::FormatNumber;

/// A soul that leaves the fallen enemy and is drawn into the hero, wherever it goes.
class SoulHarvestFx : public Component {
public:
    static void Describe(Fields<SoulHarvestFx>& fields);

    void FlyTo(SceneObject& hero, Vec3 offset) const {
        target->SetParent(&hero, SceneObject::Keep::LocalPlace);
        // Set after the new parent, so the hero's position plus the offset decides the place,
        // whatever the change of parent did to it.
        target->SetPosition(hero.Position() + offset);
    }

private:
    Ref<SceneObject> target;
};

REGISTER_COMPONENT(SoulHarvestFx) {
    fields.Required("target", &SoulHarvestFx::target);
}

REGISTER_COMPONENT(SoulHarvestPerk) {
    fields.Base<Perk>();
    fields.Optional("soulAbsorbFxPrefab", &SoulHarvestPerk::soulAbsorbFxPrefab);
}

void SoulHarvestPerk::OnCreate() {
    if (!CheckPlayer("[SoulHarvestPerk] Player instance not found!"))
        return;
    Service<SoulHarvestPerk>::Set(this);
    savedEnemiesCount = SavedInt("SoulHarvestEnemiesCount", 0, Within(0, mostOfACount)).Persistent();
    // No more than the kills counted could harvest, each the top VIP level's cap at the best roll. Untold, as every
    // location's hero declares it before the start's copy.
    const double mostOfAKill = Balance::GDStuff::GetVipSoulHarvestCapByLevel(std::numeric_limits<int>::max())
                               * Balance::GDStuff::TryGetVandrelConfig(std::numeric_limits<int>::max()).multiplier;
    // The count is read whenever the rule runs, so the allowed total grows with the kills. If
    // mostOfAKill were 500, 10 kills would allow 0 to 5000. This is why the count has to be
    // created before the total.
    const Soundness<double> withinTheKills([count = savedEnemiesCount, mostOfAKill](const double& held, const double&) {
        return Soundness<double>(Within(0.0, count.Value() * mostOfAKill)).Fitting(held, held);
    });
    savedHarvestedHP = SavedDouble("SoulHarvestTotalHP", 0, withinTheKills).Persistent();
    // With nothing harvested no modifier is made here; the first soul makes it.
    if (TotalHarvestedHP() > 0)
        ApplyHarvestedHPBonus();
}

void SoulHarvestPerk::OnEnemyKilled(const Enemy& enemy) {
    // Obstacles give no soul, and neither does a kill made outside the perk's form or without a
    // harvest percentage. An enemy without a spawner still counts.
    if ((enemy.Spawner() && enemy.Spawner()->isObstacle) || !IsPerkForm() || StatValue(SoulHarvestPercent) <= 0)
        return;
    const double health = DataManager::Instance()->GetRewardCoef() * enemy.MaxHealth();
    const double amount = CappedShare(health, SoulHarvestPercent, SoulHarvestCap);
    HarvestSoul(amount * Balance::GDStuff::RollVandrelMultiplier(), enemy.Object().Position());
}

void SoulHarvestPerk::HarvestSoul(double harvestedHP, Vec3 enemyPosition) {
    if (harvestedHP <= 0)
        return;
    // The count goes up before the total, because the total's upper bound is worked out from the
    // count.
    savedEnemiesCount.Add(1);
    savedHarvestedHP.Add(harvestedHP);
    ApplyHarvestedHPBonus();
    // Rounded for the text alone; the saved total keeps the fraction, so a soul of 12.4 shows as
    // 12.
    ResourceTextFlowFormatter::PushStatBonus(Health, std::round(harvestedHP));
    if (const Ref<SceneObject> fx = PlayFx(soulAbsorbFxPrefab, enemyPosition))
        fx->Require<SoulHarvestFx>()->FlyTo(player->Object(), fxOffset);
    Log::Info("[Soul Harvest] Absorbed {} HP from enemy. Total: {} HP from {} enemies", FormatNumber(harvestedHP),
              FormatNumber(TotalHarvestedHP()), savedEnemiesCount.Value());
}

void SoulHarvestPerk::ApplyHarvestedHPBonus() {
    const bool isNew = !soulHarvestModifier;
    if (isNew)
        soulHarvestModifier = std::make_shared<StatModifier>(Health, ModifierType::FlatAddAfter, 0, MODIFIER_SOURCE);
    // Holds the whole total, not the latest soul: 300 HP and a soul of 50 make one modifier of
    // 350. A new modifier gets its value before the stats receive it.
    soulHarvestModifier->SetValue(TotalHarvestedHP());
    if (isNew)
        player->Stats().AddModifier(soulHarvestModifier);
    Log::Info("[Soul Harvest] {} HP modifier: +{} HP", isNew ? "Created" : "Updated", FormatNumber(TotalHarvestedHP()));
}

void SoulHarvestPerk::RemoveBonus() {
    if (soulHarvestModifier && player)
        player->Stats().RemoveModifier(std::exchange(soulHarvestModifier, nullptr));
}

void SoulHarvestPerk::ResetHarvestedHP() {
    RemoveBonus();
    // Emptied before the count, so that the total does not stand above a bound of zero kills.
    savedHarvestedHP.SetValue(0);
    savedEnemiesCount.SetValue(0);
    Log::Info("[Soul Harvest] Reset all harvested HP");
}

void SoulHarvestPerk::ShowStats() const {
    LogStats("SOUL HARVEST", {SoulHarvestPercent, SoulHarvestCap},
             fmt::format("Total: {} HP from {} enemies\n", TotalHarvestedHP(), savedEnemiesCount.Value()));
}

} // namespace Features::Perks
