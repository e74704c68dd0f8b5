#include "game/economy/coins/ConvertCoinsWindow.h"

#include "engine/scene/Register.h"
#include "engine/ui/Graphics.h"
#include "engine/ui/controls/Button.h"
#include "game/core/tools/Formatting.h"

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
    const std::string given = Tools::SpriteTag(uniCurrency) + Tools::FormatNumber(requiredAmount);
    const std::string missing = Tools::SpriteTag(mainCurrency) + Tools::FormatNumber(requiredAmount);
    descriptionText->SetText("Not enough " + Tools::SpriteTag(mainCurrency) + " coins");
    uniCoinsAmountText->SetText(given);
    mainCoinsAmountText->SetText(missing);
    uniOverallText->SetText("You have " + Tools::FormatNumber(overallAmount) + " universal coins");
    offerText->SetText("Do you want yo use " + given + " instead of " + missing + "?");
    buttonText->SetText("Use " + given);
    callback = std::move(onConfirmed);
}

void ConvertCoinsWindow::Confirm() {
    std::exchange(callback, {})();
    Close();
}
