/*
 * Routes each request to the function given to Set or, without one, to SendDirectly, which chooses
 * between the local backend and the network.
 */
#include "game/services/backend/BackendTransport.h"

#include "engine/base/Global.h"
#include "game/services/ServiceSettings.h"
#include "game/services/local/LocalBackend.h"

namespace Vandrel::Backend {

namespace {

Global<std::function<Async<HttpResponse>(HttpRequest)>> replacement;

} // namespace

Async<HttpResponse> BackendTransport::Send(HttpRequest request) {
    return *replacement ? (*replacement)(std::move(request)) : SendDirectly(std::move(request));
}

Async<HttpResponse> BackendTransport::SendDirectly(HttpRequest request) {
    if (!ServiceSettings::Get().useLocalBackend)
        co_return co_await Http::Send(std::move(request));
    // The local backend answers within the call, so the frame is waited for first.
    co_await NextFrame();
    co_return LocalBackend::Instance()->Handle(request);
}

void BackendTransport::Set(std::function<Async<HttpResponse>(HttpRequest)> transport) {
    *replacement = std::move(transport);
}

} // namespace Vandrel::Backend
