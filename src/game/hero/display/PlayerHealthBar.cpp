/*
 * Each late frame writes the hero's health and any perk shield to the bars and text, then moves
 * the slow fill after the main one. The quest currency counters are driven by events instead: a
 * first pass over the quest currencies, changes in the bag, and newly registered quest givers all
 * end in the same refresh. Mount progress is set only through the public methods.
 */
#include "game/hero/display/PlayerHealthBar.h"

#include "engine/base/Time.h"
#include "engine/scene/Register.h"
#include "engine/ui/Graphics.h"
#include "game/balance/age/CurrencyLists.h"
#include "game/core/tools/Formatting.h"
#include "game/economy/bag/Bag.h"
#include "game/hero/controllers/PCM.h"
#include "game/hero/perks/HealingPerks.h"
#include "game/progression/quests/MainVelkarQuestGiver.h"
#include "game/progression/quests/VelkarQuestGiver.h"
#include "game/ui/widgets/DrainingFill.h"

namespace {

constexpr double leastShownChange = 0.01;
constexpr double leastShownAmount = 0.5;

} // namespace

REGISTER_COMPONENT(PlayerHealthBar) {
    fields.Required("player", &PlayerHealthBar::player);
    fields.Required("healthSlider", &PlayerHealthBar::healthSlider);
    fields.Required("healthSlowSlider", &PlayerHealthBar::healthSlowSlider);
    fields.Required("healthAmountText", &PlayerHealthBar::healthAmountText);
    fields.Optional("shieldBar", &PlayerHealthBar::shieldBar);
    fields.Required("mountProgressBar", &PlayerHealthBar::mountProgressBar);
    fields.Required("mountProgressSlider", &PlayerHealthBar::mountProgressSlider);
    fields.Required("velkarCurrencyPrefab", &PlayerHealthBar::velkarCurrencyPrefab);
    fields.Required("velkarCurrencyContainer", &PlayerHealthBar::velkarCurrencyContainer);
}

void PlayerHealthBar::OnFirstFrame() {
    Bag::Instance()->CurrencyChanged.Subscribe(this, &PlayerHealthBar::OnCurrencyChanged);
    // The subscription reports only later changes, so what the bag already holds is shown here.
    for (const Currency currency : Balance::Velkar::QuestCurrencies())
        OnCurrencyChanged(currency);
    // Quest givers may join after this first look, and a quest already payable would read "?" until the bag changed.
    MainVelkarQuestGiver::QuestGiverRegistered->Subscribe(this, [this](const Ref<VelkarQuestGiver>& questGiver) {
        for (const auto& [currency, amount] : questGiver->RequirementPrice())
            OnCurrencyChanged(currency);
    });
}

void PlayerHealthBar::OnLateFrame() {
    // Outside a perk form, or without the perk, the shield is 0 of 0, which hides its bar and
    // leaves it out of the text.
    if (const auto perk = Features::Perks::OverhealShieldPerk::Instance(); perk && PCM::Instance()->IsPerkForm())
        ShowHealth(perk->CurrentShield(), perk->GetMaxShield());
    else
        ShowHealth(0, 0);
    // Comes after ShowHealth, since the slow fill chases the amount set there this frame.
    FollowWithSlowFill();
}

void PlayerHealthBar::ShowHealth(double shield, double maxShield) {
    const double health = player->CurrentHealth();
    // Compared with the last written values, not the last frame's, so slow changes add up: at
    // 0.004 a frame the text is renewed on the third. The initial -1 makes a first health of 0
    // count as a change.
    if (std::abs(health - playerLastHealthAmount) > leastShownChange
        || std::abs(shield - lastShieldAmount) > leastShownChange) {
        const std::string shieldText = shield > 0 ? " / " + Tools::FormatNumberForStats(shield) : "";
        // Whole points, rounded up: a hero at 6.4 reads 7, and reads 0 only once fallen.
        healthAmountText->SetText(Tools::FormatNumber(std::ceil(health)) + shieldText);
        playerLastHealthAmount = health;
        lastShieldAmount = shield;
    }
    // Set every frame, outside the check above, because a new maximum moves the fill even while
    // health stays the same.
    healthSlider->SetFillAmount(static_cast<float>(health / player->MaxHealth()));
    if (shieldBar) {
        shieldBar->Object().SetActive(shield > 0);
        shieldBar->SetFillAmount(maxShield > 0 ? static_cast<float>(shield / maxShield) : 0);
    }
}

void PlayerHealthBar::FollowWithSlowFill() {
    // A form that has just taken over the hero's wounds was not hit.
    if (!std::exchange(wasActive, player->IsActive()))
        healthSlowSlider->SetFillAmount(healthSlider->FillAmount());
    else
        DrainingFill::Follow(*healthSlowSlider, *healthSlider, Time::Delta());
}

void PlayerHealthBar::ShowMountProgressBar() {
    mountProgressBar->SetActive(true);
    SetMountProgress(0);
}

void PlayerHealthBar::HideMountProgressBar() {
    mountProgressBar->SetActive(false);
    SetMountProgress(0);
}

void PlayerHealthBar::SetMountProgress(float value) {
    mountProgressSlider->SetFillAmount(value);
}

bool PlayerHealthBar::CanCompleteAQuestWith(Currency currency) {
    const Ref<MainVelkarQuestGiver> main = MainVelkarQuestGiver::Instance();
    return main && std::ranges::any_of(main->QuestGivers(), [currency](const Ref<VelkarQuestGiver>& quest) {
               return quest && !quest->IsCompleted() && quest->RequirementPrice().Contains(currency)
                      && quest->IsCanBeCompleted();
           });
}

void PlayerHealthBar::OnCurrencyChanged(Currency currency) {
    // The bag and a quest's price may name other currencies, which get no counter.
    if (!Balance::Velkar::QuestCurrencies().contains(currency))
        return;
    const double amount = Bag::Instance()->GetCurrency(currency);
    // A reference into the map: a label assigned to it below is stored for the next change, and a
    // currency not seen before starts with an empty entry.
    Ref<Label>& counter = velkarCurrencyViews.GetOrAdd(currency);
    if (amount < leastShownAmount) {
        if (counter)
            counter->Object().Destroy();
        // Ends the life of the entry that counter refers to, so nothing may use counter after
        // this.
        velkarCurrencyViews.Remove(currency);
        return;
    }
    if (!counter) {
        counter = velkarCurrencyPrefab.Instantiate({.parent = velkarCurrencyContainer});
        counter->Object().SetLayer(velkarCurrencyContainer->Layer());
    }
    counter->SetText(fmt::format("<color=green>{}</color>{}{}", CanCompleteAQuestWith(currency) ? " !" : "?",
                                 Tools::SpriteTag(currency), Tools::FormatNumber(amount)));
}
