#pragma once

#include "engine/base/Async.h"
#include "engine/base/Enum.h"
#include "engine/base/OrderedMap.h"

#include <cstdint>
#include <optional>
#include <string>

/// What to ask of a server.
struct HttpRequest {
    std::string method = "GET";
    std::string url;
    OrderedMap<std::string, std::string> headers;
    std::optional<std::string> body;
    double timeoutSeconds = 30;
};

/// How a transfer ended.
struct HttpResponse {
    NESTED_ENUM(Result, Success, ConnectionError, ProtocolError, DataProcessingError);

    static constexpr const char* timeoutError = "Request timeout";

    /// A complete answer, which is a success only with a status in the 200s.
    static HttpResponse Answer(std::int64_t code, std::string text = {});
    static HttpResponse NoAnswer(std::string error = timeoutError);

    bool IsSuccess() const { return result == Result::Success; }

    Result result = Result::ConnectionError;
    /// 0 when no answer arrived.
    std::int64_t code = 0;
    std::string error;
    std::string text;
};

/// The HTTP client. It verifies certificates, follows no redirects, and speaks plain HTTP only to this machine.
namespace Http {

inline constexpr std::size_t longestAnswer = 256 * 1024;

/// Ends on a later frame. A failure is told by the response and never thrown.
Async<HttpResponse> Send(HttpRequest request);

/// Each is empty if `url` is no absolute address.
std::string HostOf(const std::string& url);
std::string PathOf(const std::string& url);
bool IsLoopback(const std::string& url);

} // namespace Http
