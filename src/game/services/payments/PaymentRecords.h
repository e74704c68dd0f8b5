#pragma once

#include "engine/base/Enum.h"
#include "engine/base/Ref.h"
#include "game/services/payments/StoreRegion.h"
#include "game/types/Decimal.h"
#include "game/types/RewardTree.h"

#include <memory>
#include <stdexcept>

namespace Vandrel::Payments {

NAMED_ENUM(ProductType, Consumable = 0, NonConsumable = 1);

/// One product of the catalogue, with its id in each store. A store without an id does not sell it.
struct ProductDefinition {
    std::string productId;
    ProductType productType = ProductType::Consumable;
    std::string googlePlaySku, appStoreSku, ruStoreSku;
    std::vector<Reward> rewards;
};

/// A store's proof of a payment.
struct PaymentReceipt {
    std::string store, transactionId, payload;
};

/// A purchase that has just been opened in a store.
struct InitiatedPayment {
    std::string productId, providerName;
};

/// What names a payment at every stage. It is all that a provider needs to confirm one, also in a later run.
struct PaymentDetails {
    std::string productId, storeSpecificProductId, transactionId;
    PaymentReceipt receipt;
    std::string providerName;
};

/// A payment that has not been confirmed with its store yet. Each provider has its own subclass.
struct PendingPayment : PaymentDetails {
    virtual ~PendingPayment() = default;

    /// False for an invoice that the store lists although no money has arrived for it.
    bool isPaid = true;

protected:
    explicit PendingPayment(PaymentDetails details) : PaymentDetails(std::move(details)) {}
};
using PendingPaymentPtr = std::shared_ptr<const PendingPayment>;

/// A payment that its store has consumed or acknowledged.
struct ConfirmedPayment : PaymentDetails {
    std::string isoCurrencyCode;
    Decimal localizedPrice;
    /// Made in the store's test environment.
    bool isSandbox = false;
};

/// A purchase whose goods are due. Handlers know theirs by `confirmedPayment.productId`.
struct PurchaseArgs {
    bool IsSandbox() const { return confirmedPayment.isSandbox; }

    ConfirmedPayment confirmedPayment;
    /// The backend's reward for the order; empty while the backend does not name it.
    std::string rewardId;
    /// Announced before, when nobody granted it. Its revenue has been reported then.
    bool isRepeat = false;
};

/// The root of every failure of a purchase.
class PaymentException : public std::runtime_error {
public:
    std::string productId;

protected:
    PaymentException(std::string productId, const std::string& message)
        : runtime_error(message), productId(std::move(productId)) {}
};

class PaymentFailedException : public PaymentException {
public:
    PaymentFailedException(std::string productId, const std::string& failReason)
        : PaymentException(std::move(productId), failReason) {}

    std::string FailReason() const { return what(); }
};

/// The player backed out of the store's dialog.
class PaymentCancelledException : public PaymentException {
public:
    explicit PaymentCancelledException(std::string productId) : PaymentException(std::move(productId), "") {}
};

/// The player has paid, but the store did not take the confirmation.
class PaymentConfirmationFailedException : public PaymentException {
public:
    PaymentConfirmationFailedException(std::string productId, const std::string& failReason)
        : PaymentException(std::move(productId), failReason) {}

    std::string FailReason() const { return what(); }
};

class IPaymentsProvider;

struct ProviderInitArgs {
    Ref<IPaymentsProvider> provider;
};

struct ProviderInitFailArgs {
    Ref<IPaymentsProvider> provider;
    std::exception_ptr exception;
};

} // namespace Vandrel::Payments
