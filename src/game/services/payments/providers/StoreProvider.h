#pragma once

#include "engine/base/OrderedMap.h"
#include "game/services/payments/IPaymentsProvider.h"

#include <set>

namespace Vandrel::Payments {

/// The bookkeeping of a provider that talks to one store: what it sells, what is owned and what is under way.
class StoreProvider : public IPaymentsProvider {
public:
    bool IsAvailable() const override { return isAvailable; }
    std::vector<PendingPaymentPtr> PendingPayments() const override { return pendingPayments; }
    bool IsPurchased(const std::string& productId) const override { return purchasedProductIds.contains(productId); }

    Async<> InitializeAsync(std::vector<ProductDefinition> catalogue) final;
    Async<PendingPaymentPtr> Purchase(std::string productId) final;
    Async<ConfirmedPayment> Confirm(PendingPaymentPtr pendingPayment) final;

protected:
    StoreProvider(Disposer disposer, bool useIsoCurrencyPrice)
        : disposer(disposer), useIsoCurrencyPrice(useIsoCurrencyPrice) {}

    virtual Async<> Connect(std::vector<ProductDefinition> catalogue) = 0;
    /// Why the store cannot be asked for the product; empty if it can.
    virtual std::string PurchaseObstacle(const std::string& productId) const = 0;
    /// Asks the store. The answer goes to the Completion that TakePurchase gives.
    virtual void BeginPurchase(const std::string& productId) = 0;
    virtual Async<ConfirmedPayment> ConfirmOwn(PendingPaymentPtr payment) = 0;

    static std::string UnknownProduct(const std::string& productId);
    static std::string IsoPrice(const Decimal& price, const std::string& currency);

    template <class Waiter>
    static std::optional<Waiter> Take(OrderedMap<std::string, Waiter>& waiters, const std::string& key) {
        const auto waiter = waiters.Contains(key) ? std::optional(waiters.At(key)) : std::nullopt;
        waiters.Remove(key);
        return waiter;
    }

    void BecomeAvailable();
    /// The purchase that waits for the store's answer, which it then no longer does.
    std::optional<Completion<PendingPaymentPtr>> TakePurchase(const std::string& productId) {
        return Take(purchaseCompletions, productId);
    }
    /// Replaces one of the same transaction.
    void AddPending(const PendingPaymentPtr& payment);
    void RemovePending(const std::string& transactionId);
    void AnnouncePending(const PendingPaymentPtr& payment);
    /// Says whether that is news.
    bool MarkOwnedIfNonConsumable(const std::string& productId);

    const Disposer disposer;
    /// "0.99 USD" in place of the store's own wording, whose currency sign a font may lack.
    const bool useIsoCurrencyPrice;
    /// Those of the catalogue that have an id in this store.
    OrderedMap<std::string, ProductDefinition> products;

private:
    std::string RefusalOf(const std::string& productId) const;

    std::vector<PendingPaymentPtr> pendingPayments;
    std::set<std::string> purchasedProductIds;
    OrderedMap<std::string, Completion<PendingPaymentPtr>> purchaseCompletions;
    bool isAvailable = false;
};

/// The name of an object's class, without its namespaces.
std::string ShortTypeName(const std::type_info& type);

} // namespace Vandrel::Payments
