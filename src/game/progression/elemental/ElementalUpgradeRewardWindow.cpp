/*
 * Shows an offer of elemental upgrades as cards and, unless it is a preview, grants the
 * highlighted one. SetData or SetDataPreview fills the cards and must come before the caller opens
 * the window. A card reports a click with itself as the argument, which moves the highlight; the
 * confirm button then raises the level, adds any gift, closes the window and tells the giver. The
 * cards are kept and reused from one offer to the next.
 */
#include "game/progression/elemental/ElementalUpgradeRewardWindow.h"

#include "engine/platform/Preferences.h"
#include "engine/scene/Register.h"
#include "engine/ui/Graphics.h"
#include "engine/ui/controls/Button.h"
#include "game/core/localization/TMPLocalizeTextStyle.h"
#include "game/economy/inventory/Inventory.h"
#include "game/economy/rewards/RewardInfos.h"
#include "game/economy/rewards/RewardWindow.h"
#include "game/progression/elemental/ElementalUpgrade.h"
#include "game/progression/elemental/ElementalUpgradesConfig.h"

namespace {

/// The one upgrade that comes with an elementie.
constexpr const char* fireMantle = "fire_mantle";

} // namespace

REGISTER_COMPONENT(ElementalUpgradeRewardCard) {
    fields.Required("icon", &ElementalUpgradeRewardCard::icon);
    fields.Required("nameText", &ElementalUpgradeRewardCard::nameText);
    fields.Required("descriptionText", &ElementalUpgradeRewardCard::descriptionText);
    fields.Required("highlight", &ElementalUpgradeRewardCard::highlight);
    fields.Required("button", &ElementalUpgradeRewardCard::button);
}

void ElementalUpgradeRewardCard::OnCreate() {
    button->Clicked.Subscribe(this, [this] { Clicked.Raise(this); });
}

void ElementalUpgradeRewardCard::SetData(ElementalUpgradeID upgradeId) {
    id = std::move(upgradeId);
    const ElementalUpgradeData& data = ElementalUpgradesConfig::DataOf(id);
    icon->SetSprite(data.icon);
    nameText->SetText(data.name.Localized());
    descriptionText->SetText(data.rewardDescription.Localized());
}

// Only the button is affected. Whether the card is seen at all is set on its scene object by
// ShowOffer.
void ElementalUpgradeRewardCard::SetActive(bool state) {
    button->SetInteractable(state);
}

void ElementalUpgradeRewardCard::EnableHighlight() {
    highlight->SetAlpha(1);
}

void ElementalUpgradeRewardCard::DisableHighlight() {
    highlight->SetAlpha(0);
}

REGISTER_COMPONENT(ElementalUpgradeRewardWindow) {
    fields.Base<AWindow>();
    fields.Required("button", &ElementalUpgradeRewardWindow::button);
    fields.Required("buttonText", &ElementalUpgradeRewardWindow::buttonText);
    fields.Required("container", &ElementalUpgradeRewardWindow::container);
    fields.Required("cardTemplate", &ElementalUpgradeRewardWindow::cardTemplate);
}

void ElementalUpgradeRewardWindow::OnAwake() {
    Service<ElementalUpgradeRewardWindow>::Replace(this);
    AWindow::OnAwake();
    button->Clicked.Subscribe(this, &ElementalUpgradeRewardWindow::OnClick);
}

// The first card is preselected, so confirming works even if the player taps no card. This has to
// follow ShowOffer, which fills the cards and clears every highlight.
void ElementalUpgradeRewardWindow::SetData(const Offer& ids, Lifetime owner, ChoiceCallback onChosen) {
    ShowOffer(ids, false);
    OnCardClicked(currentCards.at(0));
    callbackOwner = owner;
    callback = std::move(onChosen);
}

// A callback left from an earlier offer may stay in place, as OnClick returns before reaching it
// in a preview.
void ElementalUpgradeRewardWindow::SetDataPreview(const Offer& ids) {
    ShowOffer(ids, true);
}

void ElementalUpgradeRewardWindow::ShowOffer(const Offer& ids, bool asPreview) {
    isPreview = asPreview;
    // The pool only grows, and each card is subscribed once, as it is made. After an offer of
    // three, an offer of two reuses the first two cards and hides the third.
    while (currentCards.size() < ids.size()) {
        currentCards.push_back(cardTemplate.Instantiate({.parent = container}));
        currentCards.back()->Clicked.Subscribe(this, &ElementalUpgradeRewardWindow::OnCardClicked);
    }
    for (std::size_t i = 0; i < currentCards.size(); ++i) {
        ElementalUpgradeRewardCard& card = *currentCards[i];
        card.Object().SetActive(i < ids.size());
        card.SetActive(!isPreview);
        card.DisableHighlight();
        if (i < ids.size())
            card.SetData(ids[i]);
    }
    buttonText->SetText(TMPLocalizeTextStyle::GetLocalizedString(isPreview ? "ui.understand" : "ui.apply"));
}

void ElementalUpgradeRewardWindow::OnCardClicked(Ref<ElementalUpgradeRewardCard> card) {
    // Empty until the first choice. A second click on the same card switches its highlight off and
    // on again.
    if (highlightedCard)
        highlightedCard->DisableHighlight();
    highlightedCard = card;
    card->EnableHighlight();
}

void ElementalUpgradeRewardWindow::OnClick() {
    if (isPreview) {
        Close();
        return;
    }
    // Copied out of the card, because the callback below may refill the cards with another offer
    // while the id is still in use.
    const ElementalUpgradeID id = highlightedCard->ID();
    // The choice, its gifts and what its giver marks reach the disk together.
    const Preferences::Batch batch;
    // An unknown or fully levelled upgrade is left as it is, but the steps after this still run,
    // so the giver hears of the choice either way.
    if (const auto upgrade = ElementalUpgrades::Instance()->Find(id); upgrade && !upgrade->IsMaxLevel())
        upgrade->SetLevel(upgrade->Level() + 1);
    if (id == fireMantle) {
        const auto gift = Inventory::Instance()->CreateElementy(ElementType::Fire, PolyhedronTier::A, Gender::Male);
        RewardWindow::Show(std::make_shared<ElementieRewardInfo>(*gift));
    }
    // Closed before the callback, which may open this same window again for its next offer;
    // closing afterwards would shut that one. The batch lasts until the function returns and so
    // covers the callback.
    Close();
    // A copy, since it may make the next offer.
    if (const ChoiceCallback onChosen = callback; onChosen && callbackOwner.IsAlive())
        onChosen(id);
}
