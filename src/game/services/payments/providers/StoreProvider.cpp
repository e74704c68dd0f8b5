/*
 * Runs purchases and confirmations around the hooks that a concrete store fills in. Purchase
 * checks for a refusal, stores a completion under the product id and calls BeginPurchase; the
 * store's class later takes that completion with TakePurchase and answers it, which frees the
 * product for another purchase. AddPending and RemovePending raise no events themselves, so the
 * caller has to announce the change.
 */
#include "game/services/payments/providers/StoreProvider.h"

namespace Vandrel::Payments {

std::string ShortTypeName(const std::type_info& type) {
    const std::string name = TypeName(type);
    // Without a colon, rfind gives npos and npos + 1 wraps to 0, so the whole name is kept.
    return name.substr(name.rfind(':') + 1);
}

Async<> StoreProvider::InitializeAsync(std::vector<ProductDefinition> catalogue) {
    try {
        co_await Connect(std::move(catalogue));
    } catch (...) {
        initFailed.Invoke({this, std::current_exception()});
        throw;
    }
}

void StoreProvider::BecomeAvailable() {
    // Set before the events, so their handlers already find the provider available.
    isAvailable = true;
    changed.Invoke();
    initialized.Invoke({this});
}

Async<PendingPaymentPtr> StoreProvider::Purchase(std::string productId) {
    // Raised before the check, so refused attempts are announced too.
    paymentInitiated.Invoke({productId, Name()});
    if (const std::string refusal = RefusalOf(productId); !refusal.empty())
        throw PaymentFailedException(productId, refusal);
    // Stored before the store is asked, because the answer is delivered through it. While it is
    // there, RefusalOf turns down a second purchase of the product.
    const Completion<PendingPaymentPtr> answer = purchaseCompletions.Set(productId, {});
    BeginPurchase(productId);
    co_return co_await answer;
}

std::string StoreProvider::RefusalOf(const std::string& productId) const {
    if (productId.empty())
        return "ProductId cannot be null or empty";
    if (std::string obstacle = PurchaseObstacle(productId); !obstacle.empty())
        return obstacle;
    if (IsPurchased(productId))
        return "NonConsumable product " + productId + " is already purchased";
    if (purchaseCompletions.Contains(productId))
        return "Purchase for " + productId + " is already in progress";
    return {};
}

std::string StoreProvider::UnknownProduct(const std::string& productId) {
    return "Product " + productId + " not found among fetched products";
}

std::string StoreProvider::IsoPrice(const Decimal& price, const std::string& currency) {
    return price.ToString() + ' ' + currency;
}

Async<ConfirmedPayment> StoreProvider::Confirm(PendingPaymentPtr pendingPayment) {
    const PendingPayment& payment = *pendingPayment;
    if (!IsOwnsPayment(payment))
        throw PaymentConfirmationFailedException(payment.productId, fmt::format("Payment of type {} is not owned by {}",
                                                                                ShortTypeName(typeid(payment)),
                                                                                ShortTypeName(typeid(*this))));
    co_return co_await ConfirmOwn(pendingPayment);
}

void StoreProvider::AddPending(const PendingPaymentPtr& payment) {
    // Keeps one entry per transaction; a replaced payment moves to the end.
    RemovePending(payment->transactionId);
    pendingPayments.push_back(payment);
}

void StoreProvider::RemovePending(const std::string& transactionId) {
    std::erase_if(pendingPayments, [&](const auto& payment) { return payment->transactionId == transactionId; });
}

void StoreProvider::AnnouncePending(const PendingPaymentPtr& payment) {
    paymentPending.Invoke(payment);
    changed.Invoke();
}

bool StoreProvider::MarkOwnedIfNonConsumable(const std::string& productId) {
    const ProductDefinition* product = products.Find(productId);
    // The insertion reports false for a product already owned. Unknown products and consumables
    // never reach it, so IsPurchased stays false for them.
    return product && product->productType == ProductType::NonConsumable
           && purchasedProductIds.insert(productId).second;
}

} // namespace Vandrel::Payments
