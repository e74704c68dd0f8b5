#pragma once

#include "engine/platform/Http.h"

/// What carries requests to the backend, its proxy and the geo service.
namespace Vandrel::Backend::BackendTransport {

inline constexpr double timeoutSeconds = 2;

Async<HttpResponse> Send(HttpRequest request);

/// To the local backend or over the network, as the settings say. The answer comes on a later frame.
Async<HttpResponse> SendDirectly(HttpRequest request);
/// Makes Send call `transport` instead, until shut-down.
void Set(std::function<Async<HttpResponse>(HttpRequest)> transport);

} // namespace Vandrel::Backend::BackendTransport
