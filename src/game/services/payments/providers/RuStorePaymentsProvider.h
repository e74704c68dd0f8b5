#pragma once

#include "game/services/payments/providers/StoreProvider.h"
#include "game/services/payments/stores/IRuStorePayClient.h"

namespace Vandrel::Payments::RuStore {

/// The ids of the purchases that have been confirmed on this device. No prestige touches them.
class RuStoreCompletedPurchaseStore {
public:
    RuStoreCompletedPurchaseStore();

    bool Contains(const std::string& purchaseId) const;
    /// Commits at once.
    void Add(const std::string& purchaseId);

private:
    std::vector<std::string> ids;
};

/// Sells through the regional store, whose answers it brings over to the main thread.
class RuStorePaymentsProvider final : public StoreProvider {
public:
    RuStorePaymentsProvider(Disposer disposer, std::shared_ptr<IRuStorePayClient> client, bool useIsoCurrencyPrice)
        : StoreProvider(disposer, useIsoCurrencyPrice), client(std::move(client)) {}

    std::string Name() const override { return "RuStore"; }
    std::optional<StoreRegion> Region() const override { return StoreRegion::Ru; }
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

    void BuildProductMaps(const std::vector<ProductDefinition>& catalogue);
    Async<bool> GetPurchaseAvailabilityAsync();
    Async<> FetchProductsAsync();
    Async<> FetchPurchasesAsync();
    /// Says whether a product has become owned.
    bool Restore(const PayPurchase& purchase);
    Async<> AwaitPurchase(std::string productId);
    Async<> AcknowledgePurchaseAsync(std::string productId, std::string purchaseId);
    PendingPaymentPtr RegisterPending(const std::string& productId, const PayPurchase& purchase);

    const std::shared_ptr<IRuStorePayClient> client;
    const MainThread mainThread{this};
    RuStoreCompletedPurchaseStore completedStore;
    OrderedMap<std::string, std::string> productIdByRuStoreSku;
    /// What the store answered to the last query, by product id.
    OrderedMap<std::string, PayProduct> ruProducts;
};

} // namespace Vandrel::Payments::RuStore
