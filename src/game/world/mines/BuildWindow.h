#pragma once

#include "engine/scene/Singleton.h"
#include "game/types/Price.h"
#include "game/ui/windows/AWindow.h"

class ABuilding;
class CurrencyPanel;
class Label;
class TMPLocalizeTextStyle;
class WasteButton;
enum class VidNaeba : int;

/// The prompt at an unlocked, unbuilt building of the age map: its name, what it does and its price, with a button that
/// pays from the bag and builds it. Spots that are not bought show a fixed label in place of a price.
class BuildWindow : public AWindow, public Singleton<BuildWindow> {
public:
    static void Describe(Fields<BuildWindow>& fields);

    // Sentinel prices, compared by value.
    static Price GoPrice() { return Price(Currency::Iron, 99'999'999); }
    static Price ActivatePrice() { return Price(Currency::Iron, 10'000'000); }
    static Price RebuildPrice() { return Price(Currency::Iron, 666'666'666); }

    void Open(Ref<ABuilding> shown, const Price& asked);
    using AWindow::Open;
    void SetBuildPrompt(const std::string& name);
    void UpdateDynamicView();
    void OnClick();

    Ref<ABuilding> Building() const { return building; }
    const Price& AskedPrice() const { return price; }

private:
    void OnAwake() override;
    void OnOpen() override;
    void OnClose() override;
    void ShowTeaser(VidNaeba kind);

    Ref<TMPLocalizeTextStyle> buildingNameStyle, descriptionStyle;
    Ref<Label> priceText;
    Ref<WasteButton> buyButton;
    Ref<CurrencyPanel> currencyPanel;
    Ref<ABuilding> building;
    Price price;
    Subscription walletWatch;
};
