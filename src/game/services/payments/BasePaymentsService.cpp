/*
 * Runs purchases and deliveries, and takes up the payments that an earlier run or a failure left
 * unfinished. Deliveries pass through ContinuePayment, which refuses a transaction that is under
 * way or already announced. Products being bought are kept apart, so that a continuation leaves
 * their payments to the purchase. The public operations run under the service's own lifetime, and
 * the journal carries progress over a restart.
 */
#include "game/services/payments/BasePaymentsService.h"

#include "engine/platform/Preferences.h"

namespace Vandrel::Payments {

using DeliveryJournal::Stage;

namespace {

template <class T>
Async<> Complete(Completion<T> outcome, Async<T> operation) {
    // Whatever the operation throws goes to the one who awaits `outcome`, and does not escape into
    // the routine.
    try {
        outcome.Succeed(co_await operation);
    } catch (...) {
        outcome.Fail(std::current_exception());
    }
}

/// Runs `operation` for as long as `owner` lives, even if the one who awaits it is unloaded halfway.
template <class T>
Async<T> RunFor(Lifetime owner, Async<T> operation) {
    // The routine gets a copy that shares its result with this one. The awaiting side only waits
    // for that result, so its end does not stop the operation.
    const Completion<T> outcome;
    StartRoutine(owner, Complete(outcome, std::move(operation)));
    co_return co_await outcome;
}

} // namespace

void BasePaymentsService::Initialize() {
    AwaitableEx::Forget(RunInitialization(), this);
}

Async<> BasePaymentsService::RunInitialization() {
    // The store has confirmed these, so they need not wait for it and go on even if it fails to
    // start.
    ResumeDeliveries(Stage::Confirmed);
    try {
        co_await provider->InitializeAsync(co_await GetProducts());
    } catch (...) {
        // A failed start is logged and goes no further, so the paid deliveries below are still
        // tried.
        Log::Exception(std::current_exception());
    }
    // These need the store and its prices.
    ResumeDeliveries(Stage::Paid);
}

/// Each runs by itself, so one that its store will never confirm (after a refund, say) holds up no other.
void BasePaymentsService::ResumeDeliveries(Stage stage) {
    for (const DeliveryJournal::Entry& entry : DeliveryJournal::Entries()) {
        const PaymentDetails& details = entry.purchase.confirmedPayment;
        // Entries that are already being delivered or have been announced are left out, as are
        // those for which the provider recovers no payment.
        if (entry.stage == stage && !IsTaken(details.transactionId))
            if (const PendingPaymentPtr payment = provider->RecoverPayment(details))
                AwaitableEx::Forget(ContinuePayment(payment), this);
    }
}

Async<PurchaseArgs> BasePaymentsService::Purchase(std::string productId, std::optional<std::vector<Reward>> rewards) {
    return RunFor(this, RunPurchase(std::move(productId), std::move(rewards)));
}

Async<PurchaseArgs> BasePaymentsService::RunPurchase(std::string productId,
                                                     std::optional<std::vector<Reward>> rewards) {
    purchasingProductIds.insert(productId);
    std::exception_ptr failure;
    try {
        const PurchaseArgs purchase = co_await PurchaseInternal(productId, std::move(rewards));
        EndPurchase(productId);
        co_return purchase;
    } catch (const PaymentCancelledException& exception) {
        // Only cancellations and payment failures raise an event. Other exceptions reach the
        // caller alone.
        cancelled.Invoke(exception);
        failure = std::current_exception();
    } catch (const PaymentFailedException& exception) {
        failed.Invoke(exception);
        failure = std::current_exception();
    } catch (...) {
        failure = std::current_exception();
    }
    EndPurchase(productId);
    std::rethrow_exception(failure);
}

void BasePaymentsService::EndPurchase(const std::string& productId) {
    // RunPurchase has inserted the id, so `find` succeeds. Erasing by iterator removes a single
    // entry, even where the container holds the product more than once.
    purchasingProductIds.erase(purchasingProductIds.find(productId));
    // It may have hidden another payment for the product, whose change event has passed.
    const auto interrupted = InterruptedPayments();
    if (std::ranges::count(interrupted, productId, &PendingPayment::productId) > 0)
        AwaitableEx::Forget(RunContinuation(), this);
}

Async<PurchaseArgs> BasePaymentsService::ContinuePayment(PendingPaymentPtr payment) {
    // The reference outlasts the awaits because the coroutine's own `payment` keeps the object
    // alive.
    const std::string& id = payment->transactionId;
    // No co_await may come between this check and the insert, or two deliveries of one transaction
    // could both pass it.
    if (IsTaken(id))
        throw PaymentFailedException(payment->productId, "Payment " + id + " is already being delivered");
    deliveringTransactionIds.insert(id);
    try {
        const PurchaseArgs purchase = co_await ContinuePaymentInternal(payment);
        deliveringTransactionIds.erase(id);
        co_return purchase;
    } catch (...) {
        // Frees the transaction, so that a later pass can try it again.
        deliveringTransactionIds.erase(id);
        throw;
    }
}

Async<std::vector<PurchaseArgs>> BasePaymentsService::ContinueInterruptedPayments() {
    return RunFor(this, RunContinuation());
}

Async<std::vector<PurchaseArgs>> BasePaymentsService::RunContinuation() {
    std::vector<PurchaseArgs> delivered;
    // Set before the check below, so a call that comes during a running pass returns an empty list
    // but makes the running loop go round once more. Two such calls in one pass still cause a
    // single extra round.
    isAnotherPassDue = true;
    if (std::exchange(isContinuingInterruptedPayments, true))
        co_return delivered;
    while (std::exchange(isAnotherPassDue, false)) {
        // The list is taken once for each pass. A payment that someone else has taken since then
        // makes ContinuePayment throw, which is logged, and the next one follows.
        for (const PendingPaymentPtr& payment : InterruptedPayments()) {
            try {
                delivered.push_back(co_await ContinuePayment(payment));
            } catch (...) {
                Log::Exception(std::current_exception());
            }
        }
    }
    isContinuingInterruptedPayments = false;
    co_return delivered;
}

std::vector<PendingPaymentPtr> BasePaymentsService::InterruptedPayments() const {
    std::vector<PendingPaymentPtr> payments = provider->PendingPayments();
    // A running purchase is about to deliver its product's payment itself.
    std::erase_if(payments, [this](const PendingPaymentPtr& payment) {
        return !payment->isPaid || purchasingProductIds.contains(payment->productId) || IsTaken(payment->transactionId);
    });
    return payments;
}

bool BasePaymentsService::IsTaken(const std::string& transactionId) const {
    const auto entry = DeliveryJournal::Find(transactionId);
    // The set covers deliveries under way in this run, and the journal those announced in any run.
    // The comparison needs the stages to be declared in order of progress.
    return deliveringTransactionIds.contains(transactionId) || (entry && entry->stage >= Stage::Announced);
}

void BasePaymentsService::RaisePaymentPurchased(const PurchaseArgs& purchase) {
    // The batch spans the journal entry and the listeners, so it must last until the end of the
    // function. The journal advances first, so the payment already counts as taken when listeners
    // run.
    const Preferences::Batch batch;
    DeliveryJournal::Advance(purchase, Stage::Announced);
    purchased.Invoke(purchase);
}

void BasePaymentsService::OfferUngrantedPurchases() {
    for (DeliveryJournal::Entry& entry : DeliveryJournal::Entries()) {
        // The stage is left as it is, so an entry is offered at each call for as long as it stays
        // at Announced. `isRepeat` lets listeners tell this from the first announcement.
        if (entry.stage == Stage::Announced) {
            entry.purchase.isRepeat = true;
            purchased.Invoke(entry.purchase);
        }
    }
}

} // namespace Vandrel::Payments
