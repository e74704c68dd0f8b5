#pragma once

#include "engine/base/OwnedCallback.h"
#include "engine/scene/Singleton.h"
#include "game/types/Currencies.h"
#include "game/ui/windows/AWindow.h"

class Button;
class Label;

/// Offers to make up what is missing of a price with a universal currency, one for one. The buyer opens it and pays.
class ConvertCoinsWindow : public AWindow, public Singleton<ConvertCoinsWindow> {
public:
    static void Describe(Fields<ConvertCoinsWindow>& fields);

    /// `overallAmount` is the balance of `uniCurrency`. Only the player's consent runs `onConfirmed`.
    void SetData(double requiredAmount, double overallAmount, KorvCurrencies uniCurrency, KorvCurrencies mainCurrency,
                 OwnedCallback onConfirmed);

private:
    void OnAwake() override;
    void Confirm();

    Ref<Label> descriptionText, uniCoinsAmountText, mainCoinsAmountText, uniOverallText, offerText, buttonText;
    Ref<Button> convertButton;
    OwnedCallback callback;
};
