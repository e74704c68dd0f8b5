/*
 * Keeps a health bar in step with its enemy by polling. CoolUpdate compares the enemy's health
 * with the value last drawn, redraws when the gap is large enough to see, and lets the slow fill
 * trail the quick one. Kind, icon, aura and rewards are pushed in through the setters. SetRewards
 * keeps its labels in a map by currency, which the VIP chest layout walks later to resize them.
 */
#include "game/hero/enemies/EnemyHealthSlider.h"

#include "engine/base/Strings.h"
#include "engine/scene/Register.h"
#include "engine/ui/Graphics.h"
#include "game/core/localization/TMPLocalizeTextStyle.h"
#include "game/core/tools/Formatting.h"
#include "game/hero/enemies/Enemy.h"
#include "game/hero/spawners/EnemySpawner.h"
#include "game/ui/widgets/DrainingFill.h"

namespace {

constexpr double leastShownChange = 0.01;
constexpr float chestRewardFontSize = 45;

} // namespace

REGISTER_COMPONENT(EnemyHealthSlider) {
    fields.Required("enemy", &EnemyHealthSlider::enemy);
    fields.Required("healthSlider", &EnemyHealthSlider::healthSlider);
    fields.Required("healthSlowSlider", &EnemyHealthSlider::healthSlowSlider);
    fields.Required("barBackground", &EnemyHealthSlider::barBackground);
    fields.Required("healthAmountText", &EnemyHealthSlider::healthAmountText);
    fields.Required("typePanel", &EnemyHealthSlider::typePanel);
    fields.Required("presetIconImage", &EnemyHealthSlider::presetIconImage);
    fields.Required("typeText", &EnemyHealthSlider::typeText);
    fields.Required("aureText", &EnemyHealthSlider::aureText);
    fields.Required("currencyViewPrefab", &EnemyHealthSlider::currencyViewPrefab);
    fields.Required("currencyContainer", &EnemyHealthSlider::currencyContainer);
}

void EnemyHealthSlider::OnFirstFrame() {
    ShowHealth();
    healthSlowSlider->SetFillAmount(1);
    // The larger font reaches just the reward labels that exist by now, so SetRewards has to run
    // before the first frame for a chest.
    if (enemy->Spawner()->IsVipChest)
        HideSlidersByAlphaAndResizeRewardFont();
}

void EnemyHealthSlider::CoolUpdate() {
    // The remembered value moves only on a redraw, so tiny changes add up: three losses of 0.004
    // pass the 0.01 limit together.
    if (std::abs(enemyLastHealthAmount - enemy->CurrentHealth()) > leastShownChange)
        ShowHealth();
    DrainingFill::Follow(*healthSlowSlider, *healthSlider, Time::Delta());
}

void EnemyHealthSlider::ShowHealth() {
    enemyLastHealthAmount = enemy->CurrentHealth();
    healthSlider->SetFillAmount(static_cast<float>(enemyLastHealthAmount / enemy->MaxHealth()));
    // Overkill can take health below zero, and the label then reads 0.
    healthAmountText->SetText(enemy->Spawner()->isObstacle ? ""
                                                           : Tools::FormatNumber(std::max(enemyLastHealthAmount, 0.0)));
}

void EnemyHealthSlider::SetTypeData(Color color, const std::string& type, bool isBoss) const {
    presetIconImage->SetColor(color);
    typeText->SetColor(color);
    // The key has no spaces, so a type "Big Bear" is looked up as "BigBear".
    typeText->SetText(isBoss ? TMPLocalizeTextStyle::GetLocalizedString(Strings::Replace(type, " ", "")) : "");
}

void EnemyHealthSlider::SetPresetIcon(const Sprite& icon) const {
    if (icon)
        presetIconImage->SetSprite(icon);
}

void EnemyHealthSlider::SetAuraData(AuraType aura) const {
    aureText->SetText(aura == AuraType::None ? "" : Tools::SpriteTag(aura));
}

void EnemyHealthSlider::SetRewards(const std::vector<Price::Entry>& rewards) {
    for (const auto& [currency, amount] : rewards) {
        Ref<Label>& view = currencyViews.GetOrAdd(currency);
        // A currency seen for the first time has an empty entry and gets a label; a later call
        // just rewrites its text.
        if (!view)
            view = currencyViewPrefab.Instantiate({.parent = currencyContainer});
        view->SetText(Tools::SpriteTag(currency) + Tools::FormatNumber(amount));
    }
}

void EnemyHealthSlider::HideSlidersByAlphaAndResizeRewardFont() const {
    healthSlider->SetAlpha(0);
    healthSlowSlider->SetAlpha(0);
    barBackground->SetAlpha(0);
    for (const auto& [currency, view] : currencyViews)
        view->SetFontSize(chestRewardFontSize);
}
