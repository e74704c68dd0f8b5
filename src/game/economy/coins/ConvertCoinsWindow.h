#pragma once

#include "engine/base/OwnedCallback.h"
#include "engine/scene/Singleton.h"
#include "game/types/Currencies.h"
#include "game/ui/windows/AWindow.h"

#include <functional>

class Button;
class Label;

/// Offers to make up what is missing of a price with a universal currency, one for one. The buyer opens it and pays.
class ConvertCoinsWindow : public AWindow, public Singleton<ConvertCoinsWindow> {
public:
    static void Describe(Fields<ConvertCoinsWindow>& fields);

    /// `overallAmount` is the balance of `uniCurrency`. Only the player's consent runs `onConfirmed`.
    void SetData(double requiredAmount, double overallAmount, KorvCurrencies uniCurrency, KorvCurrencies mainCurrency,
                 OwnedCallback onConfirmed);

    /// Pays `price` in `main`, the universal currency making up a shortfall once the player agrees in this window.
    /// `pay` gets the two amounts, at once or on that consent; by then an offer whose `isCurrent` is false, or whose
    /// balances have fallen, lapses. False, offering nothing, when the two together fall short.
    static bool Pay(double price, KorvCurrencies main, KorvCurrencies universal, OwnedCallbackWith<double, double> pay,
                    std::function<bool()> isCurrent);

private:
    void OnAwake() override;
    void Confirm();

    Ref<Label> descriptionText, uniCoinsAmountText, mainCoinsAmountText, uniOverallText, offerText, buttonText;
    Ref<Button> convertButton;
    OwnedCallback callback;
};
