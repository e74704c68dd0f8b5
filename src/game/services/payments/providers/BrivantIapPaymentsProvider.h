#pragma once

#include "game/services/payments/providers/StoreProvider.h"
#include "game/services/payments/stores/IStoreController.h"

namespace Vandrel::Payments::BrivantIap {

/// Sells through the device's own app store, turning its events into operations that can be awaited.
class BrivantIapPaymentsProvider final : public StoreProvider {
public:
    BrivantIapPaymentsProvider(Disposer disposer, std::shared_ptr<IStoreController> store, bool useIsoCurrencyPrice)
        : StoreProvider(disposer, useIsoCurrencyPrice), store(std::move(store)) {}

    std::string Name() const override { return "BrivantIAP"; }
    /// Ru when every price is in roubles.
    std::optional<StoreRegion> Region() const override;
    bool IsOwnsPayment(const PendingPayment& payment) const override;
    PendingPaymentPtr RecoverPayment(const PaymentDetails& details) const override;
    bool IsAvailableToPurchase(const std::string& productId) const override;
    std::string GetLocalizedPrice(const std::string& productId) const override;
    Async<> RestorePurchases() override;

private:
    Async<> Connect(std::vector<ProductDefinition> catalogue) override;
    std::string PurchaseObstacle(const std::string& productId) const override;
    void BeginPurchase(const std::string& productId) override;
    Async<ConfirmedPayment> ConfirmOwn(PendingPaymentPtr payment) override;

    const std::string& SkuOf(const ProductDefinition& product) const;
    void RegisterStoreEvents();
    Async<> FetchProducts();
    Async<> FetchPurchases();

    void OnProductsFetched(const std::vector<StoreProduct>& fetched);
    void OnProductsFetchFailed(const std::string& reason);
    void OnPurchasesFetched(const std::vector<StoreOrder>& confirmed, const std::vector<StoreOrder>& pending);
    void OnPurchasesFetchFailed(const StoreFailure& failure);
    void HandlePurchasePending(const StoreOrder& order);
    void HandleConfirmedOrder(const StoreOrder& order);
    void HandlePurchaseFailed(const StoreOrder& order, const StoreFailure& failure);

    PaymentDetails DetailsOf(const StoreOrder& order) const;
    ConfirmedPayment BuildConfirmedPayment(const StoreOrder& order) const;

    const std::shared_ptr<IStoreController> store;
    bool isStoreOpen = false;
    /// What the store answered to the last fetch, by product id.
    OrderedMap<std::string, StoreProduct> productLookup;
    std::optional<Completion<>> productsFetched;
    /// By transaction id.
    OrderedMap<std::string, Completion<ConfirmedPayment>> confirmCompletions;
    /// Those who wait for the next list of purchases.
    std::vector<Completion<>> restoreCompletions;
};

} // namespace Vandrel::Payments::BrivantIap
