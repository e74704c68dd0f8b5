/*
 * Turns the callbacks of the store client into coroutine results on the main thread, and keeps
 * purchases as pending payments until they are confirmed. Connect maps the catalogue to store ids,
 * asks whether purchases are possible, loads the products and only then makes the provider
 * available, while earlier purchases are fetched in the background. New and restored purchases
 * both go through RegisterPending, which lists and announces them. Confirming saves the purchase
 * id before the store is told, so a later fetch can repeat a failed acknowledgement without
 * announcing the payment again.
 */
#include "game/services/payments/providers/RuStorePaymentsProvider.h"

#include "engine/data/JsonRecord.h"
#include "engine/platform/Preferences.h"
#include "game/core/saves/SavedVar.h"

namespace Vandrel::Payments::RuStore {

namespace {

constexpr std::string_view completedIdsKey = "RuStore_CompletedPurchaseIds";

struct StoredIds {
    JSON_FIELDS(items);
    std::vector<std::string> items;

    // Add keeps the same rule by ignoring empty ids.
    bool IsSound() const { return std::ranges::none_of(items, &std::string::empty); }
};

// Travels as JSON inside the receipt: RegisterPending writes it, and the constructor of
// RuStorePendingPayment reads it back, also for a payment recovered from saved details.
struct RuStorePayload {
    JSON_FIELDS(purchaseId, invoiceId, orderId, productId, sandbox);
    std::string purchaseId, invoiceId, orderId, productId;
    bool sandbox = false;
};

struct RuStorePendingPayment final : PendingPayment {
    // The base is built first, so receipt is already filled when its payload is parsed. A payload
    // that does not parse throws JsonError, which RecoverPayment catches.
    explicit RuStorePendingPayment(PaymentDetails details)
        : PendingPayment(std::move(details)), payload(FromJsonText<RuStorePayload>(receipt.payload)) {}

    RuStorePayload payload;
};

/// The answer to one request: the client gives it on any thread, and it is awaited on the main one.
/// A refusal is thrown as the PayError itself.
template <class Result = void>
struct Answer {
    // Both callbacks hold their own copy of done and only post a task, so the waiting coroutine
    // resumes from the main thread. The results are copied into that task because the callback has
    // returned by the time it runs.
    auto Reply(const MainThread& mainThread) const {
        using Callbacks =
            std::conditional_t<std::is_void_v<Result>, IRuStorePayClient::Reply<>, IRuStorePayClient::Reply<Result>>;
        return Callbacks{
            [mainThread, done = done](auto... result) { mainThread.Post([=] { done.Succeed(result...); }); },
            [mainThread, done = done](PayError error) {
                mainThread.Post([=] { done.Fail(std::make_exception_ptr(error)); });
            }};
    }

    Completion<Result> done;
};

std::string Describe(const PayError& error) {
    return error.name + " — " + error.description;
}

// Purchases that are complete or still under way. Restore treats Confirmed as paid and reports the
// other three as pending.
bool IsRestorable(PurchaseStatus status) {
    using enum PurchaseStatus;
    return status == InvoiceCreated || status == Processing || status == Executing || status == Confirmed;
}

// A product without a price counts as zero. A price of 1999 becomes 19.99.
Decimal ResolvePrice(const PayProduct& product) {
    return Decimal::FromMinorUnits(product.price.value_or(0));
}

} // namespace

// Peeked rather than registered, since a prestige must not forget what the store has completed.
RuStoreCompletedPurchaseStore::RuStoreCompletedPurchaseStore() {
    if (const std::string text = SavedString::Peek(std::string(completedIdsKey), {}, Record<StoredIds>());
        !text.empty())
        ids = FromJsonText<StoredIds>(text).items;
}

bool RuStoreCompletedPurchaseStore::Contains(const std::string& purchaseId) const {
    return !purchaseId.empty() && std::ranges::find(ids, purchaseId) != ids.end();
}

// An empty or known id changes nothing. The flush matters to ConfirmOwn, which needs the id to be
// kept before it calls the store.
void RuStoreCompletedPurchaseStore::Add(const std::string& purchaseId) {
    if (purchaseId.empty() || Contains(purchaseId))
        return;
    ids.push_back(purchaseId);
    Preferences::SetString(completedIdsKey, ToJsonText(StoredIds{ids}));
    Preferences::Flush();
}

// Compares the exact class, and ConfirmOwn relies on this for its cast.
bool RuStorePaymentsProvider::IsOwnsPayment(const PendingPayment& payment) const {
    return typeid(payment) == typeid(RuStorePendingPayment);
}

// Gives null for a payment of another provider and for a damaged receipt. The recovered payment is
// not added to the pending list here.
PendingPaymentPtr RuStorePaymentsProvider::RecoverPayment(const PaymentDetails& details) const {
    try {
        return details.providerName == Name() ? std::make_shared<RuStorePendingPayment>(details) : nullptr;
    } catch (const JsonError& error) {
        Log::Warning("[RuStore] The receipt of {} is damaged: {}", details.transactionId, error.what());
        return nullptr;
    }
}

// Goes by what the store returned, not by the catalogue: a product that the last successful fetch
// left out is not offered.
bool RuStorePaymentsProvider::IsAvailableToPurchase(const std::string& productId) const {
    return ruProducts.Contains(productId) && !IsPurchased(productId);
}

// Empty until the store has returned the product. With useIsoCurrencyPrice, 1999 in RUB reads
// "19.99 RUB"; if the currency is empty, the store's label is used after all.
std::string RuStorePaymentsProvider::GetLocalizedPrice(const std::string& productId) const {
    const PayProduct* product = ruProducts.Find(productId);
    if (!product)
        return {};
    return useIsoCurrencyPrice && !product->currency.empty() ? IsoPrice(ResolvePrice(*product), product->currency)
                                                             : product->amountLabel;
}

// If purchases are not possible, this ends without an exception: initialisation succeeds, but the
// provider stays unavailable.
Async<> RuStorePaymentsProvider::Connect(std::vector<ProductDefinition> catalogue) {
    BuildProductMaps(catalogue);
    if (!co_await GetPurchaseAvailabilityAsync())
        co_return;
    // Has to finish before BecomeAvailable, whose listeners may ask for prices at once.
    co_await AwaitableEx::Retry(disposer, [this] { return FetchProductsAsync(); });
    BecomeAvailable();
    // Not awaited, so a slow or refused purchase list does not hold up initialisation. Owned
    // products may therefore show up only after the provider has become available.
    AwaitableEx::Forget(AwaitableEx::Retry(disposer, [this] { return FetchPurchasesAsync(); }), this);
}

// Rebuilds both lookups together, from game id to product and from store id back to game id. A
// product without a store id enters neither, so PurchaseObstacle later reports it as unknown.
void RuStorePaymentsProvider::BuildProductMaps(const std::vector<ProductDefinition>& catalogue) {
    products.clear();
    productIdByRuStoreSku.clear();
    for (const ProductDefinition& product : catalogue) {
        if (product.ruStoreSku.empty()) {
            Log::Error("[RuStore] Product '{}' has no RuStoreSku — skipped, it won't be available for purchase.",
                       product.productId);
            continue;
        }
        products.Set(product.productId, product);
        productIdByRuStoreSku.Set(product.ruStoreSku, product.productId);
    }
}

// A refusal counts as a "no" instead of an error, so it does not make initialisation fail.
Async<bool> RuStorePaymentsProvider::GetPurchaseAvailabilityAsync() {
    const Answer<bool> answer;
    client->GetPurchaseAvailability(answer.Reply(mainThread));
    try {
        co_return co_await answer.done;
    } catch (const PayError& error) {
        Log::Warning("[RuStore] GetPurchaseAvailability failed: {}", Describe(error));
        co_return false;
    }
}

Async<> RuStorePaymentsProvider::FetchProductsAsync() {
    std::vector<std::string> skus;
    for (const auto& [id, product] : products)
        skus.push_back(product.ruStoreSku);
    // With nothing to ask for, the fetch counts as done and Connect goes on.
    if (skus.empty())
        co_return;
    const Answer<std::vector<PayProduct>> answer;
    client->GetProducts(std::move(skus), answer.Reply(mainThread));
    try {
        const std::vector<PayProduct> fetched = co_await answer.done;
        // Cleared only when the answer is here, so a refused fetch keeps the earlier products.
        ruProducts.clear();
        for (const PayProduct& product : fetched)
            if (const std::string* productId = productIdByRuStoreSku.Find(product.sku))
                ruProducts.Set(*productId, product);
    } catch (const PayError& error) {
        // The product id is empty because the failure concerns the whole list.
        throw PaymentFailedException("", "GetProducts failed: " + Describe(error));
    }
}

// Unlike the fetch in Connect, this one is not retried: a refusal reaches the caller as
// PaymentFailedException.
Async<> RuStorePaymentsProvider::RestorePurchases() {
    if (IsAvailable())
        co_await FetchPurchasesAsync();
}

Async<> RuStorePaymentsProvider::FetchPurchasesAsync() {
    const Answer<std::vector<PayPurchase>> answer;
    client->GetPurchases(answer.Reply(mainThread));
    // Gathered with |=, which does not short-circuit, so Restore still runs for the purchases
    // after the first newly owned one.
    bool ownsMore = false;
    try {
        for (const PayPurchase& purchase : co_await answer.done)
            if (IsRestorable(purchase.status) && !purchase.purchaseId.empty())
                ownsMore |= Restore(purchase);
    } catch (const PayError& error) {
        throw PaymentFailedException("", "GetPurchases failed: " + Describe(error));
    }
    if (ownsMore)
        changed.Invoke();
}

// Settles ownership first, then what is still open. An acknowledged purchase needs nothing more.
// One found in completedStore was confirmed here without the store having acknowledged it, so only
// the acknowledgement is repeated. Any other becomes a pending payment unless it is listed
// already.
bool RuStorePaymentsProvider::Restore(const PayPurchase& purchase) {
    const std::string productId = productIdByRuStoreSku.GetOr(purchase.sku, "");
    if (productId.empty()) {
        Log::Warning("[RuStore] Restore: product {} not registered, skip {}", purchase.sku, purchase.purchaseId);
        return false;
    }
    const bool isPaid = purchase.status == PurchaseStatus::Confirmed;
    const bool isNewlyOwned = isPaid && MarkOwnedIfNonConsumable(productId);
    if (!isPaid)
        Log::Info("[RuStore] Restore: purchase {} of {} is not completed yet (status {}), reporting it as pending",
                  purchase.purchaseId, productId, purchase.status);
    // Must come after the ownership mark: the set of owned products starts empty on each run, and
    // acknowledged non-consumables have to get back into it.
    if (purchase.isAcknowledged)
        return isNewlyOwned;

    // An invoice that has been paid since it was listed is news again.
    const auto isListed = [&](const PendingPaymentPtr& payment) {
        // If the listed payment is unpaid and the purchase is now Confirmed, both sides of the
        // "or" are false, so it is registered again and AddPending replaces the old entry. If both
        // are unpaid, the entry stays as it is.
        return payment->transactionId == purchase.invoiceId && (payment->isPaid || !isPaid);
    };
    if (completedStore.Contains(purchase.purchaseId))
        AwaitableEx::Forget(AcknowledgePurchaseAsync(productId, purchase.purchaseId), this);
    else if (std::ranges::none_of(PendingPayments(), isListed))
        RegisterPending(productId, purchase);
    return isNewlyOwned;
}

// The invoice id serves as the transaction id, by which pending payments are found, replaced and
// removed.
PendingPaymentPtr RuStorePaymentsProvider::RegisterPending(const std::string& productId, const PayPurchase& purchase) {
    // Here productId receives the store's sku; the game's own id goes into PaymentDetails.
    const RuStorePayload payload{purchase.purchaseId, purchase.invoiceId, purchase.orderId, purchase.sku,
                                 purchase.isSandbox};
    const PaymentReceipt receipt{Name(), purchase.invoiceId, ToJsonText(payload)};
    const auto payment = std::make_shared<RuStorePendingPayment>(
        PaymentDetails{productId, purchase.sku, purchase.invoiceId, receipt, Name()});
    // Set before the payment is announced, since listeners receive this same object.
    payment->isPaid = purchase.status == PurchaseStatus::Confirmed;
    AddPending(payment);
    AnnouncePending(payment);
    return payment;
}

std::string RuStorePaymentsProvider::PurchaseObstacle(const std::string& productId) const {
    if (!IsAvailable())
        return "RuStore payments are not available";
    return products.Contains(productId) ? "" : UnknownProduct(productId);
}

void RuStorePaymentsProvider::BeginPurchase(const std::string& productId) {
    AwaitableEx::Forget(AwaitPurchase(productId), this);
}

// Relies on StoreProvider::Purchase having checked the product and stored its completion;
// otherwise At and value() would have nothing to give.
Async<> RuStorePaymentsProvider::AwaitPurchase(std::string productId) {
    const Answer<PayPurchase> answer;
    client->Purchase(products.At(productId).ruStoreSku, answer.Reply(mainThread));
    try {
        // Registered before the completion succeeds, so the payment is already listed when the
        // buyer's coroutine resumes.
        const PendingPaymentPtr payment = RegisterPending(productId, co_await answer.done);
        TakePurchase(productId).value().Succeed(payment);
    } catch (const PayError& error) {
        // Only the error's name decides, and case matters: a name containing "Cancel" gives
        // PaymentCancelledException, any other gives PaymentFailedException.
        const bool isCancelled = error.name.find("Cancel") != std::string::npos;
        TakePurchase(productId).value().Fail(isCancelled ? std::make_exception_ptr(PaymentCancelledException(productId))
                                                         : std::make_exception_ptr(PaymentFailedException(
                                                               productId, error.name + ": " + error.description)));
    }
}

Async<ConfirmedPayment> RuStorePaymentsProvider::ConfirmOwn(PendingPaymentPtr payment) {
    const RuStorePayload& payload = static_cast<const RuStorePendingPayment&>(*payment).payload;
    // Comes before the acknowledgement on purpose. If that fails or the game ends first, the next
    // fetch finds the id and just acknowledges again; in the reverse order, a confirmed purchase
    // could come back as pending.
    completedStore.Add(payload.purchaseId);
    RemovePending(payment->transactionId);
    co_await AcknowledgePurchaseAsync(payment->productId, payload.purchaseId);
    // Reached only after the store has acknowledged. If it refused, the exception leaves the
    // product unmarked until a later fetch restores it.
    MarkOwnedIfNonConsumable(payment->productId);
    // A product missing from the last fetch gives an empty record, hence an empty currency and a
    // price of zero.
    const PayProduct product = ruProducts.GetOr(payment->productId, {});
    changed.Invoke();
    co_return ConfirmedPayment{*payment, product.currency, ResolvePrice(product), payload.sandbox};
}

// Takes the strings by value because Restore does not wait for it, and they must outlive Restore's
// own variables.
Async<> RuStorePaymentsProvider::AcknowledgePurchaseAsync(std::string productId, std::string purchaseId) {
    const Answer<> answer;
    client->Acknowledge(purchaseId, answer.Reply(mainThread));
    try {
        co_await answer.done;
    } catch (const PayError& error) {
        throw PaymentConfirmationFailedException(
            productId, fmt::format("Failed to acknowledge purchase {}: {}", purchaseId, Describe(error)));
    }
}

} // namespace Vandrel::Payments::RuStore
