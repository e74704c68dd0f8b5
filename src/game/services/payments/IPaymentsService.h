#pragma once

#include "game/core/lifetime/EventStream.h"
#include "game/services/payments/PaymentRecords.h"

namespace Vandrel::Payments {

/// Selling for real money, as the game sees it. It can be asked at once; until the store has answered, nothing is
/// available, priced or owned.
class IPaymentsService {
public:
    virtual ~IPaymentsService() = default;

    /// Availability, prices, ownership or the pending payments have changed.
    virtual EventStream<>& OnChanged() = 0;
    virtual EventStream<InitiatedPayment>& OnPaymentInitiated() = 0;
    virtual EventStream<PendingPaymentPtr>& OnPaymentPending() = 0;
    /// Goods are due. Hand them over through DeliveryJournal::Grant; until somebody has, the purchase is announced
    /// again after every load of a location.
    virtual EventStream<PurchaseArgs>& OnPaymentPurchased() = 0;
    virtual EventStream<PaymentFailedException>& OnPaymentFailed() = 0;
    virtual EventStream<PaymentCancelledException>& OnPaymentUserCancelled() = 0;
    virtual EventStream<ProviderInitArgs>& OnProviderInitialized() = 0;
    virtual EventStream<ProviderInitFailArgs>& OnProviderInitFailed() = 0;

    virtual std::optional<StoreRegion> Region() const = 0;
    virtual bool IsAvailableToPurchase(const std::string& productId) const = 0;
    /// Empty for a product that the store does not know.
    virtual std::string GetLocalizedPrice(const std::string& productId) const = 0;
    /// Whether a non-consumable is owned.
    virtual bool IsPurchased(const std::string& productId) const = 0;

    /// Starts loading the catalogue and connecting to the store, and resumes the deliveries that a quit cut short.
    virtual void Initialize() = 0;
    virtual Async<> RestorePurchases() = 0;
    /// Delivers what has been paid for and that nothing is working on.
    virtual Async<std::vector<PurchaseArgs>> ContinueInterruptedPayments() = 0;
    /// `rewards` replaces what the backend's order grants. Once begun, it goes on even if its caller is gone.
    virtual Async<PurchaseArgs> Purchase(std::string productId, std::optional<std::vector<Reward>> rewards = {}) = 0;
};

namespace PaymentsServiceExtensions {

/// Continues interrupted payments now, and after every change until `disposer` ends.
void ContinueInterruptedPaymentsAutomatically(Ref<IPaymentsService> service, const Disposer& disposer);

} // namespace PaymentsServiceExtensions

} // namespace Vandrel::Payments

namespace GameServices {

/// Throws until the Bootloader has started.
Vandrel::Payments::IPaymentsService& Payments();
bool HasPayments();

/// For a button: begins a purchase and does not wait. The outcome arrives through the service's events.
void StartPurchase(std::string productId);

} // namespace GameServices
