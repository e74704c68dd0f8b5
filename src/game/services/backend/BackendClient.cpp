/*
 * Sends the backend's requests with retries and keeps the guest session they run on. Send builds a
 * fresh request for each try, so a renewed token or a changed region takes effect at once.
 * LoginGuest and RefreshAuthToken go out through BackendApi::Auth and so come back to Send, with
 * renewal on a 401 turned off. The refresh token and the device id live in the secret store, while
 * authToken is held in memory and has to be renewed after a restart.
 */
#include "game/services/backend/BackendClient.h"

#include "engine/base/Strings.h"
#include "engine/platform/Application.h"
#include "engine/platform/Preferences.h"
#include "game/core/saves/SavedVar.h"
#include "game/services/ServiceSettings.h"
#include "game/services/backend/BackendApi.h"
#include "game/services/backend/BackendTransport.h"

namespace Vandrel::Backend {

namespace {

/// The wait after each failed try, and so also the number of retries.
constexpr std::array RetryDelaysMs{0, 250};

constexpr const char* refreshTokenKey = "bs_rt";
constexpr const char* deviceIdKey = "bs_id";
constexpr const char* userIdKey = "bs_ud";

/// An account on this machine is not worth a prompt for the keyring's password.
std::shared_ptr<IKeyring> KeyringFor(const BackendUrl& url) {
    return ServiceSettings::Get().useLocalBackend || Http::IsLoopback(url.url) ? nullptr : IKeyring::OfSystem();
}

/// Error pages like to quote the request, and the reason ends up in the log.
std::string FitForLog(std::string reason, const std::vector<std::string>& secrets) {
    constexpr std::size_t longestReason = 500;
    constexpr const char* hidden = "[hidden]";
    // It may also hold tokens that we have never seen.
    if (reason.find("\"authToken\"") != std::string::npos || reason.find("\"refreshToken\"") != std::string::npos)
        return hidden;
    // Hidden before the cut below, as a secret cut in half would no longer match. Empty ones are
    // skipped, such as the token before sign-in.
    for (const std::string& secret : secrets)
        if (!secret.empty())
            reason = Strings::Replace(reason, secret, hidden);
    return reason.substr(0, longestReason);
}

/// Nothing reads the id back. A refreshed session is the same account, so a saved id that is not its own was damaged.
void SaveUserId(const std::string& userId, bool isSameAccount) {
    const std::string held = Preferences::GetString(userIdKey);
    if (userId == held)
        return;
    if (isSameAccount && !held.empty())
        SavedVar::WarnDamaged(userIdKey, held, userId);
    Preferences::SetString(userIdKey, userId);
    Preferences::Flush();
}

} // namespace

BackendClient::BackendClient(std::string gameId, const BackendUrl& url)
    : gameId(std::move(gameId)), regionResolver(url), secrets({refreshTokenKey, deviceIdKey}, KeyringFor(url)) {}

void BackendClient::ThrowNotInitialized() {
    throw std::logic_error("BackendApi request cannot be created before initialization");
}

HttpRequest BackendClient::CreateRequest(const Call& call) const {
    // This is a logic_error, which DoRefreshAuthToken does not catch, so a closed client is not
    // mistaken for a refused session.
    if (isClosed)
        ThrowNotInitialized();
    HttpRequest request{.method = call.method,
                        .url = regionResolver.GetBaseUrl() + call.endpoint,
                        .body = call.json,
                        .timeoutSeconds = BackendTransport::timeoutSeconds};
    if (call.json)
        request.headers.Set("Content-Type", "application/json");
    if (!authToken.empty())
        request.headers.Set("Authorization", "Bearer " + authToken);
    ApplyProxyHeaders(request);
    return request;
}

void BackendClient::ApplyProxyHeaders(HttpRequest& request) const {
    if (!regionResolver.IsProxy())
        return;
    request.headers.Set("X-VD-Upstream", regionResolver.GetUpstreamHostname());
    request.headers.Set("X-VD-Auth", ServiceSettings::Get().proxyAuth);
}

std::vector<std::string> BackendClient::Secrets() const {
    return {authToken, secrets.Get(refreshTokenKey), secrets.Get(deviceIdKey), ServiceSettings::Get().proxyAuth};
}

Async<HttpResponse> BackendClient::Send(Call call) {
    bool mayReauth = call.reAuthOnUnauthorized;
    // With server errors throughout, try 0 waits 0 ms, try 1 waits 250 ms and try 2 throws. A
    // renewal uses up a turn without a wait, yet a 401 on the third try still gets a fourth
    // request.
    for (std::size_t i = 0;; ++i) {
        // Taken now, since the session may change before the answer comes.
        const std::vector<std::string> sentSecrets = Secrets();
        HttpResponse response = co_await BackendTransport::Send(CreateRequest(call));
        if (response.IsSuccess())
            co_return response;

        const BackendApi::WebRequestException transfer(
            response.code, response.error,
            FitForLog(BackendApi::WebRequestException::ExtractReason(response.text), sentSecrets));
        // The answer's reason alone, none for a transfer without one; the transfer's own text goes beside it in logs.
        const BackendException failure(transfer.reason, response.code, std::make_exception_ptr(transfer));
        // The exchange runs only on a 401 and clears the flag, so a second 401 falls through to
        // the client errors and throws.
        if (BackendApi::IsUnauthorizedError(response.code) && std::exchange(mayReauth, false)) {
            if (!co_await RefreshAuthToken())
                throw failure;
            continue;
        }
        if (BackendApi::IsClientError(response.code) || i >= RetryDelaysMs.size())
            throw failure;
        // The region is looked up anew after a timeout, and the next try already goes to the base
        // URL that results.
        if (BackendApi::IsTimeout(transfer))
            co_await CheckRegion();
        co_await WaitSeconds(RetryDelaysMs[i] / 1000.0, TimeKind::Real);
    }
}

Async<> BackendClient::CheckRegion() {
    const auto geoInfo = co_await geo.Get();
    if (geoInfo && regionResolver.SetFromGeo(*geoInfo))
        Log::Info("[BackendApi] RegionByGeo changed: {}", regionResolver.RegionByGeo());
}

bool BackendClient::HasRefreshToken() const {
    return !secrets.Get(refreshTokenKey).empty();
}

std::string BackendClient::GuestDeviceId() {
    // A blank stored id counts as none. The new one is reused until it is stored, so repeated
    // login tries name one device.
    if (std::string stored = secrets.Get(deviceIdKey); !Strings::Trim(stored).empty())
        return stored;
    if (newDeviceId.empty())
        newDeviceId = Application::NewGuid();
    return newDeviceId;
}

void BackendClient::SetAuthCredentials(const BackendApi::AuthCredentials& credentials) {
    authToken = credentials.authToken;
    SecretStore::Values values{{refreshTokenKey, credentials.refreshToken}};
    // Token and device id go into one Set, and the exchange empties the copy in memory, so later
    // reads come from the store. Without a new id the stored one stays, so clearing the session
    // does not lose the device.
    if (!newDeviceId.empty())
        values[deviceIdKey] = std::exchange(newDeviceId, {});
    secrets.Set(values);
    SaveUserId(credentials.userId, false);
}

Async<> BackendClient::LoginGuest(bool createProfile) {
    co_await secrets.Opened();
    if (HasRefreshToken())
        throw BackendException("Already logged in");
    const auto answer = co_await BackendApi::Auth::LoginGuest({GuestDeviceId(), gameId, createProfile});
    // Nothing is saved in this case, and a new device id stays in memory for the next try.
    if (answer.credentials.authToken.empty())
        throw BackendException("The answer holds no credentials");
    SetAuthCredentials(answer.credentials);
}

Async<bool> BackendClient::RefreshAuthToken() {
    co_await secrets.Opened();
    if (!HasRefreshToken())
        co_return false;
    // A routine of its own, so that it ends for the others even if its first caller is gone.
    const Completion<bool> outcome = refreshInFlight.value_or(Completion<bool>());
    // The slot is filled before the routine starts, so callers that come during it join it. After
    // the wait no member is touched, so the client may be gone by then.
    if (!refreshInFlight)
        StartRoutine(Lifetime::OfRun(), RunRefresh(shared_from_this(), refreshInFlight.emplace(outcome)));
    co_return co_await outcome;
}

Async<> BackendClient::RunRefresh(std::shared_ptr<BackendClient> client, Completion<bool> outcome) {
    try {
        const bool isRefreshed = co_await client->DoRefreshAuthToken();
        // Cleared before the waiters resume, so one that asks again starts a new request rather
        // than joining the finished one.
        client->refreshInFlight.reset();
        outcome.Succeed(isRefreshed);
    } catch (...) {
        client->refreshInFlight.reset();
        outcome.Fail(std::current_exception());
    }
}

Async<bool> BackendClient::DoRefreshAuthToken() {
    try {
        const auto answer = co_await BackendApi::Auth::Refresh({secrets.Get(refreshTokenKey), gameId});
        if (answer.authToken.empty())
            co_return false;
        // A renewal replaces authToken alone; the saved refresh token stays in use.
        authToken = answer.authToken;
        SaveUserId(answer.userId, true);
        co_return true;
    } catch (const BackendException& failure) {
        // A 401 clears the session. A 503, or no status at all, which counts as 0, leaves it for a
        // later try.
        if (BackendApi::IsClientError(failure.statusCode.value_or(0)))
            SetAuthCredentials({});
        co_return false;
    }
}

} // namespace Vandrel::Backend
