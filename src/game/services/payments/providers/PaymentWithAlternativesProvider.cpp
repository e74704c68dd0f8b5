/*
 * Presents several payment providers as one. Events from all of them are passed on through this
 * object's own streams, and questions about payments and purchases go to each in turn. The primary
 * is initialized first, and the alternatives follow only if the region then turns out to be Ru.
 * Current chooses anew on each call, so a payment is confirmed by the provider that owns it, not
 * by the current one.
 */
#include "game/services/payments/providers/PaymentWithAlternativesProvider.h"

#include "game/services/payments/providers/StoreProvider.h"

namespace Vandrel::Payments::Providers {

namespace {

template <class... Payload>
void Relay(const Disposer& disposer, Ref<Owner> relayer, EventStream<Payload...>& from, EventSource<Payload...>& to) {
    // The target stream is held by reference and belongs to the relayer, so the check that the
    // relayer still exists must come before any use of it.
    from.Subscribe(disposer, [relayer, &to](const Payload&... payload) {
        if (relayer)
            to.Invoke(payload...);
    });
}

Async<> InitializeSafely(std::shared_ptr<IPaymentsProvider> provider, std::vector<ProductDefinition> products,
                         Completion<> ended = {}) {
    try {
        co_await provider->InitializeAsync(std::move(products));
    } catch (...) {
        Log::Exception(std::current_exception());
    }
    // Reached after a failure too, so whoever waits for the end neither hangs nor sees the
    // exception.
    ended.Succeed();
}

} // namespace

PaymentWithAlternativesProvider::PaymentWithAlternativesProvider(const Disposer& disposer, Provider primary,
                                                                 std::vector<Provider> ruAlternatives)
    : primary(primary), ruAlternatives(ruAlternatives), all(std::move(ruAlternatives)) {
    if (!primary)
        throw std::invalid_argument("The argument 'primary' is missing");
    // The primary goes last: alternatives A and B with primary P are searched as A, B, P.
    all.push_back(primary);
    for (const Provider& provider : all) {
        Relay(disposer, this, provider->OnChanged(), changed);
        Relay(disposer, this, provider->OnPaymentInitiated(), paymentInitiated);
        Relay(disposer, this, provider->OnPaymentPending(), paymentPending);
        Relay(disposer, this, provider->OnProviderInitialized(), initialized);
        Relay(disposer, this, provider->OnProviderInitFailed(), initFailed);
    }
}

// In the Ru region the first available alternative wins: with A unavailable and B available it is
// B. If none is available, or in any other region, it is the primary.
IPaymentsProvider& PaymentWithAlternativesProvider::Current() const {
    if (Region() == StoreRegion::Ru)
        for (const Provider& alternative : ruAlternatives)
            if (alternative->IsAvailable())
                return *alternative;
    return *primary;
}

std::vector<PendingPaymentPtr> PaymentWithAlternativesProvider::PendingPayments() const {
    std::vector<PendingPaymentPtr> payments;
    // The lists are returned by value, so moving from them leaves the providers' own payments
    // untouched.
    for (const Provider& provider : all)
        std::ranges::move(provider->PendingPayments(), std::back_inserter(payments));
    return payments;
}

bool PaymentWithAlternativesProvider::IsOwnsPayment(const PendingPayment& payment) const {
    return std::ranges::any_of(all, [&](const Provider& provider) { return provider->IsOwnsPayment(payment); });
}

bool PaymentWithAlternativesProvider::IsPurchased(const std::string& productId) const {
    return std::ranges::any_of(all, [&](const Provider& provider) { return provider->IsPurchased(productId); });
}

PendingPaymentPtr PaymentWithAlternativesProvider::RecoverPayment(const PaymentDetails& details) const {
    for (const Provider& provider : all)
        if (PendingPaymentPtr payment = provider->RecoverPayment(details))
            return payment;
    return nullptr;
}

Async<> PaymentWithAlternativesProvider::InitializeAsync(std::vector<ProductDefinition> products) {
    co_await InitializeSafely(primary, products);
    if (Region() != StoreRegion::Ru)
        co_return;
    std::vector<Completion<>> endings;
    // All are started before the first is awaited, so they run side by side and the wait lasts as
    // long as the slowest.
    for (const Provider& alternative : ruAlternatives)
        StartRoutine(this, InitializeSafely(alternative, products, endings.emplace_back()));
    for (const Completion<>& ended : endings)
        co_await ended;
}

Async<ConfirmedPayment> PaymentWithAlternativesProvider::Confirm(PendingPaymentPtr pendingPayment) {
    if (!pendingPayment)
        throw std::invalid_argument("The argument 'pendingPayment' is missing");
    // The reference stays valid across the await because the coroutine holds its own pointer to
    // the payment.
    const PendingPayment& payment = *pendingPayment;
    for (const Provider& provider : all)
        if (provider->IsOwnsPayment(payment))
            co_return co_await provider->Confirm(pendingPayment);
    throw PaymentConfirmationFailedException(payment.productId,
                                             "No provider owns payment of type " + ShortTypeName(typeid(payment)));
}

} // namespace Vandrel::Payments::Providers
