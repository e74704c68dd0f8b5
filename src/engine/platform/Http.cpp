#include "engine/platform/Http.h"

#include "engine/base/Global.h"
#include "engine/base/ScopeExit.h"
#include "engine/platform/WorkerThread.h"

#include <arpa/inet.h>
#include <curl/curl.h>

namespace {

/// Keeps its connections open between transfers, of which it runs one at a time.
using Session = std::shared_ptr<CURLM>;
Global<std::vector<Session>> idleSessions;

Session TakeSession() {
    if (idleSessions->empty())
        return {curl_multi_init(), curl_multi_cleanup};
    const Session session = idleSessions->back();
    idleSessions->pop_back();
    return session;
}

std::string PartOf(const std::string& url, CURLUPart part) {
    const std::unique_ptr<CURLU, void (*)(CURLU*)> parsed(curl_url(), curl_url_cleanup);
    char* text = nullptr;
    const ScopeExit release([&] { curl_free(text); });
    const bool isFound = curl_url_set(parsed.get(), CURLUPART_URL, url.c_str(), 0) == CURLUE_OK
                         && curl_url_get(parsed.get(), part, &text, 0) == CURLUE_OK;
    return isFound ? text : "";
}

std::size_t Collect(char* bytes, std::size_t, std::size_t count, void* target) {
    std::string& text = *static_cast<std::string*>(target);
    if (text.size() + count > Http::longestAnswer)
        return 0;
    text.append(bytes, count);
    return count;
}

curl_slist* HeaderList(const HttpRequest& request) {
    // A name without a value keeps the library from adding that header by itself.
    curl_slist* list = curl_slist_append(nullptr, "Expect:");
    if (!request.headers.Contains("Content-Type"))
        list = curl_slist_append(list, "Content-Type:");
    for (const auto& [name, value] : request.headers)
        list = curl_slist_append(list, (name + ": " + value).c_str());
    return list;
}

void Configure(CURL* transfer, const HttpRequest& request) {
    curl_easy_setopt(transfer, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(transfer, CURLOPT_TIMEOUT_MS, static_cast<long>(request.timeoutSeconds * 1000));
    curl_easy_setopt(transfer, CURLOPT_NOSIGNAL, 1L);
    // Or a name lookup that hangs would outlast the timeout.
    curl_easy_setopt(transfer, CURLOPT_QUICK_EXIT, 1L);
    const bool isLoopback = Http::IsLoopback(request.url);
    curl_easy_setopt(transfer, CURLOPT_PROTOCOLS_STR, isLoopback ? "http,https" : "https");
    if (isLoopback)
        curl_easy_setopt(transfer, CURLOPT_PROXY, "");
    if (request.method == "POST") {
        curl_easy_setopt(transfer, CURLOPT_POSTFIELDSIZE, static_cast<long>(request.body ? request.body->size() : 0));
        curl_easy_setopt(transfer, CURLOPT_POSTFIELDS, request.body ? request.body->c_str() : "");
    }
}

CURLcode Run(CURLM* session, CURL* transfer, const std::stop_token& stop) {
    constexpr int longestSleepMs = 1000;
    curl_multi_add_handle(session, transfer);
    const ScopeExit remove([&] { curl_multi_remove_handle(session, transfer); });
    const std::stop_callback wake(stop, [session] { curl_multi_wakeup(session); });
    int count = 0;
    while (!stop.stop_requested() && curl_multi_perform(session, &count) == CURLM_OK && count > 0)
        curl_multi_poll(session, nullptr, 0, longestSleepMs, nullptr);
    const CURLMsg* end = curl_multi_info_read(session, &count);
    return end ? end->data.result : CURLE_ABORTED_BY_CALLBACK;
}

HttpResponse Transfer(CURLM* session, const HttpRequest& request, const std::stop_token& stop) {
    const std::unique_ptr<curl_slist, void (*)(curl_slist*)> headers(HeaderList(request), curl_slist_free_all);
    const std::unique_ptr<CURL, void (*)(CURL*)> transfer(curl_easy_init(), curl_easy_cleanup);
    std::string text;
    Configure(transfer.get(), request);
    curl_easy_setopt(transfer.get(), CURLOPT_HTTPHEADER, headers.get());
    curl_easy_setopt(transfer.get(), CURLOPT_WRITEFUNCTION, Collect);
    curl_easy_setopt(transfer.get(), CURLOPT_WRITEDATA, &text);

    const CURLcode outcome = Run(session, transfer.get(), stop);
    long code = 0;
    curl_easy_getinfo(transfer.get(), CURLINFO_RESPONSE_CODE, &code);
    switch (outcome) {
    case CURLE_OK: return HttpResponse::Answer(code, std::move(text));
    case CURLE_OPERATION_TIMEDOUT: return {.code = code, .error = HttpResponse::timeoutError};
    case CURLE_WRITE_ERROR: return {HttpResponse::Result::DataProcessingError, code, "The answer is too long", {}};
    default: return {.code = code, .error = curl_easy_strerror(outcome)};
    }
}

} // namespace

HttpResponse HttpResponse::Answer(std::int64_t code, std::string text) {
    if (code >= 200 && code < 300)
        return {Result::Success, code, {}, std::move(text)};
    return {Result::ProtocolError, code, fmt::format("HTTP {}", code), std::move(text)};
}

HttpResponse HttpResponse::NoAnswer(std::string error) {
    return {.error = std::move(error)};
}

Async<HttpResponse> Http::Send(HttpRequest request) {
    // Tokens come from servers, and a line break in one would let it write the rest of the request.
    for (const auto& [name, value] : request.headers)
        if (value.find_first_of("\r\n") != std::string::npos) {
            co_await NextFrame();
            co_return HttpResponse::NoAnswer("The header " + name + " holds a line break");
        }

    [[maybe_unused]] static const CURLcode startedOnce = curl_global_init(CURL_GLOBAL_DEFAULT);
    const Session session = TakeSession();
    HttpResponse response = co_await OnWorkerThread<HttpResponse>(
        [session, request](const std::stop_token& stop) { return Transfer(session.get(), request, stop); });
    idleSessions->push_back(session);
    co_return response;
}

std::string Http::HostOf(const std::string& url) {
    return PartOf(url, CURLUPART_HOST);
}

std::string Http::PathOf(const std::string& url) {
    return PartOf(url, CURLUPART_PATH);
}

bool Http::IsLoopback(const std::string& url) {
    const std::string host = HostOf(url);
    in_addr address{};
    return host == "localhost" || host == "[::1]"
           || (host.starts_with("127.") && inet_pton(AF_INET, host.c_str(), &address) == 1);
}
