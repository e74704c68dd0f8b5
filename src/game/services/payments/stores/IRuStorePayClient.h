#pragma once

#include "engine/base/Enum.h"

#include <cstdint>
#include <functional>

namespace Vandrel::Payments::RuStore {

NAMED_ENUM(PurchaseStatus, InvoiceCreated, Processing, Executing, Confirmed, Paid, Cancelled, Rejected, Refunding,
           Refunded, Expired, Reversed);

struct PayError {
    std::string name, description;
};

struct PayProduct {
    std::string sku;
    /// In hundredths of the currency.
    std::optional<std::int64_t> price;
    std::string currency, amountLabel;
};

struct PayPurchase {
    std::string purchaseId, invoiceId, orderId, sku;
    bool isSandbox = false;
    PurchaseStatus status = PurchaseStatus::Confirmed;
    bool isAcknowledged = false;
};

/// The regional store's payments. Every request ends in one of its two callbacks, on any thread.
class IRuStorePayClient {
public:
    template <class... Result>
    struct Reply {
        std::function<void(Result...)> succeed;
        std::function<void(PayError)> fail;
    };

    virtual ~IRuStorePayClient() = default;

    virtual void GetPurchaseAvailability(Reply<bool> reply) = 0;
    virtual void GetProducts(std::vector<std::string> skus, Reply<std::vector<PayProduct>> reply) = 0;
    virtual void GetPurchases(Reply<std::vector<PayPurchase>> reply) = 0;
    /// The money is taken in one step.
    virtual void Purchase(std::string sku, Reply<PayPurchase> reply) = 0;
    virtual void Acknowledge(std::string purchaseId, Reply<> reply) = 0;
};

} // namespace Vandrel::Payments::RuStore
