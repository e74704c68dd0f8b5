/*
 * Sells the step from the current age to the next. Each change of age looks up the price of
 * leaving it and passes that to SetData, which updates the text, the button and the objects for
 * the priced, unpriced and last-age cases. A change in the bag only rechecks whether the price can
 * be paid. Give advances the age and pays, then opens the age window and raises the events.
 */
#include "game/progression/ages/AgeTaskPanel.h"

#include "engine/data/Checker.h"
#include "engine/platform/Preferences.h"
#include "engine/scene/Register.h"
#include "engine/ui/Graphics.h"
#include "game/core/DataManager.h"
#include "game/economy/bag/Bag.h"
#include "game/economy/bag/CurrencyPanel.h"
#include "game/progression/ages/AgeWindow.h"
#include "game/ui/widgets/WasteButton.h"

#include <algorithm>

REGISTER_COMPONENT(AgeTaskPanel) {
    fields.Required("needText", &AgeTaskPanel::needText);
    fields.Required("giveButton", &AgeTaskPanel::giveButton);
    fields.Optional("currencyPanel", &AgeTaskPanel::currencyPanel);
    fields.Optional("pricedObject", &AgeTaskPanel::pricedObject);
    fields.Optional("unpricedObject", &AgeTaskPanel::unpricedObject);
    fields.Optional("lastObject", &AgeTaskPanel::lastObject);
    fields.Optional("leavePrices", &AgeTaskPanel::leavePrices);
    // Checks the authored prices as a chain: it may start at any age, but must then run without a
    // gap up to the last age but one. With five ages and a first price on the second, the third
    // and fourth need one as well, and the fifth must have none.
    fields.Rule([](const AgeTaskPanel& panel, const Checker& checker) {
        for (const auto& [age, agePrice] : panel.leavePrices) {
            if (agePrice.IsEmpty())
                checker.Fault(fmt::format("The price of leaving {} is empty", age));
            if (age == EnumValues<Age>().back())
                checker.Fault(fmt::format("No age follows {}", age));
        }
        // From the first age bought here, every later one but the last can be left the same way.
        const std::vector<Age> priced = panel.leavePrices.Keys();
        // A panel without prices is allowed, and the minimum below needs at least one.
        if (priced.empty())
            return;
        const Age first = std::ranges::min(priced);
        for (const Age age : EnumValues<Age>())
            if (age > first && age != EnumValues<Age>().back() && !panel.leavePrices.Contains(age))
                checker.Fault(fmt::format("Leaving {} has no price", age));
    });
}

void AgeTaskPanel::OnCreate() {
    giveButton->OnClick().Subscribe(this, &AgeTaskPanel::Give);
}

void AgeTaskPanel::OnFirstFrame() {
    Bag::Instance()->CurrencyChanged.Subscribe(this, [this](Currency) { ShowAffordable(); });
    const Ref<DataManager> data = DataManager::Instance();
    data->AgeChanged.Subscribe(this, &AgeTaskPanel::OnAge);
    // AgeChanged tells only of later changes, so the age at the start is applied by hand.
    OnAge(data->Age());
}

void AgeTaskPanel::OnAge(Age age) {
    // Set before SetData, which reads it to choose between the unpriced and the last-age object.
    isLastAge = age == EnumValues<Age>().back();
    const Price* next = leavePrices.Find(age);
    // An age without a row gets an empty price, which CanEvolve refuses.
    SetData(next ? *next : Price());
}

void AgeTaskPanel::SetData(const Price& newPrice) {
    price = newPrice;
    needText->SetText(price.MultipriceString());
    ShowAffordable();
    if (currencyPanel)
        currencyPanel->SetData(price);
    if (pricedObject)
        pricedObject->SetActive(!price.IsEmpty());
    // The last age leads nowhere: its panel says so, instead of sending the player on through its quests.
    if (unpricedObject)
        unpricedObject->SetActive(price.IsEmpty() && !(isLastAge && lastObject));
    if (lastObject)
        lastObject->SetActive(price.IsEmpty() && isLastAge);
}

void AgeTaskPanel::ShowAffordable() {
    const bool canEvolve = CanEvolve();
    giveButton->SetState(canEvolve);
    giveButton->SetInteractable(canEvolve);
}

bool AgeTaskPanel::CanEvolve() const {
    return !price.IsEmpty() && Bag::Instance()->CanWaste(price);
}

void AgeTaskPanel::Give() {
    // Tested again at the tap, so that the age cannot advance on an empty or unaffordable price.
    if (!CanEvolve())
        return;
    DataManager& data = *DataManager::Instance();
    // A copy, because the change of age brings OnAge, which overwrites `price` with the price of
    // leaving the new age. Paying from the member could then charge the wrong sum.
    const Price paid = price;
    {
        // The new age and its price reach the disk together.
        const Preferences::Batch batch;
        // Adding 1 relies on the last age having no price, as the rule on leavePrices demands.
        data.SetAge(static_cast<Age>(static_cast<int>(data.Age()) + 1));
        Bag::Instance()->WastePrice(paid);
    }
    AgeWindow::Instance()->Open(data.Age());
    // Raised after the batch has closed, so listeners find the new age set and the price already
    // taken.
    AgePaid->Raise(data.Age());
    Completed.Raise();
}
