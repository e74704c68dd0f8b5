/*
 * Settles a price in one currency and, where that falls short, asks the player to cover the gap
 * from a second one. Pay is the way in: it pays at once, refuses, or fills the window through
 * SetData and opens it. The closure handed to SetData waits in `callback` until Confirm runs it,
 * and it tests the offer and both balances again before any amount is paid.
 */
#include "game/economy/coins/ConvertCoinsWindow.h"

#include "engine/scene/Register.h"
#include "engine/ui/Graphics.h"
#include "engine/ui/controls/Button.h"
#include "game/core/localization/TMPLocalizeTextStyle.h"
#include "game/core/tools/Formatting.h"
#include "game/economy/inventory/Inventory.h"

REGISTER_COMPONENT(ConvertCoinsWindow) {
    fields.Base<AWindow>();
    fields.Required("descriptionText", &ConvertCoinsWindow::descriptionText);
    fields.Required("uniCoinsAmountText", &ConvertCoinsWindow::uniCoinsAmountText);
    fields.Required("mainCoinsAmountText", &ConvertCoinsWindow::mainCoinsAmountText);
    fields.Required("uniOverallText", &ConvertCoinsWindow::uniOverallText);
    fields.Required("offerText", &ConvertCoinsWindow::offerText);
    fields.Required("buttonText", &ConvertCoinsWindow::buttonText);
    fields.Required("convertButton", &ConvertCoinsWindow::convertButton);
}

void ConvertCoinsWindow::OnAwake() {
    Service<ConvertCoinsWindow>::Replace(this);
    AWindow::OnAwake();
    convertButton->Clicked.Subscribe(this, &ConvertCoinsWindow::Confirm);
}

void ConvertCoinsWindow::SetData(double requiredAmount, double overallAmount, KorvCurrencies uniCurrency,
                                 KorvCurrencies mainCurrency, OwnedCallback onConfirmed) {
    // Both amounts are the same number, as the exchange is one for one; only the icon differs.
    const std::string given = Tools::SpriteTag(uniCurrency) + Tools::FormatNumber(requiredAmount);
    const std::string missing = Tools::SpriteTag(mainCurrency) + Tools::FormatNumber(requiredAmount);
    const auto text = [](std::string_view key, const TextVariables& variables) {
        return TMPLocalizeTextStyle::GetLocalizedString(key, variables);
    };
    descriptionText->SetText(text("ConvertNotEnough", {{"coin", Tools::SpriteTag(mainCurrency)}}));
    uniCoinsAmountText->SetText(given);
    mainCoinsAmountText->SetText(missing);
    uniOverallText->SetText(text("ConvertUniversalHeld", {{"amount", Tools::FormatNumber(overallAmount)}}));
    offerText->SetText(text("ConvertOffer", {{"given", given}, {"missing", missing}}));
    buttonText->SetText(text("ConvertUse", {{"given", given}}));
    callback = std::move(onConfirmed);
}

void ConvertCoinsWindow::Confirm() {
    // The member is emptied before the call, so one consent cannot pay twice, and whatever the
    // callback stores here is not wiped afterwards.
    std::exchange(callback, {})();
    Close();
}

bool ConvertCoinsWindow::Pay(double price, KorvCurrencies main, KorvCurrencies universal,
                             OwnedCallbackWith<double, double> pay, std::function<bool()> isCurrent) {
    Inventory& purse = *Inventory::Instance();
    const double owned = purse.GetCurrency(main);
    if (owned >= price) {
        pay(price, 0);
        return true;
    }
    // For a price of 100 with 70 in `main`, 20 universal coins give 90 and the offer is refused,
    // while 30 are just enough and become the shortfall.
    if (owned + purse.GetCurrency(universal) < price)
        return false;
    const double shortfall = price - owned;
    // Captured by value, since the locals are gone by the time the player answers.
    Instance()->SetData(shortfall, purse.GetCurrency(universal), universal, main,
                        {pay.owner, [=] {
                             const Inventory& now = *Inventory::Instance();
                             // The amounts stay those that were offered: a `main` balance that has
                             // grown meanwhile does not lower the universal share.
                             if (isCurrent() && now.CanWaste(main, owned) && now.CanWaste(universal, shortfall))
                                 pay(owned, shortfall);
                         }});
    Instance()->Open();
    return true;
}
