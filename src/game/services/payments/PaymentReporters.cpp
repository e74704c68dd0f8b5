/*
 * Subscribes handlers to a payments service that turn its events into analytics events or log
 * lines. The three public functions are independent of each other and return the service they were
 * given, so their calls can be nested around one service. Purchases take the path through
 * OnFirstAnnouncement, which drops repeats before any reporter sees them; the other events are
 * subscribed to directly. The reporters keep no state of their own beyond the sandbox flag
 * captured in their handlers.
 */
#include "game/services/payments/PaymentReporters.h"

#include "engine/data/JsonRecord.h"
#include "game/core/analytics/AnalyticsSink.h"
#include "game/services/payments/IPaymentsProvider.h"

namespace Vandrel::Payments {

namespace {

// The receipt payload of a Google Play payment: the purchase data as text, and the signature over
// that text.
struct PayloadAndroid {
    JSON_FIELDS(json, signature);
    std::string json, signature;
};

// The text of an exception_ptr can only be reached by rethrowing it. The pointer must not be null,
// and something that is not a std::exception passes on to the caller.
std::string MessageOf(const std::exception_ptr& failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& exception) {
        return exception.what();
    }
}

void OnFirstAnnouncement(IPaymentsService& service, const Disposer& disposer,
                         std::function<void(const PurchaseArgs&)> report) {
    // The handler outlives this call, so it owns the report function. A purchase announced three
    // times before it is granted arrives once with isRepeat false and then as repeats, and is
    // reported once.
    service.OnPaymentPurchased().Subscribe(disposer, [report = std::move(report)](const PurchaseArgs& purchase) {
        if (!purchase.isRepeat)
            report(purchase);
    });
}

void ToAppMetrica(const std::string& event, const AnalyticsData& parameters) {
    AnalyticsSink::Report("AppMetrica", event, parameters);
}

/// Missing for a store whose receipts the analytics service cannot verify.
AnalyticsValue RevenueReceipt(const PaymentReceipt& receipt) {
    if (receipt.store == "GooglePlay") {
        // Throws if the payload is not the expected JSON, which ReportRevenue passes on to its
        // caller.
        const auto payload = FromJsonText<PayloadAndroid>(receipt.payload);
        // The inner JSON goes on as the string it was, not parsed and written anew, because the
        // signature holds for that exact text.
        return AnalyticsData{{"data", payload.json}, {"signature", payload.signature}};
    }
    // The transaction id here is the receipt's own, not the one in the payment details.
    if (receipt.store == "AppleAppStore")
        return AnalyticsData{{"data", receipt.payload}, {"transactionId", receipt.transactionId}};
    return {};
}

// The amount goes out in micros, millionths of the currency unit, in which 4.99 is 4990000. The
// product is named by its id in the store, whereas the purchase event carries both ids.
void ReportRevenue(const ConfirmedPayment& payment) {
    ToAppMetrica("revenue", {{"priceMicros", payment.localizedPrice.ToMicros()},
                             {"currency", payment.isoCurrencyCode},
                             {"productId", payment.storeSpecificProductId},
                             {"receipt", RevenueReceipt(payment.receipt)}});
}

// Sends the sandbox mark along as text, so that test purchases can be told apart in the reports
// even where their revenue is held back.
void ReportPurchase(const PurchaseArgs& purchase) {
    const ConfirmedPayment& payment = purchase.confirmedPayment;
    ToAppMetrica("purchase", {{"key", payment.productId},
                              {"store_product_id", payment.storeSpecificProductId},
                              {"transaction_id", payment.transactionId},
                              {"currency", payment.isoCurrencyCode},
                              {"price", payment.localizedPrice.ToDouble()},
                              {"provider", payment.providerName},
                              {"reward_id", purchase.rewardId},
                              {"sandbox", purchase.IsSandbox() ? "true" : "false"}});
}

} // namespace

IPaymentsService& WithReportToAppMetrica(IPaymentsService& service, const Disposer& disposer,
                                         bool reportRevenueForSandboxPayments) {
    service.OnPaymentInitiated().Subscribe(disposer, [](const InitiatedPayment& payment) {
        ToAppMetrica("payment_initiated", {{"productId", payment.productId}, {"provider", payment.providerName}});
    });
    service.OnPaymentPending().Subscribe(disposer, [](const PendingPaymentPtr& payment) {
        ToAppMetrica("payment_pending", {{"productId", payment->productId},
                                         {"transactionId", payment->transactionId},
                                         {"provider", payment->providerName}});
    });
    // The flag is captured by value because the handler runs long after this function has
    // returned.
    OnFirstAnnouncement(service, disposer, [reportRevenueForSandboxPayments](const PurchaseArgs& purchase) {
        // Building the receipt can throw, so the revenue report has a guard to itself. With the
        // flag off, a sandbox purchase skips this step but is still reported as a purchase below.
        if (!purchase.IsSandbox() || reportRevenueForSandboxPayments)
            Log::Guard([&] { ReportRevenue(purchase.confirmedPayment); });
        ReportPurchase(purchase);
    });
    service.OnPaymentFailed().Subscribe(disposer, [](const PaymentFailedException& failure) {
        ToAppMetrica("payment_failed", {{"productId", failure.productId}, {"reason", failure.FailReason()}});
    });
    service.OnPaymentUserCancelled().Subscribe(disposer, [](const PaymentCancelledException& cancellation) {
        ToAppMetrica("payment_user_cancelled", {{"productId", cancellation.productId}});
    });
    service.OnProviderInitialized().Subscribe(disposer, [](const ProviderInitArgs& init) {
        ToAppMetrica("payment_provider_init", {{"provider", init.provider->Name()}});
    });
    // The failure arrives as an exception_ptr, unlike a failed payment, which brings its reason
    // along as an exception object.
    service.OnProviderInitFailed().Subscribe(disposer, [](const ProviderInitFailArgs& init) {
        ToAppMetrica("payment_provider_init_failed",
                     {{"provider", init.provider->Name()}, {"reason", MessageOf(init.exception)}});
    });
    return service;
}

IPaymentsService& WithReportToFirebase(IPaymentsService& service, const Disposer& disposer,
                                       bool reportRevenueForSandboxPayments) {
    OnFirstAnnouncement(service, disposer, [reportRevenueForSandboxPayments](const PurchaseArgs& purchase) {
        // Stricter than the AppMetrica handler: with the flag off, a sandbox purchase sends
        // nothing at all here, since the single purchase event also carries the revenue.
        if (purchase.IsSandbox() && !reportRevenueForSandboxPayments)
            return;
        const ConfirmedPayment& payment = purchase.confirmedPayment;
        // Sent twice, as price and as value, so both parameters hold the same number.
        const double price = payment.localizedPrice.ToDouble();
        // Reports on the other side go by the spelling "product_ip".
        AnalyticsSink::Report("Firebase", "purchase",
                              {{"product_ip", payment.productId},
                               {"price", price},
                               {"currency", payment.isoCurrencyCode},
                               {"value", price}});
    });
    return service;
}

IPaymentsService& WithReportToDebugLog(IPaymentsService& service, const Disposer& disposer) {
    service.OnPaymentInitiated().Subscribe(disposer, [](const InitiatedPayment& payment) {
        Log::Info("[Payments] payment_initiated: productId={}, provider={}", payment.productId, payment.providerName);
    });
    service.OnPaymentPending().Subscribe(disposer, [](const PendingPaymentPtr& payment) {
        Log::Info("[Payments] payment_pending: productId={}, transactionId={}, provider={}", payment->productId,
                  payment->transactionId, payment->providerName);
    });
    // Has no sandbox flag: test purchases are logged like real ones, and the line does not tell
    // them apart.
    OnFirstAnnouncement(service, disposer, [](const PurchaseArgs& purchase) {
        const ConfirmedPayment& payment = purchase.confirmedPayment;
        Log::Info("[Payments] payment_purchased: productId={}, storeProductId={}, currency={}, price={}, provider={}, "
                  "rewardId={}",
                  payment.productId, payment.storeSpecificProductId, payment.isoCurrencyCode,
                  payment.localizedPrice.ToString(), payment.providerName, purchase.rewardId);
    });
    service.OnPaymentFailed().Subscribe(disposer, [](const PaymentFailedException& failure) {
        // An offline or failing store is the player's trouble, not the game's.
        Log::Warning("[Payments] payment_failed: productId={}, reason={}", failure.productId, failure.FailReason());
    });
    service.OnPaymentUserCancelled().Subscribe(disposer, [](const PaymentCancelledException& cancellation) {
        Log::Info("[Payments] payment_user_cancelled: productId={}", cancellation.productId);
    });
    service.OnProviderInitialized().Subscribe(disposer, [](const ProviderInitArgs& init) {
        Log::Info("[Payments] payment_provider_init: provider={}", init.provider->Name());
    });
    // Logged as an error, while a failed payment is only a warning: this concerns the provider as
    // a whole rather than one purchase.
    service.OnProviderInitFailed().Subscribe(disposer, [](const ProviderInitFailArgs& init) {
        Log::Error("[Payments] payment_provider_init_failed: provider={}, reason={}", init.provider->Name(),
                   MessageOf(init.exception));
    });
    return service;
}

} // namespace Vandrel::Payments
