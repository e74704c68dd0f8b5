/*
 * Offers the backend's endpoints as free functions over one shared client. Init puts the client in
 * place and takes it away when its scope ends. An endpoint function describes its request as a
 * Call, and Send passes that to the current client and parses the answer into a record. Sign-in
 * and session renewal are handed to the client, which comes back through Auth for the requests
 * themselves.
 */
#include "game/services/backend/BackendApi.h"

#include "engine/base/Global.h"
#include "game/services/backend/BackendClient.h"

namespace Vandrel::Backend {

namespace {

using Call = BackendClient::Call;

Global<std::shared_ptr<BackendClient>> current;

std::shared_ptr<BackendClient> Client() {
    if (!*current)
        BackendClient::ThrowNotInitialized();
    return *current;
}

/// Fields without a value are left out.
template <class Request>
Call Post(std::string endpoint, const Request& request, bool reAuthOnUnauthorized = true) {
    std::vector<Json::Member> members = ToJson(request).Members();
    // A body of {"a": 1, "b": null} goes out as {"a": 1}.
    std::erase_if(members, [](const Json::Member& member) { return member.second.IsNull(); });
    return {"POST", std::move(endpoint), Json::Object(std::move(members)).ToText(), reAuthOnUnauthorized};
}

template <class Answer = void>
Async<Answer> Send(Call call) {
    const auto client = Client();
    const HttpResponse response = co_await client->Send(std::move(call));
    if constexpr (!std::is_void_v<Answer>) {
        try {
            co_return FromJsonText<Answer>(response.text);
        } catch (const JsonError& error) {
            // The transfer succeeded, so the code is one like 200 and not a 4xx. The client's
            // retries are already over, and a renewal with an unreadable answer does not delete
            // the saved session.
            throw BackendException(fmt::format("Unreadable answer: {}", error.what()), response.code,
                                   std::current_exception());
        }
    }
}

} // namespace

namespace BackendApi {

void Init(Disposer disposer, std::string gameId, std::optional<BackendUrl> url) {
    if (gameId.empty())
        throw std::invalid_argument("The argument 'gameId' is missing");
    const auto client = std::make_shared<BackendClient>(std::move(gameId), url ? *url : BackendUrl::Prod());
    // Another Init may have replaced the client before this scope ends, hence the comparison on
    // release. Close comes regardless, as calls under way still hold the old client.
    disposer.Acquire([&] { *current = client; },
                     [client] {
                         client->Close();
                         if (*current == client)
                             current->reset();
                     });
    const BackendRegionResolver& resolver = client->RegionResolver();
    Log::Info("[BackendApi] Starting with cached regionByStore={} regionByGeo={} baseUrl={}", resolver.RegionByStore(),
              resolver.RegionByGeo(), resolver.GetBaseUrl());
}

bool IsInitialized() {
    return *current != nullptr;
}

std::string GameId() {
    // Empty before Init, where BaseUrl throws.
    return IsInitialized() ? Client()->GameId() : "";
}

std::string BaseUrl() {
    return Client()->RegionResolver().GetBaseUrl();
}

void TrackStoreRegion(Disposer disposer, EventStream<>& onChanged,
                      std::function<std::optional<Payments::StoreRegion>()> region) {
    if (!IsInitialized())
        throw std::logic_error("TrackRegionFromPayments must be called after Init");
    const auto refresh = [region = std::move(region)] {
        const auto value = region();
        // The stream may fire after the client's own scope has ended, so its presence is checked
        // again here. No value leaves the region as it was.
        if (value && IsInitialized() && Client()->RegionResolver().SetFromStoreRegion(*value))
            Log::Info("[BackendApi] RegionByStore changed: {}", *value);
    };
    onChanged.Subscribe(disposer, refresh);
    refresh();
}

bool IsLoggedIn() {
    return IsInitialized() && Client()->HasRefreshToken();
}

Async<bool> RefreshIsLoggedIn() {
    // Held here because the client's coroutine works on a bare this while it waits, and the scope
    // may end meanwhile.
    const auto client = Client();
    co_return co_await client->RefreshAuthToken();
}

Async<LoginGuestResponse> Auth::LoginGuest(LoginGuestRequest body) {
    return Send<LoginGuestResponse>(Post("/api/auth/login/guest", body, false));
}

Async<RefreshSessionResponse> Auth::Refresh(RefreshSessionRequest body) {
    // A renewal that answered its own 401 by renewing would wait for itself, since the client
    // shares the one in flight.
    return Send<RefreshSessionResponse>(Post("/api/auth/refresh", body, false));
}

Async<RewardGetAllUnclaimedResponse> Rewards::GetAllUnclaimed() {
    // Method and body keep their defaults: a POST without JSON.
    return Send<RewardGetAllUnclaimedResponse>({.endpoint = "/api/rewards/get-all-unclaimed"});
}

Async<> Rewards::SetClaimed(RewardSetClaimedRequest body) {
    return Send(Post("/api/rewards/set-claimed", body));
}

Async<ProductsGetResponse> Products::Get() {
    return Send<ProductsGetResponse>({.method = "GET", .endpoint = "/api/products/get"});
}

Async<CreateOrderResponse> Order::Create(CreateOrderRequest body) {
    return Send<CreateOrderResponse>(Post("/api/orders/create", body));
}

Async<> Order::SetClientStatus(SetClientStatusRequest body) {
    return Send(Post("/api/orders/set-client-status", body));
}

Async<UserStatusResponse> User::GetStatus() {
    return Send<UserStatusResponse>({.endpoint = "/api/user/status"});
}

Async<> User::UpdateAttributes(UpdateAttributesRequest body) {
    return Send(Post("/api/user/update-attributes", body));
}

} // namespace BackendApi

std::string BackendAuthGuest::GuestDeviceId() {
    return Client()->GuestDeviceId();
}

Async<> BackendAuthGuest::LoginGuest(bool createProfile) {
    const auto client = Client();
    co_await client->LoginGuest(createProfile);
}

} // namespace Vandrel::Backend
