#pragma once

#include "game/services/payments/BasePaymentsService.h"

namespace Vandrel::Backend {

class BackendRewardInboxService;

namespace BackendApi {
struct Product;
}

namespace ProductMapper {
/// A type that it does not know counts as consumable.
Payments::ProductDefinition ToProductDefinition(const BackendApi::Product& product);
} // namespace ProductMapper

/// The game's payments service: the catalogue comes from the backend, and every purchase has an order there.
/// Once the store has answered, each step is tried again until it succeeds or `disposer` ends.
class BackendPaymentsService final : public Payments::BasePaymentsService {
public:
    BackendPaymentsService(Disposer disposer, std::shared_ptr<Payments::IPaymentsProvider> provider,
                           std::shared_ptr<BackendRewardInboxService> rewardInbox)
        : BasePaymentsService(std::move(provider)), disposer(disposer), rewardInbox(std::move(rewardInbox)) {}

private:
    Async<std::vector<Payments::ProductDefinition>> GetProducts() override;
    Async<Payments::PurchaseArgs> PurchaseInternal(std::string productId,
                                                   std::optional<std::vector<Reward>> rewards) override;
    Async<Payments::PurchaseArgs> ContinuePaymentInternal(Payments::PendingPaymentPtr payment) override;

    Async<Payments::PendingPaymentPtr> PayInStore(std::string productId);
    Async<Payments::PurchaseArgs> ConfirmWithStore(Payments::PendingPaymentPtr payment);
    Async<> ReportStatus(std::string productId, std::string status);

    const Disposer disposer;
    const std::shared_ptr<BackendRewardInboxService> rewardInbox;
};

} // namespace Vandrel::Backend
