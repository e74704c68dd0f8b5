/*
 * Adds to the shared controller what the hero on foot brings: a skin with its clips and equipment,
 * and the effects that follow a hit. Clip events drive the fight, first readying the weapon and
 * then striking, and MakeDamage goes on to heal the hero and perhaps call down lightning. The
 * perks' numbers come from the stats, while the perk objects mostly supply the visuals. The last
 * part builds a coloured report of how a stat's value comes about.
 */
#include "game/hero/controllers/Player.h"

#include "engine/base/Log.h"
#include "engine/base/Text.h"
#include "engine/scene/Register.h"
#include "game/core/DataManager.h"
#include "game/core/tools/Formatting.h"
#include "game/hero/combat/AnimatorCallbackProvider.h"
#include "game/hero/combat/Weapon.h"
#include "game/hero/display/PlayerHealthBar.h"
#include "game/hero/perks/AttackPerks.h"
#include "game/hero/perks/HealingPerks.h"
#include "game/hero/skins/Skins.h"
#include "game/hero/stats/HeroStats.h"
#include "game/types/StatModifier.h"

using namespace Features::Perks;

REGISTER_COMPONENT(Player) {
    fields.Base<PlayerController>();
    fields.Required("healthBar", &Player::healthBar);
    fields.Optional("defaultPosition", &Player::defaultPosition);
}

void Player::OnCreate() {
    // MountPlayer derives from this class but registers itself in its own OnCreate, so
    // Player::Instance() stays the hero on foot.
    Service<Player>::Replace(this);
    Initialize();
}

const AStats& Player::Stats() const {
    return HeroStats::OnFoot();
}

Ref<PlayerSkins> Player::Skins() const {
    return skins.As<PlayerSkins>();
}

Ref<Animator> Player::CurrentAnimator() const {
    return Skins()->CurrentAnimator();
}

Ref<AnimatorCallbackProvider> Player::CurrentCallbackProvider() const {
    return Skins()->CurrentAnimatorCallbackProvider();
}

AttackAnimationState Player::AttackAnimationState() const {
    const Ref<Weapon> weapon = CurrentWeapon();
    return weapon ? weapon->AttackAnimation() : AttackAnimationState::Unarmed;
}

void Player::SetEquipment(EquipmentSlotType slot, const Prefab<EquipmentObject>& equipment) {
    Skins()->SetEquipment(slot, equipment);
}

void Player::ClearEquipment(EquipmentSlotType slot) {
    Skins()->ClearEquipment(slot);
}

void Player::OnAgeChanged(Age age) {
    PlayerController::OnAgeChanged(age);
    // The old subscriptions must go first: the provider can be the same one as before, as it is
    // for the mount, and a second subscription would make each clip event count twice.
    for (Subscription& subscription : clipSubscriptions)
        subscription.Cancel();
    AnimatorCallbackProvider& clips = *CurrentCallbackProvider();
    clipSubscriptions = {clips.AttackEvent.Subscribe(this, &Player::Attack),
                         clips.AttackPrepareEvent.Subscribe(this, &Player::AttackPrepare),
                         clips.FinishedEvent.Subscribe(this, [this] { AttackAnimationEnded.Raise(); }),
                         clips.FootstepEvent.Subscribe(this, &Player::OnFootstep)};
}

void Player::SetPositionSave(Vec3 position) {
    // MountPlayer calls this frame after frame, so an unchanged position is not written again.
    if (position != lastPosition.Value())
        lastPosition.SetValue(position);
}

void Player::SavePosition() {
    // Holds back only the controller's own saving; SetPositionSave writes whatever this flag says.
    if (positionSaveOverridingState)
        PlayerController::SavePosition();
}

void Player::Attack() {
    // Outside MammalAge an attack event is ignored while isAttacked is set; in MammalAge each
    // event strikes.
    if (!isAttacked || DataManager::Instance()->Age() == Age::MammalAge)
        PlayerController::Attack();
}

void Player::AttackPrepare() {
    // Raised even when there is no weapon to ready, and before the weapon takes up its projectile.
    AttackPrepared.Raise();
    if (const Ref<Weapon> weapon = CurrentWeapon())
        weapon->Prepare();
}

void Player::OnFootstep() {
    // An inactive form stays in the scene, and its steps must not be heard.
    if (IsActive())
        footstepSound.Play();
}

// The blow lands first, so the lightning finds out whether the target outlived it. LifeSteal is a
// flat amount of health and not a share of the damage. Each heal tests for room again, as the one
// before it may have filled the shield.
void Player::MakeDamage(Ref<IAttackTarget> target) {
    PlayerController::MakeDamage(target);
    TryHealByHit(StatValue(StatType::LifeSteal));
    ApplyLifeSteal();
    ApplyLightningStrike(target);
}

// Says no only when a learned shield with a maximum above zero is full: 40 of 50 lets the heal
// through, 50 of 50 does not. Current health plays no part.
bool Player::CanGainHealOrShield() const {
    const Ref<OverhealShieldPerk> shield = OverhealShieldPerk::Instance();
    return !shield || !shield->IsLearned() || shield->GetMaxShield() <= 0
           || shield->CurrentShield() < shield->GetMaxShield();
}

double Player::BloodMagicHeal() const {
    // With 2 percent, a maximum health of 1000 and a cap of 15, the share is 20 and the heal is
    // 15.
    return std::min(StatValue(StatType::BloodMagicPercent) / 100 * MaxHealth(), StatValue(StatType::BloodMagicCap));
}

// Tells the caller whether it healed, so that effects and log lines appear only then. A stat that
// is still zero ends here.
bool Player::TryHealByHit(double amount) {
    if (amount <= 0 || !CanGainHealOrShield())
        return false;
    Heal(amount);
    return true;
}

void Player::ApplyLifeSteal() {
    const double amount = BloodMagicHeal();
    if (!TryHealByHit(amount))
        return;
    if (const Ref<LifeStealPerk> perk = LifeStealPerk::Instance())
        perk->SpawnFX();
    Log::Info("[Blood Magic] Healed {} HP ({}%, cap: {})", Tools::FormatNumber(amount),
              StatValue(StatType::BloodMagicPercent), Tools::FormatNumber(StatValue(StatType::BloodMagicCap)));
}

void Player::ApplyLightningStrike(Ref<IAttackTarget> target) {
    if (!target || !target->IsAlive() || !Perk::Roll(StatValue(StatType::LightningStrikeChance)))
        return;
    // Rolled anew, so the strike's damage and critical chance do not depend on the blow that set
    // it off.
    const Hit strike = RollHit();
    // Goes straight to the target and not through MakeDamage, so a strike cannot set off another
    // one. That is why the heal is called separately below.
    target->GetDamage(AttackSource::Player, strike.damage, strike.isCritical, false, nullptr);
    if (const Ref<LightningStrikePerk> perk = LightningStrikePerk::Instance())
        perk->SpawnLightningFX(*target);
    TryHealByHit(BloodMagicHeal());
    Log::Info("[Lightning Strike] Proc! Damage: {} (100% of attack){}", Tools::FormatNumber(strike.damage),
              strike.isCritical ? " CRIT!" : "");
}

std::string Player::Colorize(std::string_view text, std::string_view source) {
    static const OrderedMap<std::string_view, std::string_view> sourceColors = {
        {"item", "#FFAA00"}, {"UpgradeMenu", "#88CCFF"}, {"research", "#00FF99"}, {"default", "#FFFFFF"}};
    // A source that is not in the table gets the default white.
    return fmt::format("<color={}>{}</color>", sourceColors.GetOr(source, sourceColors.At("default")), text);
}

// Works the value out from the listed modifiers instead of reading the stat's final value, so the
// formula here has to match the one the stat uses.
std::string Player::GetDebugFormulaColored(StatType type) const {
    const Stat& stat = Stats()[type];
    const double base = stat.GetUpgradeMenuValueByCurrentLevel();
    std::string report = Text::Format("Base (lvl {0}): <color=#ffffff>{1:F2}</color>\n", stat.Level(), base);

    // Adds a section to the report and returns the group's sum, so the order of the three calls
    // below is the order of the sections. A group without modifiers adds no text and counts as 0.
    const auto listAndSum = [&](ModifierType group) {
        const auto pattern = group == ModifierType::PercentAdd ? "+{0:0.#}%" : "{0:+0.##;-0.##}";
        std::string entries;
        double sum = 0;
        for (const auto& modifier : stat.Modifiers()) {
            if (modifier->modifierType != group)
                continue;
            sum += modifier->Value();
            entries +=
                fmt::format(" {} from {}\n", Colorize(Text::Format(pattern, modifier->Value()), modifier->source),
                            Colorize(modifier->source, modifier->source));
        }
        if (!entries.empty())
            report += fmt::format("\n[{}]\n{}", group, entries);
        return sum;
    };
    const double before = listAndSum(ModifierType::FlatAddBefore);
    // Percentages add up before they multiply: 10 and 15 give a share of 0.25.
    const double share = listAndSum(ModifierType::PercentAdd) / 100;
    const double after = listAndSum(ModifierType::FlatAddAfter);

    // With a base of 100, 20 before, a share of 0.25 and 5 after, the result is 120 * 1.25 + 5 =
    // 155.
    return report
           + Text::Format("\nFormula:\n<color=yellow>((</color><color=white>{0:0.##}</color> "
                          "<color=yellow>+</color> <color=white>{1:0.##}</color>)"
                          " * (1 + <color=#00FF99>{2:0.##}</color>)"
                          " <color=yellow>+ {3}</color><color=yellow>)</color> = <color=lime>{4:0.##}</color>",
                          base, before, share, Colorize(Text::Number(after, "0.##"), "Relic"),
                          after + (base + before) * (1 + share));
}

void Player::GetStatInfo(StatType stat) const {
    // The report is passed as an argument and not as the format, so a brace in a source name stays
    // plain text.
    Log::Info("{}", GetDebugFormulaColored(stat));
}
