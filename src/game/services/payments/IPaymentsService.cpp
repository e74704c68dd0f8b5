/*
 * Gives the game its access to the registered payments service, starts purchases that nobody waits
 * for, and keeps interrupted payments going. Both kinds of background work are handed to
 * AwaitableEx::Forget.
 */
#include "game/services/payments/IPaymentsService.h"

#include "game/core/lifetime/Services.h"

using namespace Vandrel;
using namespace Vandrel::Payments;

namespace {

// Cancellation derives from runtime_error, so it has to be caught first or it would be logged as a
// failure. Exceptions outside runtime_error leave the coroutine.
Async<> PurchaseUnobserved(std::string productId) {
    try {
        co_await GameServices::Payments().Purchase(productId);
    } catch (const PaymentCancelledException&) {
        // The player's own choice.
    } catch (const std::runtime_error&) {
        // A store or a backend that says no is no fault of the game's.
        Log::Warning("[Payments] The purchase of {} failed: {}", productId, Log::Describe(std::current_exception()));
    }
}

} // namespace

void PaymentsServiceExtensions::ContinueInterruptedPaymentsAutomatically(Ref<IPaymentsService> service,
                                                                         const Disposer& disposer) {
    // Subscribed before the first pass, so a change raised during that pass is not missed.
    service->OnChanged().SubscribeAsync(disposer, [service] { return service->ContinueInterruptedPayments(); });
    AwaitableEx::Forget(service->ContinueInterruptedPayments());
}

IPaymentsService& GameServices::Payments() {
    return *Services::Get<IPaymentsService>();
}

bool GameServices::HasPayments() {
    return Services::Has<IPaymentsService>();
}

void GameServices::StartPurchase(std::string productId) {
    AwaitableEx::Forget(PurchaseUnobserved(std::move(productId)));
}
