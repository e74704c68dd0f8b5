#pragma once

#include "engine/scene/Prefab.h"
#include "engine/scene/Singleton.h"
#include "game/types/Currencies.h"
#include "game/types/Elements.h"
#include "game/ui/windows/AWindow.h"

#include <vector>

class Button;
class Label;
class ResourceListItem;
class Slider;
class WasteButton;

/// What one exchange makes and takes: a universal coin for each coin made, or two of each parent element's coins.
struct CoinExchange {
    KorvCurrencies child = KorvCurrencies::FireCoin;
    KorvCurrencies parentCoin1 = KorvCurrencies::UniversalGen1;
    /// None for a universal exchange.
    std::optional<KorvCurrencies> parentCoin2;

    /// Of each parent, for one coin made.
    double PricePerCoin() const;
    /// The most coins the wallet pays for.
    int Most() const;
};

/// One row of the exchanger: a coin, its balance and the price of one, which opens the exchange.
class CoinExchangeView : public Component {
public:
    static void Describe(Fields<CoinExchangeView>& fields);

    /// Only base elements have a universal row, made from the first generation's coin, and second-generation ones,
    /// from the second's.
    void SetData(ElementType childElementType, bool universalCoin);
    /// The button takes a tap only while the wallet pays for one coin.
    void RefreshView();
    const CoinExchange& Exchange() const { return exchange; }

private:
    void OnCreate() override;
    void OnClick();

    Ref<ResourceListItem> currencyView;
    Ref<Label> coinName, buttonText;
    Ref<WasteButton> button;
    ElementType element = ElementType::Fire;
    CoinExchange exchange;
};

/// The exchanger building's list of the coins that can be made, and from what.
class CoinsExchangerWindow : public AWindow, public Singleton<CoinsExchangerWindow> {
public:
    static void Describe(Fields<CoinsExchangerWindow>& fields);

    void SetupCoinParentsType(CoinParentsType type) { coinParentsType = type; }
    void RefreshViews();
    const std::vector<Ref<CoinExchangeView>>& Views() const { return currentViews; }

private:
    void OnAwake() override;
    void OnOpen() override;
    void OnClose() override;
    /// Ensures that many rows, shown or not.
    void EnsureViews(std::size_t count);
    void Show(std::size_t index, ElementType element, bool universal);
    /// A balance for each coin that the shown rows charge, each once.
    void ShowWallet();

    Prefab<CoinExchangeView> viewTemplate;
    Ref<SceneObject> contentTransform;
    std::vector<Ref<CoinExchangeView>> currentViews;
    Prefab<ResourceListItem> balanceTemplate;
    Ref<SceneObject> walletTransform;
    std::vector<Ref<ResourceListItem>> balances;
    CoinParentsType coinParentsType = CoinParentsType::Gen1CoinsAndGen2UniCoins;
};

/// How many coins of one kind to make, chosen on a slider; the exchange pays the hero's wallet.
class CoinsExchangeWindow : public AWindow, public Singleton<CoinsExchangeWindow> {
public:
    static void Describe(Fields<CoinsExchangeWindow>& fields);

    /// The caller opens it.
    void SetData(ElementType childElementType, const CoinExchange& shown);
    /// The coins that the slider stands at, at least 1.
    int Chosen() const;

private:
    void OnAwake() override;
    void OnOpen() override;
    void Refresh();
    void OnExchange();

    Ref<Label> coinName, coinsValues, minMaxValues;
    /// The balances that pay: the second is hidden for a universal exchange.
    Ref<ResourceListItem> parentCoin1View, parentCoin2View;
    Ref<WasteButton> exchangeButton;
    Ref<Button> cancelButton;
    Ref<Slider> slider;
    ElementType element = ElementType::Fire;
    CoinExchange exchange;
};
