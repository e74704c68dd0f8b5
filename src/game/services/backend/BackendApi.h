#pragma once

#include "game/core/lifetime/EventStream.h"
#include "game/services/backend/BackendException.h"
#include "game/services/backend/BackendRecords.h"
#include "game/services/backend/BackendRegion.h"

/// The client of our backend; see docs/services.md. A call makes up to three tries, renews the session once if that is
/// refused, and fails with a BackendException. Before Init it throws a logic_error.
namespace Vandrel::Backend::BackendApi {

/// Lasts until `disposer` ends. The session and the regions stay saved after that.
void Init(Disposer disposer, std::string gameId, std::optional<BackendUrl> url = {});
bool IsInitialized();
std::string GameId();
/// Where the next request goes.
std::string BaseUrl();

/// Takes the store's region from `region`, now and at every `onChanged` until `disposer` ends.
void TrackStoreRegion(Disposer disposer, EventStream<>& onChanged,
                      std::function<std::optional<Payments::StoreRegion>()> region);
template <class PaymentsService>
void TrackRegionFromPayments(Disposer disposer, std::shared_ptr<PaymentsService> payments) {
    TrackStoreRegion(disposer, payments->OnChanged(), [service = std::weak_ptr(payments)] {
        const auto live = service.lock();
        return live ? live->Region() : std::nullopt;
    });
}

/// Whether a session is saved, not whether the backend still accepts it.
bool IsLoggedIn();
/// Renews the saved session; false if there is none or that failed. Only a refusal (4xx) deletes it.
Async<bool> RefreshIsLoggedIn();

namespace Auth {
Async<LoginGuestResponse> LoginGuest(LoginGuestRequest body);
Async<RefreshSessionResponse> Refresh(RefreshSessionRequest body);
} // namespace Auth

namespace Rewards {
Async<RewardGetAllUnclaimedResponse> GetAllUnclaimed();
Async<> SetClaimed(RewardSetClaimedRequest body);
} // namespace Rewards

namespace Products {
Async<ProductsGetResponse> Get();
} // namespace Products

namespace Order {
Async<CreateOrderResponse> Create(CreateOrderRequest body);
Async<> SetClientStatus(SetClientStatusRequest body);
} // namespace Order

namespace User {
Async<UserStatusResponse> GetStatus();
Async<> UpdateAttributes(UpdateAttributesRequest body);
} // namespace User

} // namespace Vandrel::Backend::BackendApi

/// The account of an installation, which the backend knows by a random device id.
namespace Vandrel::Backend::BackendAuthGuest {

/// Made on first use. It alone logs in, so it is a secret.
std::string GuestDeviceId();
/// Fails while a session is saved, so that a backend which is merely unreachable never costs the player that session.
Async<> LoginGuest(bool createProfile);

} // namespace Vandrel::Backend::BackendAuthGuest
