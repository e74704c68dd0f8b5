/*
 * Builds the exceptions of a backend call and turns them into text and verdicts. A
 * WebRequestException describes one failed transfer; a BackendException may carry it as its inner
 * exception, and ForLog opens that to put both messages on one line.
 */
#include "game/services/backend/BackendException.h"

#include "engine/base/Strings.h"
#include "engine/data/Json.h"
#include "engine/platform/Http.h"

namespace Vandrel::Backend {

// With status 404 and the error "Not found", what() reads "BackendException#404: Not found". The
// base is initialised before the members, so the text is formatted before `error` is moved from.
BackendException::BackendException(std::string error, std::optional<std::int64_t> statusCode,
                                   std::exception_ptr innerException)
    : runtime_error(fmt::format("BackendException{}: {}", statusCode ? fmt::format("#{}", *statusCode) : "", error)),
      error(std::move(error)),
      statusCode(statusCode),
      innerException(std::move(innerException)) {}

std::string BackendException::ForLog() const {
    if (!innerException)
        return what();
    try {
        // An exception_ptr gives no access to what it holds, so it is thrown again here just to be
        // caught by type.
        std::rethrow_exception(innerException);
    } catch (const std::exception& inner) {
        return fmt::format("{} ({})", what(), inner.what());
    } catch (...) {
        return what();
    }
}

BackendApi::WebRequestException::WebRequestException(std::int64_t responseCode, std::string error, std::string reason)
    : runtime_error(fmt::format("[BackendApi] Error {}: {}", error, reason)),
      responseCode(responseCode),
      error(std::move(error)),
      reason(std::move(reason)) {}

std::string BackendApi::WebRequestException::ExtractReason(std::string_view body) {
    const std::string_view text = Strings::Trim(body);
    // The size check keeps a lone quote mark from counting as both the opening and the closing
    // one.
    if (text.size() >= 2 && text.starts_with('"') && text.ends_with('"'))
        return Strings::Replace(text.substr(1, text.size() - 2), "\\\"", "\"");
    try {
        if (std::string error = Json::Parse(text)["error"].AsString(); !error.empty())
            return error;
    } catch (const JsonError&) {
        // Proxies and gateways answer in any form they like.
    }
    return std::string(text);
}

// Status 0 is enough by itself, whatever the error text says.
bool BackendApi::IsTimeout(const WebRequestException& exception) {
    return exception.responseCode == 0 || exception.error == HttpResponse::timeoutError;
}

} // namespace Vandrel::Backend
