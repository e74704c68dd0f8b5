/*
 * Shows a farm's deals and its upgrade, and turns a press into work on that farm. SetData fills
 * the texts and the reusable deal panels before it opens the window, OnOpen subscribes to the
 * presses and OnClose cancels them. A press on a panel travels through its Clicked event to
 * OnDeal, which starts the deal, takes the price from the bag and closes the window. OnUpgrade
 * does the same for the upgrade.
 */
#include "game/world/farms/DealsWindow.h"

#include "engine/platform/Preferences.h"
#include "engine/scene/Register.h"
#include "engine/ui/Graphics.h"
#include "engine/ui/controls/Button.h"
#include "game/core/localization/TMPLocalizeTextStyle.h"
#include "game/core/tools/Formatting.h"
#include "game/economy/bag/Bag.h"
#include "game/economy/bag/CurrencyPanel.h"
#include "game/ui/widgets/WasteButton.h"
#include "game/world/farms/Farm.h"

namespace {

// The people in a price are only lent: the farm stores this number as its locked workers and hands
// them back later.
double Workers(const Price& price) {
    return price.Contains(Currency::People) ? price[Currency::People] : 0;
}

void AddCurrencies(std::vector<Currency>& currencies, const Price& price) {
    // The search keeps each currency once, in the order first met, so the currency panel shows no
    // duplicates.
    for (const auto& [currency, amount] : price)
        if (std::ranges::find(currencies, currency) == currencies.end())
            currencies.push_back(currency);
}

} // namespace

REGISTER_COMPONENT(FarmDealPanel) {
    fields.Required("nameText", &FarmDealPanel::nameText);
    fields.Required("timeText", &FarmDealPanel::timeText);
    fields.Required("priceText", &FarmDealPanel::priceText);
    fields.Required("rewardText", &FarmDealPanel::rewardText);
    fields.Required("rewardIconText", &FarmDealPanel::rewardIconText);
    fields.Required("lockPanel", &FarmDealPanel::lockPanel);
    fields.Required("button", &FarmDealPanel::button);
}

void FarmDealPanel::OnCreate() {
    button->OnClick().Subscribe(this, [this] {
        // Affordability is asked again at the press, because the bag may have changed since Setup.
        if (!isLocked && Bag::Instance()->CanWaste(deal.price))
            Clicked.Raise(deal);
    });
}

std::string FarmDealPanel::NameOf(float seconds) {
    // The limits are inclusive and tested from the shortest up: 180 seconds is still Deal_Fast,
    // 181 is Deal_Balanced, and everything above 3600 is Deal_Interesting.
    const auto [color, key] = seconds <= 180    ? std::pair("#73FAFF", "Deal_Fast")
                              : seconds <= 900  ? std::pair("#80FF72", "Deal_Balanced")
                              : seconds <= 1800 ? std::pair("#FFA500", "Deal_Efficient")
                              : seconds <= 3600 ? std::pair("#FDF501", "Deal_Profitable")
                                                : std::pair("#C27DFF", "Deal_Interesting");
    return fmt::format("<color={}>{}</color>", color, TMPLocalizeTextStyle::GetLocalizedString(key));
}

void FarmDealPanel::Setup(const FarmDeal& shown, bool locked) {
    deal = shown;
    isLocked = locked;
    nameText->SetText(NameOf(deal.time));
    timeText->SetText(DealsWindow::TimeText(deal.time));
    priceText->SetText(deal.price.ToString());
    // Only the first entry of the reward is shown, so a deal must pay at least one currency.
    const auto [currency, amount] = deal.reward.Values().at(0);
    rewardText->SetText(Tools::FormatNumber(amount));
    rewardIconText->SetText(Tools::SpriteTag(currency));
    const bool isAffordable = Bag::Instance()->CanWaste(deal.price);
    // The two calls differ for a locked deal that the bag can pay: its state is off, yet the
    // button stays interactable, and the click handler drops the press.
    button->SetState(isAffordable && !locked);
    button->SetInteractable(isAffordable);
    lockPanel->SetActive(locked);
}

REGISTER_COMPONENT(DealsWindow) {
    fields.Base<AWindow>();
    fields.Required("levelText", &DealsWindow::levelText);
    fields.Required("upgradePriceText", &DealsWindow::upgradePriceText);
    fields.Required("upgradeTimeText", &DealsWindow::upgradeTimeText);
    fields.Required("upgradeButton", &DealsWindow::upgradeButton);
    fields.Required("cardTemplate", &DealsWindow::cardTemplate);
    fields.Required("cardsContainer", &DealsWindow::cardsContainer);
    fields.Required("currencyPanel", &DealsWindow::currencyPanel);
}

void DealsWindow::OnAwake() {
    Service<DealsWindow>::Replace(this);
    AWindow::OnAwake();
}

std::string DealsWindow::TimeText(float seconds) {
    // Fractions are cut off and negative times become 0. Minutes do not roll over into hours, so
    // 3725.9 seconds reads 62:05.
    const auto whole = static_cast<long long>(std::max(seconds, 0.f));
    return fmt::format("{} {:02}:{:02}", Tools::SpriteTag("Clock"), whole / 60, whole % 60);
}

void DealsWindow::SetData(Ref<Farm> shown) {
    farm = shown;
    // Levels are saved from 0, so the text shows one more than the stored number.
    levelText->SetText(TMPLocalizeTextStyle::GetLocalizedString("Farm_Upgrade_Level", {{"level", farm->Level() + 1}}));
    upgradePriceText->SetText(farm->UpgradePrice().ToString());
    upgradeTimeText->SetText(TimeText(farm->UpgradeTime()));
    const bool canUpgrade = Bag::Instance()->CanWaste(farm->UpgradePrice());
    upgradeButton->SetInteractable(canUpgrade);
    upgradeButton->SetState(canUpgrade);

    const std::vector<FarmDeal> available = farm->AvailableDeals(), next = farm->NextLevelDeals();
    std::vector<FarmDeal> deals = available;
    // The next level's deals go last, so the position alone tells what is locked. With three
    // available and two to come, panels 0 to 2 are open and 3 and 4 are locked.
    deals.insert(deals.end(), next.begin(), next.end());
    // Panels are only ever added. A farm with fewer deals hides the surplus ones below, and a
    // later farm uses them again.
    while (dealPanels.size() < deals.size()) {
        dealPanels.push_back(cardTemplate.Instantiate({.parent = cardsContainer}));
        dealPanels.back()->Object().SetName(fmt::format("Deal{}", dealPanels.size()));
    }
    std::vector<Currency> currencies;
    for (std::size_t i = 0; i < dealPanels.size(); ++i) {
        dealPanels[i]->Object().SetActive(i < deals.size());
        if (i >= deals.size())
            continue;
        dealPanels[i]->Setup(deals[i], i >= available.size());
        AddCurrencies(currencies, deals[i].price);
    }
    AddCurrencies(currencies, farm->UpgradePrice());
    currencyPanel->SetData(currencies);
    // Opening comes last because OnOpen subscribes to the panels that exist at that moment.
    Open();
}

void DealsWindow::OnOpen() {
    presses.push_back(upgradeButton->OnClick().Subscribe(this, &DealsWindow::OnUpgrade));
    for (const Ref<FarmDealPanel>& panel : dealPanels)
        presses.push_back(panel->Clicked.Subscribe(this, &DealsWindow::OnDeal));
}

void DealsWindow::OnClose() {
    // The list is emptied as it is cancelled, so the next opening starts afresh and one press
    // cannot start a deal twice.
    for (Subscription& press : std::exchange(presses, {}))
        press.Cancel();
}

void DealsWindow::OnDeal(const FarmDeal& deal) {
    // A deal without a worker is a fault of the table, and the farm would never give it back.
    if (!farm || !deal.price.Contains(Currency::People) || !Bag::Instance()->CanWaste(deal.price))
        return;
    {
        const Preferences::Batch together;
        farm->StartDeal(deal, Workers(deal.price));
        Bag::Instance()->WastePrice(deal.price);
    }
    Close();
}

void DealsWindow::OnUpgrade() {
    // Without a farm the price is empty, and the check below returns before the farm is used.
    const Price price = farm ? farm->UpgradePrice() : Price();
    if (!farm || !price.Contains(Currency::People) || !Bag::Instance()->CanWaste(price))
        return;
    {
        // Starting the work and paying for it share one batch, so they are saved together.
        const Preferences::Batch together;
        farm->StartUpgrading(Workers(price));
        Bag::Instance()->WastePrice(price);
    }
    Close();
}
