#include "game/hero/controllers/Player.h"

#include "engine/base/Log.h"
#include "engine/base/Text.h"
#include "engine/scene/Register.h"
#include "game/core/DataManager.h"
#include "game/hero/combat/AnimatorCallbackProvider.h"
#include "game/hero/combat/Weapon.h"
#include "game/hero/display/PlayerHealthBar.h"
#include "game/hero/skins/Skins.h"
#include "game/hero/stats/HeroStats.h"
#include "game/types/StatModifier.h"

REGISTER_COMPONENT(Player) {
    fields.Base<PlayerController>();
    fields.Required("healthBar", &Player::healthBar);
    fields.Optional("defaultPosition", &Player::defaultPosition);
}

void Player::OnCreate() {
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
    for (Subscription& subscription : clipSubscriptions)
        subscription.Cancel();
    AnimatorCallbackProvider& clips = *CurrentCallbackProvider();
    clipSubscriptions = {clips.AttackEvent.Subscribe(this, &Player::Attack),
                         clips.AttackPrepareEvent.Subscribe(this, &Player::AttackPrepare),
                         clips.FinishedEvent.Subscribe(this, [this] { AttackAnimationEnded.Raise(); }),
                         clips.FootstepEvent.Subscribe(this, &Player::OnFootstep)};
}

void Player::SetPositionSave(Vec3 position) {
    if (position != lastPosition.Value())
        lastPosition.SetValue(position);
}

void Player::SavePosition() {
    if (positionSaveOverridingState)
        PlayerController::SavePosition();
}

void Player::Attack() {
    if (!isAttacked || DataManager::Instance()->Age() == Age::MammalAge)
        PlayerController::Attack();
}

void Player::AttackPrepare() {
    AttackPrepared.Raise();
    if (const Ref<Weapon> weapon = CurrentWeapon())
        weapon->Prepare();
}

void Player::OnFootstep() {
    if (IsActive())
        footstepSound.Play();
}

void Player::MakeDamage(Ref<IAttackTarget> target) {
    PlayerController::MakeDamage(target);
    Heal(StatValue(StatType::LifeSteal));
}

std::string Player::Colorize(std::string_view text, std::string_view source) {
    static const OrderedMap<std::string_view, std::string_view> sourceColors = {
        {"item", "#FFAA00"}, {"UpgradeMenu", "#88CCFF"}, {"research", "#00FF99"}, {"default", "#FFFFFF"}};
    return fmt::format("<color={}>{}</color>", sourceColors.GetOr(source, sourceColors.At("default")), text);
}

std::string Player::GetDebugFormulaColored(StatType type) const {
    const Stat& stat = Stats()[type];
    const double base = stat.GetUpgradeMenuValueByCurrentLevel();
    std::string report = Text::Format("Base (lvl {0}): <color=#ffffff>{1:F2}</color>\n", stat.Level(), base);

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
    const double share = listAndSum(ModifierType::PercentAdd) / 100;
    const double after = listAndSum(ModifierType::FlatAddAfter);

    return report
           + Text::Format("\nFormula:\n<color=yellow>((</color><color=white>{0:0.##}</color> "
                          "<color=yellow>+</color> <color=white>{1:0.##}</color>)"
                          " * (1 + <color=#00FF99>{2:0.##}</color>)"
                          " <color=yellow>+ {3}</color><color=yellow>)</color> = <color=lime>{4:0.##}</color>",
                          base, before, share, Colorize(Text::Number(after, "0.##"), "Relic"),
                          after + (base + before) * (1 + share));
}

void Player::GetStatInfo(StatType stat) const {
    Log::Info("{}", GetDebugFormulaColored(stat));
}
