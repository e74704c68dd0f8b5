#pragma once

#include <cstdint>
#include <exception>
#include <optional>
#include <stdexcept>
#include <string>

namespace Vandrel::Backend {

/// Any failure of a call to the backend. Its texts hold no secrets, so it may be logged.
class BackendException : public std::runtime_error {
public:
    explicit BackendException(std::string error, std::optional<std::int64_t> statusCode = {},
                              std::exception_ptr innerException = {});

    /// The message, and beside it the failed transfer's own, which says more when no answer came.
    std::string ForLog() const;

    std::string error;
    /// The HTTP status if a transfer failed, and 0 if that had no answer.
    std::optional<std::int64_t> statusCode;
    std::exception_ptr innerException;
};

namespace BackendApi {

/// One failed transfer; callers find it inside a BackendException.
class WebRequestException : public std::runtime_error {
public:
    /// The `error` of a JSON object, the content of a quoted text, or else the whole body.
    static std::string ExtractReason(std::string_view body);

    WebRequestException(std::int64_t responseCode, std::string error, std::string reason);

    std::int64_t responseCode;
    std::string error;
    std::string reason;
};

inline bool IsUnauthorizedError(std::int64_t statusCode) {
    return statusCode == 401;
}
inline bool IsClientError(std::int64_t statusCode) {
    return statusCode >= 400 && statusCode < 500;
}
bool IsTimeout(const WebRequestException& exception);

} // namespace BackendApi

} // namespace Vandrel::Backend
