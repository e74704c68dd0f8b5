/*
 * Runs the windows that sell stat levels, for the hero on foot and for the boat. The base creates
 * its cards once, at the start, from the table that the subclass returns from Stats. After that,
 * changes to the bag, the age, a stat, the hero's form or the menu button's lock lead to
 * OnWalletChanged, which works out the badge, the currencies asked for and the currency panel. The
 * cards themselves are refreshed only while the window is visible, and once more at each opening.
 */
#include "game/hero/upgrades/UpgradeWindow.h"

#include "engine/scene/Register.h"
#include "engine/scene/Scene.h"
#include "game/core/DataManager.h"
#include "game/economy/bag/AskedCurrencies.h"
#include "game/economy/bag/Bag.h"
#include "game/economy/bag/BoltView.h"
#include "game/economy/bag/CurrencyPanel.h"
#include "game/hero/controllers/PCM.h"
#include "game/hero/stats/HeroStats.h"
#include "game/hero/stats/Stat.h"
#include "game/hero/upgrades/StatCard.h"

void AUpgradeWindow::Describe(Fields<AUpgradeWindow>& fields) {
    fields.Base<AWindow>();
    fields.Required("container", &AUpgradeWindow::container);
    fields.Required("cardTemplate", &AUpgradeWindow::cardTemplate);
    fields.Required("currencyPanel", &AUpgradeWindow::currencyPanel);
}

void AUpgradeWindow::OnStart() {
    Bag::Instance()->CurrencyChanged.Subscribe(this, &AUpgradeWindow::OnWalletChanged);
    // A new age unlocks cards.
    DataManager::Instance()->AgeChanged.Subscribe(this, [this](Age) { OnWalletChanged(); });
    // A level bought or granted moves its price on.
    Stat::StatUpgradedStatic->Subscribe(this, [this](StatType) { OnWalletChanged(); });
    // The boat's button shows at sea only, and a locked button opens nothing.
    if (PCM::Instance())
        PCM::Instance()->Changed.Subscribe(this, &AUpgradeWindow::OnWalletChanged);
    // Inactive buttons are searched too, since the menu button may be hidden at this moment. If
    // several open this window, the last one found is kept.
    for (const Ref<WindowOpenButton>& button : Scenes::FindAll<WindowOpenButton>(Search::IncludeInactive))
        if (button->TargetWindow() == Ref<AWindow>(this))
            menuButton = button;
    WindowOpenButton::Unlocked->Subscribe(this, [this](Ref<WindowOpenButton> button) {
        if (button == menuButton)
            OnWalletChanged();
    });
    // The cards must exist before the first OnWalletChanged, which reads everything from them.
    CreateCards();
    OnWalletChanged();
}

void AUpgradeWindow::CreateCards() {
    std::vector<Ref<Stat>> forSale;
    for (const auto& [type, stat] : Stats())
        if (IsForSale(*stat))
            forSale.emplace_back(stat.get());
    // Cards run from the earliest unlock age to the latest. The sort is stable, so stats of the
    // same age keep the order of the table.
    std::ranges::stable_sort(forSale, {}, [](Ref<Stat> stat) { return stat->UnlockAge(); });

    for (const Ref<Stat>& stat : forSale) {
        const Ref<StatCard> card = cardTemplate.Instantiate({.parent = container});
        card->Object().SetName(EnumName(stat->Type()) + std::string("Card"));
        // The first lock goes by the stat of this window's own table; later refreshes can lift it
        // through StatCard::IsUnlocked, which asks the table of the hero's current form.
        card->SetData(stat, Stats().Data().At(stat->Type()), DataManager::Instance()->Age() >= stat->UnlockAge());
        cards.push_back(card);
    }
}

bool AUpgradeWindow::IsAtHand() const {
    // A window that no button opens counts as reachable.
    return !menuButton || menuButton->IsUnlocked();
}

bool AUpgradeWindow::IsForSale(const Stat& stat) const {
    return stat.Visibility() == StatVisibility::UpgradeWindow;
}

void AUpgradeWindow::RefreshCards() {
    for (const Ref<StatCard>& card : cards)
        card->Refresh();
}

void AUpgradeWindow::OnWalletChanged() {
    bool isAnyAffordable = false;
    // `currencies` takes in the price of every card, locked or maxed ones included, and feeds the
    // panel. `onSale` takes only what can be bought from now. If an open card asks for wood and a
    // locked one for iron, the panel gets both and `onSale` just wood. The linear searches keep
    // each currency once, in card order.
    std::vector<Currency> currencies, onSale;
    for (const Ref<StatCard>& card : cards) {
        // A locked or finished card is no reason for a badge.
        isAnyAffordable |= card->CanBuy();
        const bool isOnSale = IsAtHand() && card->IsUnlocked() && !card->IsMaxed();
        const Price price = card->Stat()->GetPriceByNextLevel();
        for (const auto& [currency, amount] : price) {
            if (std::ranges::find(currencies, currency) == currencies.end())
                currencies.push_back(currency);
            if (isOnSale && std::ranges::find(onSale, currency) == onSale.end())
                onSale.push_back(currency);
        }
    }
    // Told even when the list is empty, so that currencies named earlier do not linger once
    // nothing is on sale.
    AskedCurrencies::Tell(this, std::move(onSale));

    if (isAnyAffordable)
        RequestNotification();
    else
        CancelNotification();
    currencyPanel->SetData(currencies);
    // A hidden window can skip this, because OnOpen refreshes the cards anyway.
    if (IsVisible())
        RefreshCards();
}

REGISTER_COMPONENT(UpgradeWindow) {
    fields.Base<AUpgradeWindow>();
    fields.Optional("boltViews", &UpgradeWindow::boltViews);
}

const AStats& UpgradeWindow::Stats() const {
    return HeroStats::OnFoot();
}

void UpgradeWindow::OnOpen() {
    // The base refreshes the cards, so an override that left this call out would open with old
    // prices.
    AUpgradeWindow::OnOpen();
    for (const Ref<BoltView>& view : boltViews)
        view->Refresh();
}

REGISTER_COMPONENT(UpgradeBoatWindow) {
    fields.Base<AUpgradeWindow>();
}

const AStats& UpgradeBoatWindow::Stats() const {
    return HeroStats::Boat();
}

bool UpgradeBoatWindow::IsAtHand() const {
    // The answer changes as the hero boards or leaves the boat; the base's subscription to PCM's
    // Changed has it asked again.
    return AUpgradeWindow::IsAtHand() && PCM::Instance() && PCM::Instance()->IsOnBoat();
}

REGISTER_COMPONENT(UpgradeMenuButton) {
    fields.Base<WindowOpenButton>();
}

/// Shows its object, which is authored active, only while the hero is on the boat.
class ShownAtSea : public Component {
public:
    static void Describe(Fields<ShownAtSea>& fields);

private:
    void OnFirstFrame() override {
        // This subscription is what brings the object back after Apply has hidden it. Without a
        // PCM, Apply hides the object and nothing here shows it again.
        if (PCM::Instance())
            PCM::Instance()->Changed.Subscribe(this, &ShownAtSea::Apply);
        Apply();
    }

    void Apply() { Object().SetActive(PCM::Instance() && PCM::Instance()->IsOnBoat()); }
};

REGISTER_COMPONENT(ShownAtSea) {}
