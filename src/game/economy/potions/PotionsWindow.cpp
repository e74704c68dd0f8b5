/*
 * Sells a potion for a slider-set share of the essence of the base element picked on a strip of
 * panels. Both controls end in Refresh, which works out the price, the minutes and the button's
 * state anew from the chosen element and the current balance. A purchase subtracts the essence and
 * then raises PotionBought; the potion itself is started elsewhere.
 */
#include "game/economy/potions/PotionsWindow.h"

#include "engine/data/Checker.h"
#include "engine/platform/Preferences.h"
#include "engine/scene/Register.h"
#include "engine/ui/Graphics.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/ScrollView.h"
#include "engine/ui/controls/Slider.h"
#include "game/balance/hero/ElementTables.h"
#include "game/balance/hero/RewardBalance.h"
#include "game/core/localization/TMPLocalizeTextStyle.h"
#include "game/core/tools/Formatting.h"
#include "game/economy/inventory/Inventory.h"
#include "game/ui/UIData.h"

#include <cmath>

REGISTER_COMPONENT(PotionsWindow) {
    fields.Base<AWindow>();
    fields.Required("scrollSnap", &PotionsWindow::scrollSnap);
    fields.Required("descriptionText", &PotionsWindow::descriptionText);
    fields.Required("costText", &PotionsWindow::costText);
    fields.Required("buyButton", &PotionsWindow::buyButton);
    fields.Required("slider", &PotionsWindow::slider);
    fields.Required("displayImages", &PotionsWindow::displayImages);
    // OnOpen takes a picture for each element by index, so with too few pictures its
    // bounds-checked access would throw.
    fields.Rule([](const PotionsWindow& window, const Checker& checker) {
        if (window.displayImages.size() != KorvathBalance::baseElementTypeList.size())
            checker.Fault("it needs a picture for each base element");
    });
}

void PotionsWindow::OnAwake() {
    Service<PotionsWindow>::Replace(this);
    AWindow::OnAwake();
    // Filled before the handlers are attached, because they reach Chosen, which indexes this list.
    currentElements = KorvathBalance::baseElementTypeList;
    buyButton->Clicked.Subscribe(this, &PotionsWindow::OnBuyClick);
    slider->ValueChanged.Subscribe(this, [this](float) { Refresh(); });
    scrollSnap->PanelSelected.Subscribe(this, &PotionsWindow::OnPanelSelected);
}

void PotionsWindow::OnOpen() {
    for (std::size_t i = 0; i < currentElements.size(); ++i)
        displayImages.at(i)->SetSprite(
            UIData::Get()->GetEssencePicture(KorvathBalance::elementsEssences.At(currentElements[i])));
    slider->SetValue(0.5f);
    // The slider is silent when it already stood at a half, and the balance may have moved since.
    Refresh();
}

void PotionsWindow::OnPanelSelected(int) {
    // The index passed in is ignored for the strip's centred one, kept within the list: with six
    // elements, 7 becomes 5 and -1 becomes 0. The list must not be empty.
    currentId = std::clamp(scrollSnap->CenteredIndex(), 0, static_cast<int>(currentElements.size()) - 1);
    Refresh();
}

double PotionsWindow::Amount() const {
    const KorvCurrencies essence = KorvathBalance::elementsEssences.At(Chosen());
    // In the default rounding mode ties go to the even number: half of 5 gives 2, half of 7 gives
    // 4. Half of 1 gives 0, which disables buying.
    return std::nearbyint(Inventory::Instance()->GetCurrency(essence) * static_cast<double>(slider->Value()));
}

void PotionsWindow::Refresh() {
    const KorvCurrencies essence = KorvathBalance::elementsEssences.At(Chosen());
    const double amount = Amount();
    costText->SetText(Tools::SpriteTag(essence) + Tools::FormatNumber(amount));
    descriptionText->SetText(TMPLocalizeTextStyle::GetLocalizedString(
        "PotionMinutes", {{"minutes", Tools::FormatNumber(amount / KorvathBalance::PotionCostPerMinute())},
                          {"element", Tools::SpriteTag(Chosen())}}));
    buyButton->SetInteractable(amount >= 1);
}

void PotionsWindow::OnBuyClick() {
    const ElementType element = Chosen();
    const KorvCurrencies essence = KorvathBalance::elementsEssences.At(element);
    const double amount = Amount();
    if (amount < 1 || !Inventory::Instance()->CanWaste(essence, amount))
        return;
    // The essence and the potion it buys are saved together.
    const Preferences::Batch batch;
    // Amount follows the balance: with 100 and the slider at a half it gives 50 before this and 25
    // after, so the event carries the figure read earlier.
    Inventory::Instance()->SubCurrency(essence, amount);
    Refresh();
    Close();
    PotionBought->Raise(element, amount);
}
