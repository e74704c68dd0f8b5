#include "game/creatures/SkipBoostWindow.h"

#include "engine/platform/Preferences.h"
#include "engine/scene/Register.h"
#include "engine/ui/Graphics.h"
#include "engine/ui/controls/Slider.h"
#include "game/core/localization/TMPLocalizeTextStyle.h"
#include "game/core/tools/Formatting.h"
#include "game/economy/inventory/Inventory.h"
#include "game/ui/widgets/WasteButton.h"
#include "game/ui/windows/ShortfallOffers.h"

#include <cmath>

REGISTER_COMPONENT(SkipBoostWindow) {
    fields.Base<AWindow>();
    fields.Required("slider", &SkipBoostWindow::slider);
    fields.Required("boostIcon", &SkipBoostWindow::boostIcon);
    fields.Required("counterText", &SkipBoostWindow::counterText);
    fields.Required("buttonText", &SkipBoostWindow::buttonText);
    fields.Required("button", &SkipBoostWindow::button);
}

void SkipBoostWindow::OnAwake() {
    Service<SkipBoostWindow>::Replace(this);
    AWindow::OnAwake();
}

void SkipBoostWindow::OnStart() {
    slider->ValueChanged.Subscribe(this, &SkipBoostWindow::OnSliderChanged);
    button->OnClick().Subscribe(this, &SkipBoostWindow::OnClick);
    Inventory::Instance()->WalletChanged.Subscribe(this, &SkipBoostWindow::OnWalletChanged);
}

void SkipBoostWindow::SetData(KorvCurrencies currency, OwnedCallbackWith<double> callback) {
    boostCurrency = currency;
    boostCallback = std::move(callback);
}

void SkipBoostWindow::OnOpen() {
    boostIcon->SetText(Tools::SpriteTag(boostCurrency));
    slider->SetValue(0.5f);
    OnSliderChanged(slider->Value());
}

void SkipBoostWindow::OnClose() {
    // Closed unused, it takes nothing: its caller may be gone by the next open.
    boostCallback = {};
}

double SkipBoostWindow::Held() const {
    return std::nearbyint(Inventory::Instance()->GetCurrency(boostCurrency));
}

double SkipBoostWindow::Chosen(float share) const {
    return std::nearbyint(Held() * share);
}

void SkipBoostWindow::OnSliderChanged(float share) {
    const double held = Held(), chosen = Chosen(share);
    counterText->SetText(Tools::FormatNumber(chosen) + "/" + Tools::FormatNumber(held));
    buttonText->SetText(
        TMPLocalizeTextStyle::GetLocalizedString("SkipBoostUse", {{"amount", Tools::FormatNumber(chosen)}}));
    button->SetState(held > 0);
    // With none held a tap leads to the shop; with some, it must spend at least one.
    button->SetInteractable(held <= 0 || chosen > 0);
}

void SkipBoostWindow::OnWalletChanged() {
    if (IsVisible())
        OnSliderChanged(slider->Value());
}

void SkipBoostWindow::OnClick() {
    const double amount = Chosen(slider->Value());
    Inventory& wallet = *Inventory::Instance();
    // The shop sells no boosts: its shortfall window offers what it offers when it is given nothing to fill.
    if (amount < 1 || !wallet.CanWaste(boostCurrency, amount)) {
        ShortfallOffers::Instance()->OpenNotEnough();
        return;
    }
    {
        // The boosts and what they make leave and come in one commit.
        const Preferences::Batch batch;
        wallet.SubCurrency(boostCurrency, amount);
        std::exchange(boostCallback, {})(amount);
    }
    OnSliderChanged(slider->Value());
    Close();
}
