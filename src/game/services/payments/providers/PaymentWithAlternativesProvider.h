#pragma once

#include "game/services/payments/IPaymentsProvider.h"

namespace Vandrel::Payments::Providers {

/// Sells through the primary store, or through the first available alternative while the primary's region is Ru.
/// A payment is always confirmed by the store that made it.
class PaymentWithAlternativesProvider final : public IPaymentsProvider {
public:
    using Provider = std::shared_ptr<IPaymentsProvider>;

    PaymentWithAlternativesProvider(const Disposer& disposer, Provider primary, std::vector<Provider> ruAlternatives);

    std::string Name() const override { return Current().Name(); }
    bool IsAvailable() const override { return Current().IsAvailable(); }
    std::optional<StoreRegion> Region() const override { return primary->Region(); }
    std::vector<PendingPaymentPtr> PendingPayments() const override;
    bool IsOwnsPayment(const PendingPayment& payment) const override;
    PendingPaymentPtr RecoverPayment(const PaymentDetails& details) const override;

    /// Never fails. The alternatives are initialised only if the primary turns out to be in their region.
    Async<> InitializeAsync(std::vector<ProductDefinition> products) override;
    bool IsAvailableToPurchase(const std::string& id) const override { return Current().IsAvailableToPurchase(id); }
    bool IsPurchased(const std::string& productId) const override;
    std::string GetLocalizedPrice(const std::string& id) const override { return Current().GetLocalizedPrice(id); }
    Async<PendingPaymentPtr> Purchase(std::string id) override { return Current().Purchase(std::move(id)); }
    Async<ConfirmedPayment> Confirm(PendingPaymentPtr pendingPayment) override;
    Async<> RestorePurchases() override { return Current().RestorePurchases(); }

private:
    IPaymentsProvider& Current() const;

    const Provider primary;
    const std::vector<Provider> ruAlternatives;
    /// The alternatives, then the primary.
    std::vector<Provider> all;
};

} // namespace Vandrel::Payments::Providers
