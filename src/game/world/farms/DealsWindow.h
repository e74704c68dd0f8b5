#pragma once

#include "engine/scene/Prefab.h"
#include "engine/scene/Singleton.h"
#include "game/balance/age/FarmDeals.h"
#include "game/ui/windows/AWindow.h"

class Button;
class CurrencyPanel;
class Farm;
class Label;
class WasteButton;

/// One deal of the deals window. Deals of the next level wear a lock that takes their taps.
class FarmDealPanel : public Component {
public:
    static void Describe(Fields<FarmDealPanel>& fields);

    const FarmDeal& Deal() const { return deal; }
    void Setup(const FarmDeal& shown, bool isLocked);
    /// The label of a deal of that many seconds.
    static std::string NameOf(float seconds);

    Event<FarmDeal> Clicked;

private:
    void OnCreate() override;

    Ref<Label> nameText, timeText, priceText, rewardText, rewardIconText;
    Ref<SceneObject> lockPanel;
    Ref<WasteButton> button;
    FarmDeal deal;
    bool isLocked = false;
};

/// A farm's deals and its upgrade. It opens on a tap on an idle farm.
class DealsWindow : public AWindow, public Singleton<DealsWindow> {
public:
    static void Describe(Fields<DealsWindow>& fields);

    void SetData(Ref<Farm> shown);
    /// "<sprite=Clock> 15:00" for whole minutes and seconds.
    static std::string TimeText(float seconds);

    const std::vector<Ref<FarmDealPanel>>& DealPanels() const { return dealPanels; }

private:
    void OnAwake() override;
    void OnOpen() override;
    void OnClose() override;

    void OnDeal(const FarmDeal& deal);
    void OnUpgrade();

    Ref<Label> levelText, upgradePriceText, upgradeTimeText;
    Ref<WasteButton> upgradeButton;
    Prefab<FarmDealPanel> cardTemplate;
    Ref<SceneObject> cardsContainer;
    Ref<CurrencyPanel> currencyPanel;

    Ref<Farm> farm;
    std::vector<Ref<FarmDealPanel>> dealPanels;
    std::vector<Subscription> presses;
};
