/*
 * Bridges a store that answers through events to callers that await a result. Each request leaves
 * a completion in a member before it calls the store, and the matching event handler fulfils it:
 * one slot for the product list, a shared list for purchases, and a map by transaction id for
 * confirmations. Connect has to run first, as it subscribes the handlers and fills productLookup,
 * on which prices, region and purchases depend. A paid order becomes a pending payment and stays
 * one until the store reports it confirmed.
 */
#include "game/services/payments/providers/BrivantIapPaymentsProvider.h"

#include "engine/base/Strings.h"

namespace Vandrel::Payments::BrivantIap {

namespace {

// Read as a doubling delay with a cap, this gives 1, 2, 4, 8, 16 and then 30 seconds, as 32 would
// exceed the longest delay.
constexpr IStoreController::ReconnectionPolicy reconnection{.firstDelayMs = 1000, .longestDelayMs = 30000, .factor = 2};
constexpr const char* noConnection = "StoreController is not initialized";

// Adds no data. The type itself is the mark by which IsOwnsPayment tells this provider's payments
// from others.
struct BrivantIapPendingPayment final : PendingPayment {
    explicit BrivantIapPendingPayment(PaymentDetails details) : PendingPayment(std::move(details)) {}
};

std::exception_ptr Failure(std::string productId, const std::string& reason) {
    return std::make_exception_ptr(PaymentFailedException(std::move(productId), reason));
}

} // namespace

std::optional<StoreRegion> BrivantIapPaymentsProvider::Region() const {
    const bool isAllInRoubles = std::ranges::all_of(productLookup, [](const auto& entry) {
        return Strings::EqualsIgnoringCase(entry.second.isoCurrencyCode, "RUB");
    });
    // The check for an empty lookup is needed because all_of is true for no entries, which would
    // report Ru before any product is known. A single product in another currency, or with no
    // currency code, gives no region.
    return IsAvailable() && !productLookup.empty() && isAllInRoubles ? std::optional(StoreRegion::Ru) : std::nullopt;
}

bool BrivantIapPaymentsProvider::IsOwnsPayment(const PendingPayment& payment) const {
    return typeid(payment) == typeid(BrivantIapPendingPayment);
}

PendingPaymentPtr BrivantIapPaymentsProvider::RecoverPayment(const PaymentDetails& details) const {
    // Matches the provider name that DetailsOf writes into each payment, so details saved under
    // another name yield null.
    return details.providerName == Name() ? std::make_shared<BrivantIapPendingPayment>(details) : nullptr;
}

bool BrivantIapPaymentsProvider::IsAvailableToPurchase(const std::string& productId) const {
    const StoreProduct* product = productLookup.Find(productId);
    return product && product->isAvailableToPurchase && !IsPurchased(productId);
}

// Gives an empty text for a product the store has not listed. The ISO form needs both the setting
// and a currency code; otherwise the store's own wording is used.
std::string BrivantIapPaymentsProvider::GetLocalizedPrice(const std::string& productId) const {
    const StoreProduct* product = productLookup.Find(productId);
    if (!product)
        return {};
    return useIsoCurrencyPrice && !product->isoCurrencyCode.empty() ? IsoPrice(product->price, product->isoCurrencyCode)
                                                                    : product->localizedPriceString;
}

Async<> BrivantIapPaymentsProvider::Connect(std::vector<ProductDefinition> catalogue) {
    products.clear();
    for (const ProductDefinition& product : catalogue) {
        if (SkuOf(product).empty())
            Log::Error("[{}] Product '{}' has no store-specific SKU for {} — skipped, it won't be available for "
                       "purchase.",
                       Name(), product.productId, store->Platform());
        else
            products.Set(product.productId, product);
    }
    // The exchange returns the old value, so the handlers are subscribed on the first Connect
    // only; a second subscription would handle each event twice. It comes before the store
    // connects, so that no event raised meanwhile is missed.
    if (!std::exchange(isStoreOpen, true))
        RegisterStoreEvents();
    co_await store->Connect(reconnection);
    if (!products.empty())
        co_await AwaitableEx::Retry(disposer, [this] { return FetchProducts(); });
    // Not awaited: the provider becomes available without the list of purchases, and pending
    // payments from earlier runs may turn up later.
    AwaitableEx::Forget(AwaitableEx::Retry(disposer, [this] { return FetchPurchases(); }), this);
    BecomeAvailable();
}

// Any platform but iOS takes the Google Play SKU, so the local store, which calls itself Android,
// does too. The reference lives as long as the product passed in.
const std::string& BrivantIapPaymentsProvider::SkuOf(const ProductDefinition& product) const {
    return store->Platform() == StorePlatform::iOS ? product.appStoreSku : product.googlePlaySku;
}

void BrivantIapPaymentsProvider::RegisterStoreEvents() {
    using Self = BrivantIapPaymentsProvider;
    store->ProductsFetched.Subscribe(this, &Self::OnProductsFetched);
    store->ProductsFetchFailed.Subscribe(this, &Self::OnProductsFetchFailed);
    store->PurchasesFetched.Subscribe(this, &Self::OnPurchasesFetched);
    store->PurchasesFetchFailed.Subscribe(this, &Self::OnPurchasesFetchFailed);
    store->PurchasePending.Subscribe(this, &Self::HandlePurchasePending);
    store->PurchaseConfirmed.Subscribe(this, &Self::HandleConfirmedOrder);
    store->PurchaseFailed.Subscribe(this, &Self::HandlePurchaseFailed);
}

Async<> BrivantIapPaymentsProvider::FetchProducts() {
    std::vector<StoreProductDefinition> definitions;
    for (const auto& [id, product] : products)
        definitions.push_back({id, SkuOf(product), product.productType});
    // The slot is filled before the store is called, so an answer that comes at once finds its
    // waiter. It holds one waiter, and a new fetch replaces it, so fetches must not overlap.
    const Completion<> answer = productsFetched.emplace();
    store->FetchProducts(std::move(definitions));
    co_await answer;
}

void BrivantIapPaymentsProvider::OnProductsFetched(const std::vector<StoreProduct>& fetched) {
    // The new list replaces the old one entirely: a product missing from it can no longer be
    // bought.
    productLookup.clear();
    for (const StoreProduct& product : fetched)
        if (!product.definition.id.empty())
            productLookup.Set(product.definition.id, product);
    if (const auto waiter = productsFetched)
        waiter->Succeed();
}

void BrivantIapPaymentsProvider::OnProductsFetchFailed(const std::string& reason) {
    const std::exception_ptr failure = Failure("", "Products fetch failed: " + reason);
    // A waiting FetchProducts rethrows the failure, which lets Retry in Connect try again. It is
    // logged here only if nobody has ever asked.
    if (const auto waiter = productsFetched)
        waiter->Fail(failure);
    else
        Log::Exception(failure);
}

Async<> BrivantIapPaymentsProvider::FetchPurchases() {
    // Several callers may wait at once, such as Connect and RestorePurchases, and the next answer
    // settles them all.
    const Completion<> answer = restoreCompletions.emplace_back();
    store->FetchPurchases();
    co_await answer;
}

void BrivantIapPaymentsProvider::OnPurchasesFetched(const std::vector<StoreOrder>& confirmed,
                                                    const std::vector<StoreOrder>& pending) {
    for (const StoreOrder& order : confirmed)
        HandleConfirmedOrder(order);
    for (const StoreOrder& order : pending)
        HandlePurchasePending(order);
    // Waiters go last, so whoever resumes sees the payments already updated. The list is emptied
    // before anyone is told, so a waiter that fetches again joins a fresh list and not the one
    // being walked.
    for (const Completion<>& waiter : std::exchange(restoreCompletions, {}))
        waiter.Succeed();
}

void BrivantIapPaymentsProvider::OnPurchasesFetchFailed(const StoreFailure& failure) {
    for (const Completion<>& waiter : std::exchange(restoreCompletions, {}))
        waiter.Fail(Failure("", fmt::format("Purchases fetch failed: {} - {}", failure.reason, failure.details)));
}

Async<> BrivantIapPaymentsProvider::RestorePurchases() {
    if (!isStoreOpen)
        co_return;
    // The store's callback says only whether the restore worked, so a fetch follows to bring in
    // the purchases. Before the first Connect the method returns quietly.
    const Completion<> restored;
    store->RestoreTransactions([restored](bool isRestored, const std::string& error) {
        if (isRestored)
            restored.Succeed();
        else
            restored.Fail(Failure("", "Restore transactions failed: " + error));
    });
    co_await restored;
    co_await FetchPurchases();
}

std::string BrivantIapPaymentsProvider::PurchaseObstacle(const std::string& productId) const {
    if (!isStoreOpen)
        return noConnection;
    // An empty text means that nothing stands in the way.
    return productLookup.Contains(productId) ? "" : UnknownProduct(productId);
}

// Needs an empty PurchaseObstacle beforehand, as the product must be in productLookup. The outcome
// arrives later in HandlePurchasePending or HandlePurchaseFailed.
void BrivantIapPaymentsProvider::BeginPurchase(const std::string& productId) {
    store->Purchase(productLookup.At(productId).definition);
}

// Serves both a purchase just paid and orders from a fetched list. The latter may have no purchase
// waiting, so the payment is registered and announced in either case.
void BrivantIapPaymentsProvider::HandlePurchasePending(const StoreOrder& order) {
    const PendingPaymentPtr payment = std::make_shared<BrivantIapPendingPayment>(DetailsOf(order));
    AddPending(payment);
    if (const auto purchase = TakePurchase(order.productId))
        purchase->Succeed(payment);
    AnnouncePending(payment);
}

Async<ConfirmedPayment> BrivantIapPaymentsProvider::ConfirmOwn(PendingPaymentPtr payment) {
    if (!isStoreOpen)
        throw PaymentConfirmationFailedException(payment->productId, noConnection);
    // One that is under way is shared, so that its waiter is not left behind.
    const Completion<ConfirmedPayment> answer = confirmCompletions.GetOrAdd(payment->transactionId);
    store->Confirm({payment->productId, payment->storeSpecificProductId, payment->transactionId, payment->receipt});
    co_return co_await answer;
}

// Also runs for confirmed orders in a fetched list, so a confirmation whose own answer was lost
// still ends if a later list carries its order.
void BrivantIapPaymentsProvider::HandleConfirmedOrder(const StoreOrder& order) {
    RemovePending(order.transactionId);
    MarkOwnedIfNonConsumable(order.productId);
    if (const auto confirmation = Take(confirmCompletions, order.transactionId))
        confirmation->Succeed(BuildConfirmedPayment(order));
    changed.Invoke();
}

// The store has one event for failed purchases and failed confirmations. The transaction id finds
// a waiting confirmation and the product id a waiting purchase. Both are taken out before either
// is told, so code that resumes and tries again does not meet its old waiter.
void BrivantIapPaymentsProvider::HandlePurchaseFailed(const StoreOrder& order, const StoreFailure& failure) {
    const std::string reason = fmt::format("{}: {}", failure.reason, failure.details);
    const auto confirmation = Take(confirmCompletions, order.transactionId);
    const auto purchase = TakePurchase(order.productId);
    if (purchase && failure.reason == StoreFailureReason::UserCancelled)
        purchase->Fail(std::make_exception_ptr(PaymentCancelledException(order.productId)));
    else if (purchase)
        purchase->Fail(Failure(order.productId, reason));
    if (confirmation)
        confirmation->Fail(std::make_exception_ptr(PaymentConfirmationFailedException(order.productId, reason)));
    if (!purchase && !confirmation)
        Log::Error("[{}] Unhandled purchase failure for '{}': {} - {}", Name(), order.productId, failure.reason,
                   failure.details);
}

PaymentDetails BrivantIapPaymentsProvider::DetailsOf(const StoreOrder& order) const {
    return {order.productId, order.storeSpecificId, order.transactionId, order.receipt, Name()};
}

ConfirmedPayment BrivantIapPaymentsProvider::BuildConfirmedPayment(const StoreOrder& order) const {
    // A product that is not in the lookup gives a default one, so the payment is then reported in
    // USD with the default price.
    const StoreProduct product = productLookup.GetOr(order.productId, {});
    return {DetailsOf(order), product.isoCurrencyCode.empty() ? "USD" : product.isoCurrencyCode, product.price,
            order.isSandbox};
}

} // namespace Vandrel::Payments::BrivantIap
