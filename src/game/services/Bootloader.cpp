/*
 * Brings up guest sign-in, payments and the reward inbox from the component's first frame. Boot
 * builds the inbox and the payments service on one scope that lasts as long as the app, registers
 * both and attaches their listeners. Only then does it start the backend client, wait for a
 * session, hand over device ids and initialize payments. The helpers choose the store and time the
 * pickup of unfinished purchases.
 */
#include "engine/scene/Register.h"
#include "engine/scene/Scene.h"
#include "game/core/lifetime/Services.h"
#include "game/core/locations/LocationsHandler.h"
#include "game/services/ServiceSettings.h"
#include "game/services/backend/BackendApi.h"
#include "game/services/backend/BackendUserAttributes.h"
#include "game/services/inbox/RewardsInbox.h"
#include "game/services/local/DeviceIds.h"
#include "game/services/payments/BackendPaymentsService.h"
#include "game/services/payments/PaymentReporters.h"
#include "game/services/payments/local/LocalStoreClients.h"
#include "game/services/payments/providers/BrivantIapPaymentsProvider.h"
#include "game/services/payments/providers/PaymentWithAlternativesProvider.h"
#include "game/services/payments/providers/RuStorePaymentsProvider.h"

using namespace Vandrel;
using namespace Vandrel::Backend;
using namespace Vandrel::Payments;

namespace {

constexpr const char* gameId = "gm_quintara";
constexpr std::string_view ruStoreInstaller = "ru.vk.store";
/// Time for the first location's shop to start listening.
constexpr float continuationDelay = 2;

// A game installed from RuStore sells through that store alone. With other installer names
// BrivantIap comes first and RuStore is its one alternative.
std::shared_ptr<IPaymentsProvider> ChooseProvider(const Disposer& scope) {
    constexpr bool useIsoCurrencyPrice = true;
    // The spelled-out return type makes std::vector{makeRuStore()} a vector of interface pointers,
    // not of the concrete provider.
    const auto makeRuStore = [&]() -> std::shared_ptr<IPaymentsProvider> {
        return std::make_shared<RuStore::RuStorePaymentsProvider>(scope, MakeLocalRuStorePayClient(),
                                                                  useIsoCurrencyPrice);
    };
    if (ServiceSettings::Get().installerName == ruStoreInstaller)
        return makeRuStore();
    const auto primary = std::make_shared<BrivantIap::BrivantIapPaymentsProvider>(scope, MakeLocalStoreController(),
                                                                                  useIsoCurrencyPrice);
    return std::make_shared<Providers::PaymentWithAlternativesProvider>(scope, primary, std::vector{makeRuStore()});
}

void AttachReporters(IPaymentsService& payments, const Disposer& scope) {
    constexpr bool reportRevenueForSandboxPayments = false;
    WithReportToAppMetrica(payments, scope, reportRevenueForSandboxPayments);
    WithReportToFirebase(payments, scope, reportRevenueForSandboxPayments);
    WithReportToDebugLog(payments, scope);
}

/// The shop grants the goods of a purchase; granting its reward as well would double them.
void ClaimWithoutGranting(const std::shared_ptr<BackendRewardInboxService>& inbox, const Disposer& scope) {
    // The inbox holds this handler, so a shared pointer in it would keep the inbox alive through
    // itself.
    inbox->OnRewardQueued().SubscribeAsync(scope, [inbox = std::weak_ptr(inbox), scope](const auto& reward) {
        return RewardsInbox::SetRewardClaimedWithRetries(inbox.lock(), scope, reward);
    });
}

// Both parameters are copies, because the coroutine is still waiting after its caller has
// returned.
Async<> DelayedContinuePendingPurchases(Ref<IPaymentsService> payments, Disposer scope) {
    co_await WaitSeconds(continuationDelay, TimeKind::Real);
    PaymentsServiceExtensions::ContinueInterruptedPaymentsAutomatically(payments, scope);
}

void ContinuePurchasesAfterFirstSceneChange(Ref<IPaymentsService> payments, const Disposer& scope) {
    // A child scope, so that this one subscription can end without ending the scope it was given.
    const DisposerSource waitOnceForSceneLoad = scope.Child();
    Scenes::ActiveChanged().Subscribe(waitOnceForSceneLoad.GetDisposer(), [=] {
        // Gets the parent scope, as the child is disposed right after this, long before the two
        // seconds are over.
        AwaitableEx::Forget(DelayedContinuePendingPurchases(payments, scope));
        waitOnceForSceneLoad.Dispose();
    });
}

/// By the next frame the new location's shop has started.
Async<> OfferOnNextFrame(Ref<BasePaymentsService> payments) {
    co_await NextFrame();
    payments->OfferUngrantedPurchases();
}

// A saved session that is refused gets deleted, so the guest login can then go ahead. If the
// backend was only unreachable, the session is still saved, LoginGuest throws, and the retry in
// Boot starts over with a refresh.
Async<> SignIn() {
    if (!co_await BackendApi::RefreshIsLoggedIn())
        co_await BackendAuthGuest::LoginGuest(true);
}

/// Starts the online services of the run. The game loads beside it and never waits for it.
class Bootloader : public Component {
public:
    static void Describe(Fields<Bootloader>& fields);

private:
    void OnFirstFrame() override { AwaitableEx::Forget(Boot(locations)); }

    // Static and given the handler as a parameter, so the coroutine does not touch the component,
    // which may go away while it waits.
    static Async<> Boot(Ref<LocationsHandler> locations);

    Ref<LocationsHandler> locations;
};

REGISTER_COMPONENT(Bootloader) {
    fields.Required("locations", &Bootloader::locations);
}

Async<> Bootloader::Boot(Ref<LocationsHandler> locations) {
    const Disposer scope = Disposer::WhileAppRunning();
    const auto inbox = std::make_shared<BackendRewardInboxService>(scope);
    const auto payments = std::make_shared<BackendPaymentsService>(scope, ChooseProvider(scope), inbox);
    AttachReporters(*payments, scope);
    Services::Register<RewardsInbox::IRewardsInboxService>(scope, inbox);
    Services::Register<IPaymentsService>(scope, payments);

    ClaimWithoutGranting(inbox, scope);
    ContinuePurchasesAfterFirstSceneChange(payments.get(), scope);
    locations->LocationLoaded.Subscribe(
        scope, [service = Ref(payments.get())] { AwaitableEx::Forget(OfferOnNextFrame(service)); });

    // Init comes first: without a client both the region tracking and SignIn throw.
    BackendApi::Init(scope, gameId);
    // Payments are not initialized yet, so a region missing now is picked up at a later change.
    BackendApi::TrackRegionFromPayments(scope, payments);
    co_await AwaitableEx::Retry(scope, &SignIn);

    co_await NextFrame();
    BackendUserAttributes::AppMetricaDeviceId.SetDeviceId(DeviceIds::Get()->AppMetricaDeviceId());
    DeviceIds::Get()->RequestAdjustAdid(scope,
                                        [](std::string id) { BackendUserAttributes::AdjustAdid.SetDeviceId(id); });
    payments->Initialize();
    BackendUserAttributes::CollectDeviceIdentifiers();
}

} // namespace
