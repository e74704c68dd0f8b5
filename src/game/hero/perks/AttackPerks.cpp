/*
 * Holds two attack perks on a common Perk base. The berserk perk checks the hero's health each
 * frame and keeps one attack speed modifier on the stats while its rage lasts, with a cooldown
 * between rages. The lightning perk plays an effect at its target and logs its stats.
 */
#include "game/hero/perks/AttackPerks.h"

#include "engine/base/Log.h"
#include "engine/scene/Register.h"
#include "game/hero/controllers/Player.h"
#include "game/hero/stats/AStats.h"
#include "game/types/StatModifier.h"

namespace Features::Perks {

using enum StatType;

REGISTER_COMPONENT(BerserkPerk) {
    fields.Base<Perk>();
    fields.Optional("berserkFxPrefab", &BerserkPerk::berserkFxPrefab);
}

void BerserkPerk::OnFrame() {
    if (!IsPerkForm())
        return;
    CountDown(cooldownRemaining);
    CountDown(activeDurationRemaining);
    const double threshold = StatValue(BerserkHpThreshold);
    // With a threshold of 30, 29 of 100 health counts as wounded and 30 does not. A threshold of
    // zero keeps the rage from starting.
    const bool isWounded = threshold > 0 && player->CurrentHealth() / player->MaxHealth() * 100 < threshold;
    if (isActive && (!isWounded || activeDurationRemaining <= 0))
        Deactivate();
    else if (!isActive && isWounded && cooldownRemaining <= 0)
        Activate();
}

float BerserkPerk::GetDurationSeconds() const {
    return std::max(static_cast<float>(StatValue(BerserkDuration)), 0.f);
}

void BerserkPerk::Activate() {
    // Clears an earlier rage first. Overwriting the pointer would leave the old bonus on the stats
    // with nothing here to remove it by.
    EndRage();
    isActive = true;
    activeDurationRemaining = GetDurationSeconds();
    const auto bonus = static_cast<float>(StatValue(BerserkAttackSpeedBonus));
    attackSpeedModifier = std::make_shared<StatModifier>(AttackSpeed, ModifierType::PercentAdd, bonus, ModifierSource);
    player->Stats().AddModifier(attackSpeedModifier);
    HoldFx(berserkFxPrefab);
    Log::Info("[Berserker] Activated! Attack speed +{}%, duration: {:.1f}s", bonus, activeDurationRemaining);
}

void BerserkPerk::Deactivate() {
    isActive = false;
    // The wait counts from the end of the rage, and is just as long when healing cut the rage
    // short.
    cooldownRemaining = Cooldown;
    activeDurationRemaining = 0;
    EndRage();
    Log::Info("[Berserker] Deactivated. Cooldown: {}s", Cooldown);
}

void BerserkPerk::EndRage() {
    // The exchange empties the field as it removes the modifier, so a second call finds nothing to
    // take off.
    if (attackSpeedModifier && player)
        player->Stats().RemoveModifier(std::exchange(attackSpeedModifier, nullptr));
    ReleaseFx();
}

void BerserkPerk::DebugActivate() {
    if (isActive)
        Deactivate();
    // Must follow Deactivate, which sets the cooldown. OnFrame still ends this rage on its next
    // pass if the hero is not wounded.
    cooldownRemaining = 0;
    Activate();
}

void BerserkPerk::ShowStats() const {
    LogStats("BERSERKER", {BerserkHpThreshold, BerserkAttackSpeedBonus, BerserkDuration});
}

REGISTER_COMPONENT(LightningStrikePerk) {
    fields.Base<Perk>();
    fields.Optional("lightningFxPrefab", &LightningStrikePerk::lightningFxPrefab);
}

void LightningStrikePerk::SpawnLightningFX(const IAttackTarget& target) const {
    // A target without such a point gets no effect.
    if (const Ref<SceneObject> point = target.AttackDestinationPoint())
        PlayFx(lightningFxPrefab, point->Position(), point);
}

void LightningStrikePerk::ShowStats() const {
    LogStats("LIGHTNING STRIKE", {LightningStrikeChance, Attack, CritChance, CritDamage},
             fmt::format("Damage: {}\n", StatValue(Attack)));
}

} // namespace Features::Perks
