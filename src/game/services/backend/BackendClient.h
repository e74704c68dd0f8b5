#pragma once

#include "engine/platform/Http.h"
#include "engine/platform/SecretStore.h"
#include "game/services/backend/BackendRecords.h"
#include "game/services/backend/BackendRegion.h"

namespace Vandrel::Backend {

/// The state behind BackendApi between Init and the end of its scope: the session, the region and the send loop.
/// Each call under way holds a share of it.
class BackendClient : public std::enable_shared_from_this<BackendClient> {
public:
    struct Call {
        std::string method = "POST";
        std::string endpoint;
        std::optional<std::string> json;
        bool reAuthOnUnauthorized = true;
    };

    BackendClient(std::string gameId, const BackendUrl& url);

    /// The successful answer, or a BackendException.
    Async<HttpResponse> Send(Call call);
    /// Calls under way make no further request.
    void Close() { isClosed = true; }

    const std::string& GameId() const { return gameId; }
    BackendRegionResolver& RegionResolver() { return regionResolver; }

    bool HasRefreshToken() const;
    /// A new one is kept in memory until an account signs in with it, and then stored with the account's token.
    std::string GuestDeviceId();
    Async<> LoginGuest(bool createProfile);
    /// Callers that overlap share one request.
    Async<bool> RefreshAuthToken();

    [[noreturn]] static void ThrowNotInitialized();

private:
    HttpRequest CreateRequest(const Call& call) const;
    void ApplyProxyHeaders(HttpRequest& request) const;
    Async<> CheckRegion();

    void SetAuthCredentials(const BackendApi::AuthCredentials& credentials);
    static Async<> RunRefresh(std::shared_ptr<BackendClient> client, Completion<bool> outcome);
    Async<bool> DoRefreshAuthToken();

    std::vector<std::string> Secrets() const;

    std::string gameId;
    BackendRegionResolver regionResolver;
    BackendGeo geo;
    SecretStore secrets;
    std::string authToken;
    /// Until it has an account there is nothing to lose with it, so it waits to share the token's write to disk.
    std::string newDeviceId;
    std::optional<Completion<bool>> refreshInFlight;
    bool isClosed = false;
};

} // namespace Vandrel::Backend
