#pragma once

#include "engine/base/Event.h"
#include "engine/base/Global.h"
#include "engine/scene/Component.h"
#include "engine/scene/Prefab.h"
#include "game/core/saves/SavedVar.h"
#include "game/types/Currencies.h"

#include <functional>
#include <vector>

class ChancesInfoWidget;
class Label;
class ResourceListItem;
class VariationStripes;
class WasteButton;

/// One generation's roulette of the exchanger: a ticket or Gold buys a spin of two bars, a coin of the generation and a
/// multiplier. The price and the drawn coins reach the disk together, and what a quit left undelivered is handed over
/// at the next start.
class ExchangerBlock : public Component {
public:
    /// A spin's reward has been granted. True if it was paid with gold, false for tickets.
    static inline Global<Event<bool>> Used;

    static void Describe(Fields<ExchangerBlock>& fields);

    int GenNumber() const { return genNumber; }
    double Price() const;
    KorvCurrencies PriceCurrency() const { return isGold ? KorvCurrencies::Gold : ticketsCurrency; }
    bool CanBuyForTickets() const;
    bool CanBuyForGold() const;
    bool IsSpinning() const { return isSpinning; }

    void ChangeToGold() { ChangePayment(true); }
    void ChangeToTickets() { ChangePayment(false); }
    void RefreshAttempts();
    void OnOpen();
    void OnClose();
    void SetAnimationSkip(bool skip) { isSkipAnimation = skip; }
    void UpdateBuyButton();

private:
    void OnCreate() override;
    void OnFirstFrame() override;

    void ChangePayment(bool gold);
    void StopSpin();
    void Spin();
    void ShowReward();
    void Settle();
    /// Whether a spin of this block can draw that: a damaged save may hold anything.
    bool IsPossibleDraw(KorvCurrencies currency, double amount) const;
    std::string CostText(double price) const;

    Prefab<ResourceListItem> currencyView;
    Ref<SceneObject> currenciesContainer;
    Ref<VariationStripes> currenciesStripes, multipliersStripes;
    Ref<ChancesInfoWidget> infoWidget;
    Ref<WasteButton> buyButton;
    Ref<Label> costText;
    int genNumber = 2;

    SavedInt attemptsAmount;
    /// The coins of a paid spin until they are handed over; -1 when none wait.
    SavedInt pendingCurrency;
    SavedDouble pendingAmount;
    bool isGold = false;
    KorvCurrencies ticketsCurrency = KorvCurrencies::RollTicket2Gen;
    std::function<double(int)> goldPriceFunc, ticketsPriceFunc;
    double rewardBaseAmount = 1;
    std::vector<std::pair<KorvCurrencies, float>> currenciesChances;
    std::vector<std::pair<float, float>> multipliersChances;
    bool isSkipAnimation = false, isOpened = false, isSpinning = false, isSpinPaidWithGold = false;
    /// The drawn stripes of the running spin.
    int drawnCurrency = 0, drawnMultiplier = 0;
};
