#pragma once

#include "engine/base/Async.h"
#include "engine/base/Event.h"
#include "game/services/payments/PaymentRecords.h"

namespace Vandrel::Payments {

NAMED_ENUM(StorePlatform, Android, iOS);
NAMED_ENUM(StoreFailureReason, Unknown, StoreUnavailable, ProductUnavailable, AlreadyOwned, Declined, UserCancelled);

struct StoreProductDefinition {
    std::string id, storeSpecificId;
    ProductType type = ProductType::Consumable;
};

/// A product as the store offers it to this account. What the store does not say stays empty.
struct StoreProduct {
    StoreProductDefinition definition;
    bool isAvailableToPurchase = false;
    Decimal price;
    std::string isoCurrencyCode, localizedPriceString;
};

/// The purchase of one product.
struct StoreOrder {
    std::string productId, storeSpecificId, transactionId;
    PaymentReceipt receipt;
    bool isSandbox = false;
};

struct StoreFailure {
    StoreFailureReason reason = StoreFailureReason::Unknown;
    std::string details;
};

/// The connection to the device's own app store. Requests are answered by the events, later and on the main thread.
class IStoreController {
public:
    /// How soon a lost connection is tried again.
    struct ReconnectionPolicy {
        int firstDelayMs, longestDelayMs;
        float factor;
    };

    virtual ~IStoreController() = default;

    virtual StorePlatform Platform() const = 0;
    virtual Async<> Connect(ReconnectionPolicy policy) = 0;
    virtual void FetchProducts(std::vector<StoreProductDefinition> definitions) = 0;
    /// Only lists: a pending order stays pending until it is confirmed.
    virtual void FetchPurchases() = 0;
    virtual void Purchase(const StoreProductDefinition& product) = 0;
    virtual void Confirm(const StoreOrder& order) = 0;
    virtual void RestoreTransactions(std::function<void(bool isRestored, std::string error)> done) = 0;

    Event<std::vector<StoreProduct>> ProductsFetched;
    Event<std::string> ProductsFetchFailed;
    /// The confirmed orders and the pending ones.
    Event<std::vector<StoreOrder>, std::vector<StoreOrder>> PurchasesFetched;
    Event<StoreFailure> PurchasesFetchFailed;
    Event<StoreOrder> PurchasePending;
    Event<StoreOrder> PurchaseConfirmed;
    /// A purchase or a confirmation.
    Event<StoreOrder, StoreFailure> PurchaseFailed;
};

} // namespace Vandrel::Payments
