/*
 * Takes a purchase from the order to the announcement. PurchaseInternal creates the order and has
 * the store take the payment, then passes it to the base class's ContinuePayment, which comes back
 * to ContinuePaymentInternal. Interrupted payments join at that same point, and the delivery
 * journal tells which of them the store has already confirmed.
 */
#include "game/services/payments/BackendPaymentsService.h"

#include "engine/base/Strings.h"
#include "game/services/backend/BackendApi.h"
#include "game/services/backend/BackendUserAttributes.h"
#include "game/services/inbox/RewardItemMapper.h"
#include "game/services/inbox/RewardsInbox.h"
#include "game/services/payments/DeliveryJournal.h"

namespace Vandrel::Backend {

using namespace Payments;
using AwaitableEx::Retry;

namespace {

std::string StatusOf(const PaymentException& exception) {
    if (dynamic_cast<const PaymentCancelledException*>(&exception))
        return "Cancelled";
    const auto* failure = dynamic_cast<const PaymentFailedException*>(&exception);
    // A failure without a reason, or a payment exception of another type, is reported as plain
    // "Failed".
    return failure && !failure->FailReason().empty() ? failure->FailReason() : "Failed";
}

} // namespace

ProductDefinition ProductMapper::ToProductDefinition(const BackendApi::Product& product) {
    // Case does not matter, so "nonconsumable" is recognized as well.
    const bool isKept = Strings::EqualsIgnoringCase(product.productType, EnumName(ProductType::NonConsumable));
    return {.productId = product.productSku,
            .productType = isKept ? ProductType::NonConsumable : ProductType::Consumable,
            .googlePlaySku = product.googlePlaySku,
            .appStoreSku = product.appStoreSku,
            .ruStoreSku = product.ruStoreSku,
            .rewards = RewardItemMapper::ToRewards(product.rewards)};
}

Async<std::vector<ProductDefinition>> BackendPaymentsService::GetProducts() {
    const BackendApi::ProductsGetResponse response = co_await Retry(disposer, &BackendApi::Products::Get);
    std::vector<ProductDefinition> products;
    for (const BackendApi::Product& product : response.products)
        products.push_back(ProductMapper::ToProductDefinition(product));
    co_return products;
}

Async<PurchaseArgs> BackendPaymentsService::PurchaseInternal(std::string productId,
                                                             std::optional<std::vector<Reward>> rewards) {
    co_await BackendUserAttributes::SendAsync();
    BackendApi::CreateOrderRequest order{.productSku = productId};
    if (rewards)
        order.rewardsOverride = RewardItemMapper::ToRewardItems(*rewards);
    // Not retried: if the order cannot be created, the purchase ends before the store is asked for
    // money.
    co_await BackendApi::Order::Create(order);
    // Goes through the base class, which marks the transaction as being delivered, so that no
    // continuation picks it up meanwhile.
    co_return co_await ContinuePayment(co_await PayInStore(productId));
}

Async<PendingPaymentPtr> BackendPaymentsService::PayInStore(std::string productId) {
    // A catch block may not contain co_await, so the exception is kept here and thrown again after
    // the report.
    std::exception_ptr failure;
    std::string status;
    try {
        co_return co_await provider->Purchase(productId);
    } catch (const PaymentException& exception) {
        failure = std::current_exception();
        status = StatusOf(exception);
    }
    co_await ReportStatus(productId, status);
    std::rethrow_exception(failure);
}

Async<PurchaseArgs> BackendPaymentsService::ContinuePaymentInternal(PendingPaymentPtr payment) {
    // The lambda may refer to `payment` because this coroutine's frame holds it until Retry ends.
    const PurchaseArgs purchase = co_await Retry(disposer, [&] { return ConfirmWithStore(payment); });
    co_await Retry(disposer, [this] { return rewardInbox->RefreshRewards(); });
    co_await ReportStatus(payment->productId, "Delivered");
    // Last, because announcing makes the payment count as taken. If the game quits earlier, the
    // steps after the confirmation run again, so they must bear repeating.
    RaisePaymentPurchased(purchase);
    co_return purchase;
}

Async<PurchaseArgs> BackendPaymentsService::ConfirmWithStore(PendingPaymentPtr payment) {
    using DeliveryJournal::Stage;
    // Past Paid the store has already confirmed, so a retry or a resumed delivery takes the
    // purchase from the journal and does not ask the store again.
    if (const auto entry = DeliveryJournal::Find(payment->transactionId); entry && entry->stage != Stage::Paid)
        co_return entry->purchase;
    // The store forgets a payment that it has consumed, so the journal must know of it first.
    DeliveryJournal::Open(*payment);
    const PurchaseArgs purchase{.confirmedPayment = co_await provider->Confirm(payment)};
    DeliveryJournal::Advance(purchase, Stage::Confirmed);
    co_return purchase;
}

Async<> BackendPaymentsService::ReportStatus(std::string productId, std::string status) {
    co_await Retry(disposer, [&] { return BackendApi::Order::SetClientStatus({productId, status}); });
}

} // namespace Vandrel::Backend
