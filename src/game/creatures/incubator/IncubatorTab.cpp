/*
 * Sells the incubator's levels for gold or boosts and keeps what hangs on them in step: the attack
 * bonus in the hero's stats, the shown tiers and prices, the altar hint and the notification. Both
 * upgrade buttons check and pay, then go through UpgradeIncubator within the same batch. The slot
 * reads the level and prestige back from this tab and reports its hatches through events, so
 * OnStart has to open the saved level and subscribe before it hands the slot its data.
 */
#include "game/creatures/incubator/IncubatorTab.h"

#include "engine/platform/Preferences.h"
#include "engine/scene/Register.h"
#include "engine/ui/Graphics.h"
#include "game/balance/hero/AltarBalance.h"
#include "game/balance/hero/IncubatorBalance.h"
#include "game/core/analytics/Analytics.h"
#include "game/core/localization/TMPLocalizeTextStyle.h"
#include "game/core/locations/LocationsHandler.h"
#include "game/core/tools/Formatting.h"
#include "game/creatures/incubator/IncubatorSlot.h"
#include "game/economy/inventory/Inventory.h"
#include "game/hero/stats/HeroStats.h"
#include "game/ui/widgets/MobileToggle.h"
#include "game/ui/widgets/WasteButton.h"
#include "game/ui/windows/ShortfallOffers.h"

#include <algorithm>
#include <cmath>

namespace {

/// The tier odds end at the tier of this level.
constexpr int highestLevel = KorvathBalance::tierChancesCount - 1;
// The share by which the level label grows during an upgrade: 0.15 takes it to 1.15 of its size.
constexpr float pop = 0.15f;

// Rounds for the text only; the modifier in the stats gets the full value. By default nearbyint
// takes halves to the even number, so 12.5 shows as 12 and 13.5 as 14.
std::string Bonus(int level) {
    return std::to_string(static_cast<int>(std::nearbyint(KorvathBalance::GetPetsAttackIncubatorModifier(level))));
}

std::string RankLabel() {
    return TMPLocalizeTextStyle::GetLocalizedString("IncubatorRankLabel");
}

} // namespace

REGISTER_COMPONENT(IncubatorTab) {
    fields.Required("slot", &IncubatorTab::slot);
    fields.Required("animationsToggle", &IncubatorTab::animationsToggle);
    fields.Required("levelText", &IncubatorTab::levelText);
    fields.Required("minTierText", &IncubatorTab::minTierText);
    fields.Required("petsAttackText", &IncubatorTab::petsAttackText);
    fields.Required("upgradePriceText", &IncubatorTab::upgradePriceText);
    fields.Required("boostUpgradePriceText", &IncubatorTab::boostUpgradePriceText);
    fields.Required("upgradeButton", &IncubatorTab::upgradeButton);
    fields.Required("boostUpgradeButton", &IncubatorTab::boostUpgradeButton);
    fields.Required("altarLockedHint", &IncubatorTab::altarLockedHint);
    fields.Optional("petsAttackStat", &IncubatorTab::petsAttackStat);
    fields.Optional("petsAttackModifierType", &IncubatorTab::petsAttackModifierType);
}

int IncubatorTab::Prestige() {
    return LocationsHandler::SavedPrestige();
}

void IncubatorTab::OnStart() {
    currentIncubatorLevel = SavedInt("Current Incubator Level", 1, Within(1, highestLevel));
    incubationCounter = SavedInt("incubationscount", 0, Within(0, mostOfACount));
    Inventory::Instance()->WalletChanged.Subscribe(this, &IncubatorTab::OnWalletChanged);
    animationsToggle->StateChanged.Subscribe(this, [this](bool isOn) { slot->ChangeAnimationState(isOn); });
    slot->IncubationStarted.Subscribe(this, &IncubatorTab::OnIncubationStarted);
    slot->IncubationFinished.Subscribe(this, &IncubatorTab::OnIncubationFinished);
    slot->Hatched.Subscribe(this, &IncubatorTab::OnPetHatched);
    slot->PetCollected.Subscribe(this, &IncubatorTab::OnPetCollected);
    upgradeButton->OnClick().Subscribe(this, &IncubatorTab::OnUpgradeClick);
    boostUpgradeButton->OnClick().Subscribe(this, &IncubatorTab::OnBoostClick);
    // Comes after the subscriptions and the saved values: it may finish a hatch that a quit cut
    // short, and OnPetHatched has to hear of that one to count it.
    slot->SetData(0, this, animationsToggle->State(), true, 0);
    // Kept as a member so that an upgrade can change the value of the modifier already in the
    // stats, where adding another would stack the two.
    petsAttackModifier = std::make_shared<StatModifier>(
        petsAttackStat, petsAttackModifierType, KorvathBalance::GetPetsAttackIncubatorModifier(CurrentIncubatorLevel()),
        "incubator");
    HeroStats::OnFoot()[petsAttackStat].AddModifier(petsAttackModifier);
    CheckNotification();
}

void IncubatorTab::SetCurrentIncubatorLevel(int value) {
    // Level 0 is how a tool clears the incubator: back to its first level.
    value = std::clamp(value, 1, highestLevel);
    // Also met when the clamp cuts a value back to the present level. Nothing is sent or raised
    // then, so listeners hear of real changes only.
    if (value == currentIncubatorLevel.Value())
        return;
    currentIncubatorLevel.SetValue(value);
    altarLockedHint->SetActive(value < KorvathBalance::IncubatorAltarUnlockLevel());
    // The list alternates names and values; the level sent is the new one after the clamp.
    Analytics::SendEvent(
        {"Incubator_LVLUP", {"Prestige", std::to_string(Prestige()), "Current Level", std::to_string(value)}},
        AnalyticsProvider::AppMetrica);
    LevelChanged.Raise(value);
}

void IncubatorTab::OnOpen() {
    AWindowTab::OnOpen();
    // Set here as well, since SetCurrentIncubatorLevel touches the hint only when the level
    // changes, which need not happen before the tab is opened.
    altarLockedHint->SetActive(CurrentIncubatorLevel() < KorvathBalance::IncubatorAltarUnlockLevel());
    LvlCounterUpdate(CurrentIncubatorLevel());
    UpdateView();
    slot->OnMenuOpen();
}

void IncubatorTab::OnClose() {
    AWindowTab::OnClose();
    slot->OnMenuClose();
}

void IncubatorTab::OnWalletChanged() {
    slot->OnWalletChanged();
    if (IsVisible())
        UpdateView();
    // Not tied to the tab being visible, unlike the view: gold earned while it is closed can bring
    // an upgrade within reach.
    CheckNotification();
}

void IncubatorTab::OnPetHatched() {
    // Runs inside the batch that Hatch holds, so the count is saved together with the elementie it
    // stands for.
    incubationCounter.SetValue(incubationCounter.Value() + 1);
    Analytics::SendEvent(
        {"Incubation",
         {"Prestige", std::to_string(Prestige()), "Total Incubations", std::to_string(incubationCounter.Value())}},
        AnalyticsProvider::AppMetrica);
}

void IncubatorTab::OnIncubationStarted() {
    CheckNotification();
}

void IncubatorTab::OnIncubationFinished() {
    CheckNotification();
}

void IncubatorTab::OnPetCollected() {
    CheckNotification();
}

bool IncubatorTab::IsAtTop() const {
    return CurrentIncubatorLevel() >= highestLevel;
}

void IncubatorTab::OnUpgradeClick() {
    if (IsAtTop())
        return;
    // Priced by the level to be reached: going from 3 to 4 costs what is set for 4.
    const double price = KorvathBalance::GetIncubatorLevelUpCost(CurrentIncubatorLevel() + 1);
    Inventory& wallet = *Inventory::Instance();
    if (!wallet.CanWaste(KorvCurrencies::Gold, price)) {
        ShortfallOffers::Instance()->OfferHeroGold(price - wallet.GetCurrency(KorvCurrencies::Gold));
        return;
    }
    // Covers the payment and the new level, so that a quit cannot save one without the other.
    const Preferences::Batch batch;
    wallet.SubCurrency(KorvCurrencies::Gold, price);
    UpgradeIncubator();
}

void IncubatorTab::OnBoostClick() {
    if (IsAtTop())
        return;
    const double price = KorvathBalance::GetIncubatorUpgradePriceInBoosts(CurrentIncubatorLevel() + 1);
    Inventory& wallet = *Inventory::Instance();
    // Ends without an offer, unlike gold. UpdateView disables the button when boosts are short.
    if (!wallet.CanWaste(KorvCurrencies::IncubatorBoost, price))
        return;
    const Preferences::Batch batch;
    wallet.SubCurrency(KorvCurrencies::IncubatorBoost, price);
    UpgradeIncubator();
}

// Expects the callers to have paid and to have ruled out the top level. There the clamp would
// leave the level as it was, and the payment would buy nothing.
void IncubatorTab::UpgradeIncubator() {
    const int from = CurrentIncubatorLevel();
    SetCurrentIncubatorLevel(from + 1);
    // The level is read back after it was set, so the modifier takes the new level's bonus. The
    // stats hold this same object and need no second AddModifier.
    petsAttackModifier->SetValue(KorvathBalance::GetPetsAttackIncubatorModifier(CurrentIncubatorLevel()));
    UpdateView();
    // The tier wheel showed the old level's tiers.
    slot->ShowLevel();
    AnimateLevel(from, CurrentIncubatorLevel());
    CheckNotification();
}

void IncubatorTab::AnimateLevel(int from, int to) {
    SceneObject& label = levelText->Object();
    // The tweens below run after this method has returned, so they take a copy of this lambda
    // through [=]; a reference to it would dangle.
    const auto rolled = [this](float offset, int level) {
        levelText->SetText(fmt::format("{} <voffset={}em><color=#30D05D>{}", RankLabel(), offset, level));
    };
    rolled(0, from);
    // Another upgrade can come while the label is still enlarged. The size is reset and the old
    // sequence killed before a new one is built, or two would drive the same label.
    label.SetLocalScale(Vec3(1));
    sequence.Kill();
    sequence = Sequence(this);
    // The label grows, the old number sinks by half an em, the new one comes in from an em away,
    // rests and gives way to the plain text, then the label shrinks: 0.3 + 0.1 + 0.2 + 0.2 + 0.3,
    // or 1.1 seconds in all.
    sequence.Append(Tweens::Scale(label, 1 + pop, 0.3f))
        .Append(Tweens::Progress(this, 0.1f, [=](float share) { rolled(-0.5f * share, from); }))
        .Append(Tweens::Progress(this, 0.2f, [=](float share) { rolled(1 - share, to); }))
        .AppendInterval(0.2f)
        .AppendCallback([this, to] { LvlCounterUpdate(to); })
        .Append(Tweens::Scale(label, 1, 0.3f));
    sequence.Unscaled();
}

void IncubatorTab::LvlCounterUpdate(int level) {
    levelText->SetText(fmt::format("{} {}  {}", RankLabel(), level, Tools::SpriteTag("TimeContent")));
}

void IncubatorTab::UpdateView() {
    const int level = CurrentIncubatorLevel();
    minTierText->SetText(fmt::format("{} > <color=#30D05D>{}</color>",
                                     EnumName(KorvathBalance::GetIncubatorMinTier(level)),
                                     EnumName(KorvathBalance::GetIncubatorMinTier(level + 1))));
    petsAttackText->SetText(fmt::format("+{}% > <color=#30D05D>+{}%</color>", Bonus(level), Bonus(level + 1)));
    const Inventory& wallet = *Inventory::Instance();
    const double price = KorvathBalance::GetIncubatorLevelUpCost(level + 1);
    const bool isLast = IsAtTop();
    upgradePriceText->SetText(Tools::SpriteTag(KorvCurrencies::Gold) + Tools::FormatNumber(price));
    upgradeButton->SetState(wallet.CanWaste(KorvCurrencies::Gold, price));
    // Only the top level disables this button. With too little gold it stays tappable, because
    // OnUpgradeClick then offers what is missing.
    upgradeButton->SetInteractable(!isLast);
    const double boosts = KorvathBalance::GetIncubatorUpgradePriceInBoosts(level + 1);
    boostUpgradePriceText->SetText(Tools::SpriteTag(KorvCurrencies::IncubatorBoost) + Tools::FormatNumber(boosts));
    boostUpgradeButton->SetState(wallet.CanWaste(KorvCurrencies::IncubatorBoost, boosts));
    boostUpgradeButton->SetInteractable(!isLast && wallet.CanWaste(KorvCurrencies::IncubatorBoost, boosts));
}

void IncubatorTab::CheckNotification() {
    // Until OnStart has opened the saved level there is nothing to price an upgrade by, so an
    // earlier call leaves the notification alone.
    if (!currentIncubatorLevel.IsCreated())
        return;
    const Inventory& wallet = *Inventory::Instance();
    const int level = CurrentIncubatorLevel();
    const bool canUpgrade =
        !IsAtTop()
        && (wallet.CanWaste(KorvCurrencies::Gold, KorvathBalance::GetIncubatorLevelUpCost(level + 1))
            || wallet.CanWaste(KorvCurrencies::IncubatorBoost,
                               KorvathBalance::GetIncubatorUpgradePriceInBoosts(level + 1)));
    // An upgrade within reach comes before a hatch within reach, which earns just a reminder and
    // needs a free slot. With neither, as during a hatch with no upgrade affordable, the request
    // is withdrawn.
    if (canUpgrade)
        RequestNotification();
    else if (slot->State() == SlotState::Empty && (slot->IsGoldEnough() || slot->IsBoostsEnough()))
        RequestReminder();
    else
        CancelNotification();
}
