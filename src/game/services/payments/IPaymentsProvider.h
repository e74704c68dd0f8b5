#pragma once

#include "game/core/lifetime/EventStream.h"
#include "game/services/payments/PaymentRecords.h"

namespace Vandrel::Payments {

/// One app store: its products, prices and unfinished payments. Every provider has the same five events.
class IPaymentsProvider : public Owner {
public:
    virtual std::string Name() const = 0;
    virtual bool IsAvailable() const = 0;
    /// The price region of the store account, if it can be told.
    virtual std::optional<StoreRegion> Region() const = 0;
    virtual std::vector<PendingPaymentPtr> PendingPayments() const = 0;

    EventStream<>& OnChanged() { return changed.Stream(); }
    EventStream<InitiatedPayment>& OnPaymentInitiated() { return paymentInitiated.Stream(); }
    EventStream<PendingPaymentPtr>& OnPaymentPending() { return paymentPending.Stream(); }
    EventStream<ProviderInitArgs>& OnProviderInitialized() { return initialized.Stream(); }
    EventStream<ProviderInitFailArgs>& OnProviderInitFailed() { return initFailed.Stream(); }

    /// Whether this provider can confirm `payment`.
    virtual bool IsOwnsPayment(const PendingPayment& payment) const = 0;
    /// A payment of an earlier run in a form that Confirm takes, although the store may have stopped listing it.
    /// Null if another provider made it.
    virtual PendingPaymentPtr RecoverPayment(const PaymentDetails& details) const = 0;

    virtual Async<> InitializeAsync(std::vector<ProductDefinition> products) = 0;
    virtual bool IsAvailableToPurchase(const std::string& productId) const = 0;
    virtual bool IsPurchased(const std::string& productId) const = 0;
    virtual std::string GetLocalizedPrice(const std::string& productId) const = 0;
    /// Fails with a PaymentCancelledException or a PaymentFailedException.
    virtual Async<PendingPaymentPtr> Purchase(std::string productId) = 0;
    /// Consumes or acknowledges the payment. It may fail, and may be repeated.
    virtual Async<ConfirmedPayment> Confirm(PendingPaymentPtr pendingPayment) = 0;
    virtual Async<> RestorePurchases() = 0;

protected:
    EventSource<> changed;
    EventSource<InitiatedPayment> paymentInitiated;
    EventSource<PendingPaymentPtr> paymentPending;
    EventSource<ProviderInitArgs> initialized;
    EventSource<ProviderInitFailArgs> initFailed;
};

} // namespace Vandrel::Payments
