#pragma once

#include "engine/base/OwnedCallback.h"
#include "engine/scene/Singleton.h"
#include "game/types/Currencies.h"
#include "game/ui/windows/AWindow.h"

class Label;
class Slider;
class WasteButton;

/// Spends a chosen share of the boosts that the player holds at once, and hands their number to the caller.
class SkipBoostWindow : public AWindow, public Singleton<SkipBoostWindow> {
public:
    static void Describe(Fields<SkipBoostWindow>& fields);

    /// The caller then opens the window.
    void SetData(KorvCurrencies currency, OwnedCallbackWith<double> callback);

private:
    void OnAwake() override;
    void OnStart() override;
    void OnOpen() override;
    void OnClose() override;
    void OnSliderChanged(float share);
    void OnWalletChanged();
    void OnClick();
    double Held() const;
    double Chosen(float share) const;

    Ref<Slider> slider;
    Ref<Label> boostIcon, counterText, buttonText;
    Ref<WasteButton> button;

    KorvCurrencies boostCurrency = KorvCurrencies::IncubatorBoost;
    OwnedCallbackWith<double> boostCallback;
};
