/*
 * Turns coins into other coins through a list of rows and a window with a slider. Each row builds
 * a CoinExchange, which names the coin made and the one or two that pay, and works out from the
 * wallet how many can be made. A tap copies that exchange into the slider window, which must get
 * its data before it opens. Affordability is asked of the wallet again at each step, so a balance
 * that moved in between can't be overspent, and the list's rows refresh on WalletChanged while it
 * is visible.
 */
#include "game/economy/coins/CoinsExchanger.h"

#include "engine/platform/Preferences.h"
#include "engine/scene/Register.h"
#include "engine/ui/Graphics.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/Slider.h"
#include "game/balance/hero/ElementTables.h"
#include "game/balance/hero/RewardBalance.h"
#include "game/core/abtests/ABTestsManager.h"
#include "game/core/localization/TMPLocalizeTextStyle.h"
#include "game/core/tools/Formatting.h"
#include "game/economy/inventory/Inventory.h"
#include "game/economy/rewards/RewardInfos.h"
#include "game/economy/rewards/RewardWindow.h"
#include "game/economy/views/ResourceViews.h"
#include "game/ui/widgets/WasteButton.h"

#include <cmath>

namespace {

// Dereferenced at once, so the Inventory must exist before anything here asks for a balance.
Inventory& Purse() {
    return *Inventory::Instance();
}

bool IsIn(const std::vector<ElementType>& list, ElementType element) {
    return std::ranges::find(list, element) != list.end();
}

std::string CoinName(ElementType element) {
    return TMPLocalizeTextStyle::GetLocalizedString(fmt::format("CoinName{}", EnumName(element)));
}

} // namespace

// The second parent alone decides the price, so it must be empty for a universal exchange.
double CoinExchange::PricePerCoin() const {
    return parentCoin2 ? KorvathBalance::ExchangerDoublePrice() : 1;
}

// Both parents pay the same amount, so the smaller balance sets the limit. At a price of 2 with 7
// and 5 held, 5 / 2 = 2.5 gives 2 coins. A balance below zero counts as none.
int CoinExchange::Most() const {
    double held = Purse().GetCurrency(parentCoin1);
    if (parentCoin2)
        held = std::min(held, Purse().GetCurrency(*parentCoin2));
    return static_cast<int>(std::floor(std::max(held, 0.0) / PricePerCoin()));
}

REGISTER_COMPONENT(CoinExchangeView) {
    fields.Required("currencyView", &CoinExchangeView::currencyView);
    fields.Required("coinName", &CoinExchangeView::coinName);
    fields.Required("button", &CoinExchangeView::button);
    fields.Required("buttonText", &CoinExchangeView::buttonText);
}

void CoinExchangeView::OnCreate() {
    button->OnClick().Subscribe(this, &CoinExchangeView::OnClick);
}

// Rows are reused between openings, so this sets every part of the exchange anew. The element must
// have an entry in the tables it is looked up in.
void CoinExchangeView::SetData(ElementType childElementType, bool universalCoin) {
    using namespace KorvathBalance;
    element = childElementType;
    exchange.child = elementsCoins.At(element);
    coinName->SetText(CoinName(element));
    if (universalCoin) {
        // The element's generation picks the universal coin. An element in neither list throws, as
        // no universal coin is set for it here.
        if (IsIn(baseElementTypeList, element))
            exchange.parentCoin1 = KorvCurrencies::UniversalGen1;
        else if (IsIn(gen2ElementTypeList, element))
            exchange.parentCoin1 = KorvCurrencies::UniversalGen2;
        else
            throw std::invalid_argument(fmt::format("No universal coin makes {} coins", EnumName(element)));
        // A reused row may still hold a second parent, which would change the price and charge a
        // second coin.
        exchange.parentCoin2.reset();
        // The written 1 must stay equal to what PricePerCoin returns without a second parent.
        buttonText->SetText(Tools::SpriteTag(exchange.parentCoin1) + " 1");
    } else {
        // Looks up the two parent elements from the child; each of them then pays the full price,
        // not half of it.
        const auto [first, second] = pairsInvertedMap.At(element);
        exchange.parentCoin1 = elementsCoins.At(first);
        exchange.parentCoin2 = elementsCoins.At(second);
        const std::string price = Tools::FormatNumber(ExchangerDoublePrice());
        buttonText->SetText(Tools::SpriteTag(exchange.parentCoin1) + price + " "
                            + Tools::SpriteTag(*exchange.parentCoin2) + price);
    }
    // The row's own coin, which is what an exchange adds to.
    currencyView->SetData(exchange.child);
    RefreshView();
}

// Reads the wallet through the row's exchange, so SetData must come first. Unlike the upgrade
// button of the item window, this one takes no tap when the coin can't be paid for.
void CoinExchangeView::RefreshView() {
    const bool isAffordable = exchange.Most() >= 1;
    button->SetInteractable(isAffordable);
    button->SetState(isAffordable);
}

void CoinExchangeView::OnClick() {
    // The button shows the state of the last refresh, so the wallet is asked once more.
    if (exchange.Most() < 1)
        return;
    // The data goes in before the opening, because OnOpen builds its texts and slider range from
    // it.
    CoinsExchangeWindow::Instance()->SetData(element, exchange);
    CoinsExchangeWindow::Instance()->Open();
}

REGISTER_COMPONENT(CoinsExchangerWindow) {
    fields.Base<AWindow>();
    fields.Required("viewTemplate", &CoinsExchangerWindow::viewTemplate);
    fields.Required("contentTransform", &CoinsExchangerWindow::contentTransform);
    fields.Required("balanceTemplate", &CoinsExchangerWindow::balanceTemplate);
    fields.Required("walletTransform", &CoinsExchangerWindow::walletTransform);
}

void CoinsExchangerWindow::OnAwake() {
    Service<CoinsExchangerWindow>::Replace(this);
    AWindow::OnAwake();
    // A hidden list needs no refresh, as OnOpen does one itself.
    Purse().WalletChanged.Subscribe(this, [this] {
        if (IsVisible())
            RefreshViews();
    });
}

// The parents' type is read only here, so a call of SetupCoinParentsType while the list is open
// shows at the next opening. The rows are filled first, since the wallet display is built from
// their exchanges.
void CoinsExchangerWindow::OnOpen() {
    using namespace KorvathBalance;
    // An earlier opening may have shown more rows than this one will.
    for (const Ref<CoinExchangeView>& view : currentViews)
        view->Object().SetActive(false);
    switch (coinParentsType) {
    case CoinParentsType::Gen1UniCoins:
        EnsureViews(baseElementTypeList.size());
        for (std::size_t i = 0; i < baseElementTypeList.size(); ++i)
            Show(i, baseElementTypeList[i], true);
        break;
    case CoinParentsType::Gen1CoinsAndGen2UniCoins: {
        const std::size_t count = gen2ElementTypeList.size();
        EnsureViews(baseElementTypeList.size() + count);
        for (std::size_t i = 0; i < count; ++i)
            Show(i, gen2ElementTypeList[i], false);
        if (ABTestsManager::GetTestVariant(ABTestsKeys::ElementalCoins) == ABTestsVariants::A)
            for (std::size_t i = 0; i < count; ++i)
                Show(count + i, gen2ElementTypeList[i], true);
        break;
    }
    }
    // A slider window left open still holds a choice from the rows as they were. There may be no
    // such window, hence the check.
    if (const Ref<CoinsExchangeWindow> exchange = CoinsExchangeWindow::Instance())
        exchange->Close();
    ShowWallet();
    RefreshViews();
}

// Gathers the paying coins in the order in which the rows first name them. Rows that take A and B,
// then A and C, give three balances: A, B and C.
void CoinsExchangerWindow::ShowWallet() {
    std::vector<KorvCurrencies> charged;
    const auto add = [&](KorvCurrencies currency) {
        if (std::ranges::find(charged, currency) == charged.end())
            charged.push_back(currency);
    };
    // Hidden rows keep the exchange of an earlier opening, which must not add a balance.
    for (const Ref<CoinExchangeView>& view : currentViews)
        if (view->Object().IsActiveSelf()) {
            add(view->Exchange().parentCoin1);
            if (view->Exchange().parentCoin2)
                add(*view->Exchange().parentCoin2);
        }
    while (balances.size() < charged.size())
        balances.push_back(balanceTemplate.Instantiate({.parent = walletTransform}));
    // Balances are kept and reused as well, so those beyond the charged coins are hidden and not
    // destroyed.
    for (std::size_t i = 0; i < balances.size(); ++i) {
        balances[i]->Object().SetActive(i < charged.size());
        if (i < charged.size())
            balances[i]->SetData(charged[i]);
    }
}

// The slider window belongs to this list and must not outlive it on the screen.
void CoinsExchangerWindow::OnClose() {
    if (const Ref<CoinsExchangeWindow> exchange = CoinsExchangeWindow::Instance())
        exchange->Close();
    for (const Ref<CoinExchangeView>& view : currentViews)
        view->Object().SetActive(false);
}

// Only ever adds rows, and a new one has no data until Show fills it. Show's lookup throws for an
// index that was not made here first.
void CoinsExchangerWindow::EnsureViews(std::size_t count) {
    while (currentViews.size() < count)
        currentViews.push_back(viewTemplate.Instantiate({.parent = contentTransform}));
}

void CoinsExchangerWindow::Show(std::size_t index, ElementType element, bool universal) {
    const Ref<CoinExchangeView>& view = currentViews.at(index);
    view->Object().SetActive(true);
    view->SetData(element, universal);
}

void CoinsExchangerWindow::RefreshViews() {
    for (const Ref<CoinExchangeView>& view : currentViews)
        if (view->Object().IsActiveSelf())
            view->RefreshView();
}

REGISTER_COMPONENT(CoinsExchangeWindow) {
    fields.Base<AWindow>();
    fields.Required("coinName", &CoinsExchangeWindow::coinName);
    fields.Required("coinsValues", &CoinsExchangeWindow::coinsValues);
    fields.Required("minMaxValues", &CoinsExchangeWindow::minMaxValues);
    fields.Required("parentCoin1View", &CoinsExchangeWindow::parentCoin1View);
    fields.Required("parentCoin2View", &CoinsExchangeWindow::parentCoin2View);
    fields.Required("exchangeButton", &CoinsExchangeWindow::exchangeButton);
    fields.Required("cancelButton", &CoinsExchangeWindow::cancelButton);
    fields.Required("slider", &CoinsExchangeWindow::slider);
}

void CoinsExchangeWindow::OnAwake() {
    Service<CoinsExchangeWindow>::Replace(this);
    AWindow::OnAwake();
    exchangeButton->OnClick().Subscribe(this, &CoinsExchangeWindow::OnExchange);
    cancelButton->Clicked.Subscribe(this, &CoinsExchangeWindow::Close);
    // The value passed along is dropped, since Refresh reads the slider through Chosen, which
    // rounds it.
    slider->ValueChanged.Subscribe(this, [this](float) { Refresh(); });
}

// Only stores a copy, so later changes to the row don't reach it, and nothing on the screen
// changes before OnOpen.
void CoinsExchangeWindow::SetData(ElementType childElementType, const CoinExchange& shown) {
    element = childElementType;
    exchange = shown;
}

void CoinsExchangeWindow::OnOpen() {
    coinName->SetText(TMPLocalizeTextStyle::GetLocalizedString("CoinsExchangeTitle", {{"coin", CoinName(element)}}));
    parentCoin1View->SetData(exchange.parentCoin1);
    parentCoin2View->Object().SetActive(exchange.parentCoin2.has_value());
    if (exchange.parentCoin2)
        parentCoin2View->SetData(*exchange.parentCoin2);
    // The upper end is kept at 1 or more so that the range stays valid when the wallet pays for
    // nothing; Refresh then turns the button's state off. The range is not updated while the
    // window is open.
    slider->SetRange(1, static_cast<float>(std::max(exchange.Most(), 1)));
    slider->SetValue(1);
    // The slider is silent when it stood at 1 already, and the balances may have moved since.
    Refresh();
}

// The slider gives fractions: 2.4 counts as 2 and 2.5 as 3. The texts and the payment both use
// this number, so what is shown is what is paid.
int CoinsExchangeWindow::Chosen() const {
    return std::max(static_cast<int>(std::lround(slider->Value())), 1);
}

void CoinsExchangeWindow::Refresh() {
    const int chosen = Chosen();
    const std::string made = Tools::SpriteTag(exchange.child) + Tools::FormatNumber(chosen);
    // The cost is charged to each parent in full: 3 coins at a price of 2 take 6 of the first and
    // 6 of the second.
    const std::string cost = Tools::FormatNumber(chosen * exchange.PricePerCoin());
    std::string paid = Tools::SpriteTag(exchange.parentCoin1) + cost;
    if (exchange.parentCoin2)
        paid += " " + Tools::SpriteTag(*exchange.parentCoin2) + cost;
    coinsValues->SetText(paid + " " + Tools::SpriteTag("Swap") + " " + made);
    minMaxValues->SetText(fmt::format("{}/{}", chosen, Tools::FormatNumber(exchange.Most())));
    // The balance is read anew, so a choice within the slider's range can still be too much if the
    // wallet has shrunk since the opening.
    exchangeButton->SetState(chosen <= exchange.Most());
}

void CoinsExchangeWindow::OnExchange() {
    const int chosen = Chosen();
    // Checked again before paying, as neither the slider's range nor the button's state is proof
    // of the present balance.
    if (chosen > exchange.Most())
        return;
    const double cost = chosen * exchange.PricePerCoin();
    {
        // The batch lives up to the closing brace, so it spans the payments and the gain, and ends
        // before the windows change.
        Preferences::Batch batch;
        Purse().SubCurrency(exchange.parentCoin1, cost);
        if (exchange.parentCoin2)
            Purse().SubCurrency(*exchange.parentCoin2, cost);
        Purse().AddCurrency(exchange.child, chosen);
    }
    Close();
    RewardWindow::Show(std::make_shared<KorvCurrenciesRewardInfo>(exchange.child, chosen));
}
