#pragma once

#include "game/services/payments/DeliveryJournal.h"
#include "game/services/payments/IPaymentsProvider.h"
#include "game/services/payments/IPaymentsService.h"

#include <set>

namespace Vandrel::Payments {

/// The part of a payments service that does not care where products and orders come from: it passes one provider on,
/// continues interrupted payments, and sees to it that no payment is finished twice.
class BasePaymentsService : public IPaymentsService, public Owner {
public:
    EventStream<>& OnChanged() override { return provider->OnChanged(); }
    EventStream<InitiatedPayment>& OnPaymentInitiated() override { return provider->OnPaymentInitiated(); }
    EventStream<PendingPaymentPtr>& OnPaymentPending() override { return provider->OnPaymentPending(); }
    EventStream<PurchaseArgs>& OnPaymentPurchased() override { return purchased.Stream(); }
    EventStream<PaymentFailedException>& OnPaymentFailed() override { return failed.Stream(); }
    EventStream<PaymentCancelledException>& OnPaymentUserCancelled() override { return cancelled.Stream(); }
    EventStream<ProviderInitArgs>& OnProviderInitialized() override { return provider->OnProviderInitialized(); }
    EventStream<ProviderInitFailArgs>& OnProviderInitFailed() override { return provider->OnProviderInitFailed(); }

    std::optional<StoreRegion> Region() const override { return provider->Region(); }
    bool IsAvailableToPurchase(const std::string& id) const override { return provider->IsAvailableToPurchase(id); }
    std::string GetLocalizedPrice(const std::string& id) const override { return provider->GetLocalizedPrice(id); }
    bool IsPurchased(const std::string& id) const override { return provider->IsPurchased(id); }

    void Initialize() override;
    Async<> RestorePurchases() override { return provider->RestorePurchases(); }
    Async<std::vector<PurchaseArgs>> ContinueInterruptedPayments() override;
    Async<PurchaseArgs> Purchase(std::string productId, std::optional<std::vector<Reward>> rewards = {}) override;

    /// What the store lists as paid and unconfirmed, and that nothing is working on.
    std::vector<PendingPaymentPtr> InterruptedPayments() const;
    /// Announces once more the purchases that no handler has granted.
    void OfferUngrantedPurchases();

protected:
    explicit BasePaymentsService(std::shared_ptr<IPaymentsProvider> provider) : provider(std::move(provider)) {}

    virtual Async<std::vector<ProductDefinition>> GetProducts() = 0;
    /// Buys in the store and hands the payment to ContinuePayment.
    virtual Async<PurchaseArgs> PurchaseInternal(std::string productId, std::optional<std::vector<Reward>> rewards) = 0;
    /// Takes a payment all the way to RaisePaymentPurchased.
    virtual Async<PurchaseArgs> ContinuePaymentInternal(PendingPaymentPtr payment) = 0;

    /// The one way to a delivery. It refuses a transaction that is being delivered, or has been.
    Async<PurchaseArgs> ContinuePayment(PendingPaymentPtr payment);
    void RaisePaymentPurchased(const PurchaseArgs& purchase);

    const std::shared_ptr<IPaymentsProvider> provider;

private:
    Async<> RunInitialization();
    Async<PurchaseArgs> RunPurchase(std::string productId, std::optional<std::vector<Reward>> rewards);
    Async<std::vector<PurchaseArgs>> RunContinuation();
    void EndPurchase(const std::string& productId);
    void ResumeDeliveries(DeliveryJournal::Stage stage);
    bool IsTaken(const std::string& transactionId) const;

    EventSource<PurchaseArgs> purchased;
    EventSource<PaymentFailedException> failed;
    EventSource<PaymentCancelledException> cancelled;

    /// Once for every running purchase.
    std::multiset<std::string> purchasingProductIds;
    std::set<std::string> deliveringTransactionIds;
    bool isContinuingInterruptedPayments = false;
    bool isAnotherPassDue = false;
};

} // namespace Vandrel::Payments
