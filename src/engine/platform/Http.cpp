/*
 * Sends HTTP requests through libcurl, which is loaded at run time, and takes addresses apart with
 * the same library. Send checks the headers, takes an idle session or makes one, and has a worker
 * thread run Transfer, where Configure sets the options and Run drives the transfer to its end.
 * The outcome becomes an HttpResponse, and the session returns to the idle list so that later
 * requests can reuse its connections.
 */
#include "engine/platform/Http.h"

#include "engine/base/Frame.h"
#include "engine/base/Global.h"
#include "engine/base/Log.h"
#include "engine/base/ScopeExit.h"
#include "engine/platform/SharedLibrary.h"
#include "engine/platform/WorkerThread.h"

#include <arpa/inet.h>
#include <curl/curl.h>

#include <mutex>
#include <thread>

namespace {

/// The transfer library, loaded beside the start: linked to the game, it and the libraries it needs would add about
/// 12 ms to the start's own thread.
struct Curl {
    /// Null if the library cannot be loaded, which is told once in the log.
    static const Curl* Get() noexcept {
        // A local static is set up once, and other threads that come meanwhile wait for it. A
        // failure is kept as null, so loading is not tried again.
        static const Curl* const loaded = []() -> const Curl* {
            try {
                return &LoadOnce<Curl>();
            } catch (const std::runtime_error& error) {
                Log::Warning("{}", error.what());
                return nullptr;
            }
        }();
        return loaded;
    }

    SharedLibrary library{"libcurl.so.4", "the transfer library"};
    LIBRARY_FUNCTION(curl_, global_init);
    LIBRARY_FUNCTION(curl_, multi_init);
    LIBRARY_FUNCTION(curl_, multi_cleanup);
    LIBRARY_FUNCTION(curl_, multi_add_handle);
    LIBRARY_FUNCTION(curl_, multi_remove_handle);
    LIBRARY_FUNCTION(curl_, multi_wakeup);
    LIBRARY_FUNCTION(curl_, multi_perform);
    LIBRARY_FUNCTION(curl_, multi_poll);
    LIBRARY_FUNCTION(curl_, multi_info_read);
    LIBRARY_FUNCTION(curl_, easy_init);
    LIBRARY_FUNCTION(curl_, easy_cleanup);
    LIBRARY_FUNCTION(curl_, easy_setopt);
    LIBRARY_FUNCTION(curl_, easy_getinfo);
    LIBRARY_FUNCTION(curl_, easy_strerror);
    LIBRARY_FUNCTION(curl_, slist_append);
    LIBRARY_FUNCTION(curl_, slist_free_all);
    LIBRARY_FUNCTION(curl_, url);
    LIBRARY_FUNCTION(curl_, url_cleanup);
    LIBRARY_FUNCTION(curl_, url_set);
    LIBRARY_FUNCTION(curl_, url_get);
    LIBRARY_FUNCTION(curl_, free);
};

/// Keeps its connections open between transfers, of which it runs one at a time.
using Session = std::shared_ptr<CURLM>;
Global<std::vector<Session>> idleSessions;

// A session is off the list while in use, so no two transfers share it. The library must have been
// loaded, as Send makes sure; multi_cleanup runs when the last owner lets go.
Session TakeSession() {
    if (idleSessions->empty())
        return {Curl::Get()->multi_init(), Curl::Get()->multi_cleanup};
    const Session session = idleSessions->back();
    idleSessions->pop_back();
    return session;
}

// While the library loads, making a thread waits for it. Begun at the start, it held up the threads of the first scene,
// so it begins with the first frame, before any transfer.
void LoadBesideTheStart() {
    static std::once_flag once;
    // The system runs again each frame, hence the flag. Nobody joins the thread: a caller that
    // needs the library early waits inside Get.
    std::call_once(once, [] { std::thread([] { Curl::Get(); }).detach(); });
}
REGISTER_SYSTEM(Phase::Input, LoadBesideTheStart);

std::string PartOf(const std::string& url, CURLUPart part) {
    const Curl* loaded = Curl::Get();
    if (!loaded)
        return "";
    const Curl& curl = *loaded;
    const std::unique_ptr<CURLU, void (*)(CURLU*)> parsed(curl.url(), curl.url_cleanup);
    char* text = nullptr;
    // Holds `text` by reference, so it frees what url_get puts there later, and nothing if the
    // parsing fails.
    const ScopeExit release([&] { curl.free(text); });
    // Without flags the parser wants a scheme, so "localhost/x" is refused and gives an empty
    // part.
    const bool isFound = curl.url_set(parsed.get(), CURLUPART_URL, url.c_str(), 0) == CURLUE_OK
                         && curl.url_get(parsed.get(), part, &text, 0) == CURLUE_OK;
    return isFound ? text : "";
}

// Returning less than `count` makes the library end the transfer with CURLE_WRITE_ERROR. With
// 262,000 bytes held, 200 more would make 262,200, over the limit of 262,144, so the piece is
// refused whole.
std::size_t Collect(char* bytes, std::size_t, std::size_t count, void* target) {
    std::string& text = *static_cast<std::string*>(target);
    if (text.size() + count > Http::longestAnswer)
        return 0;
    text.append(bytes, count);
    return count;
}

// The caller must free the list, and only after the transfer that uses it.
curl_slist* HeaderList(const HttpRequest& request) {
    // A name without a value keeps the library from adding that header by itself.
    const auto append = Curl::Get()->slist_append;
    curl_slist* list = append(nullptr, "Expect:");
    // For a POST the library would otherwise claim that the body is a web form.
    if (!request.headers.Contains("Content-Type"))
        list = append(list, "Content-Type:");
    for (const auto& [name, value] : request.headers)
        list = append(list, (name + ": " + value).c_str());
    return list;
}

void Configure(CURL* transfer, const HttpRequest& request) {
    const Curl& curl = *Curl::Get();
    curl.easy_setopt(transfer, CURLOPT_URL, request.url.c_str());
    // The limit covers the whole transfer: 30 seconds become 30000. The library takes 0 as no
    // limit, and anything under a millisecond is cut to that.
    curl.easy_setopt(transfer, CURLOPT_TIMEOUT_MS, static_cast<long>(request.timeoutSeconds * 1000));
    // Transfers run on worker threads, where the library must not use signals for its timeouts.
    curl.easy_setopt(transfer, CURLOPT_NOSIGNAL, 1L);
    // Or a name lookup that hangs would outlast the timeout.
    curl.easy_setopt(transfer, CURLOPT_QUICK_EXIT, 1L);
    const bool isLoopback = Http::IsLoopback(request.url);
    curl.easy_setopt(transfer, CURLOPT_PROTOCOLS_STR, isLoopback ? "http,https" : "https");
    if (isLoopback)
        curl.easy_setopt(transfer, CURLOPT_PROXY, "");
    // Any other method goes out as a GET, without the body.
    if (request.method == "POST") {
        // The size is given, so a body may hold zero bytes. The library keeps only a pointer to
        // the body, so `request` must outlive the transfer.
        curl.easy_setopt(transfer, CURLOPT_POSTFIELDSIZE, static_cast<long>(request.body ? request.body->size() : 0));
        curl.easy_setopt(transfer, CURLOPT_POSTFIELDS, request.body ? request.body->c_str() : "");
    }
}

CURLcode Run(CURLM* session, CURL* transfer, const std::stop_token& stop) {
    constexpr int longestSleepMs = 1000;
    const Curl& curl = *Curl::Get();
    curl.multi_add_handle(session, transfer);
    // Runs on every way out, so the session is free for its next transfer before the handle is
    // cleaned up.
    const ScopeExit remove([&] { curl.multi_remove_handle(session, transfer); });
    // Cuts the poll short, or a stop could go unnoticed for up to a second. It is declared after
    // `remove` and so is gone before the handle is taken out.
    const std::stop_callback wake(stop, [&curl, session] { curl.multi_wakeup(session); });
    int count = 0;
    // multi_perform sets `count` to the transfers still running, so 0 means that this one has
    // ended, well or badly.
    while (!stop.stop_requested() && curl.multi_perform(session, &count) == CURLM_OK && count > 0)
        curl.multi_poll(session, nullptr, 0, longestSleepMs, nullptr);
    const CURLMsg* end = curl.multi_info_read(session, &count);
    // No message means that the loop was left early, by a stop or a failing session.
    return end ? end->data.result : CURLE_ABORTED_BY_CALLBACK;
}

HttpResponse Transfer(CURLM* session, const HttpRequest& request, const std::stop_token& stop) {
    const Curl& curl = *Curl::Get();
    // Declared before the transfer and so freed after it, since the handle points to the list
    // without copying it.
    const std::unique_ptr<curl_slist, void (*)(curl_slist*)> headers(HeaderList(request), curl.slist_free_all);
    const std::unique_ptr<CURL, void (*)(CURL*)> transfer(curl.easy_init(), curl.easy_cleanup);
    std::string text;
    Configure(transfer.get(), request);
    curl.easy_setopt(transfer.get(), CURLOPT_HTTPHEADER, headers.get());
    curl.easy_setopt(transfer.get(), CURLOPT_WRITEFUNCTION, Collect);
    curl.easy_setopt(transfer.get(), CURLOPT_WRITEDATA, &text);

    const CURLcode outcome = Run(session, transfer.get(), stop);
    long code = 0;
    curl.easy_getinfo(transfer.get(), CURLINFO_RESPONSE_CODE, &code);
    // Only a transfer that ran to its end is judged by its status. A timeout and the default case
    // keep the result at ConnectionError, though `code` may be set if a status had already come.
    switch (outcome) {
    case CURLE_OK: return HttpResponse::Answer(code, std::move(text));
    case CURLE_OPERATION_TIMEDOUT: return {.code = code, .error = HttpResponse::timeoutError};
    case CURLE_WRITE_ERROR: return {HttpResponse::Result::DataProcessingError, code, "The answer is too long", {}};
    default: return {.code = code, .error = curl.easy_strerror(outcome)};
    }
}

} // namespace

// A 302, for one, becomes a ProtocolError reading "HTTP 302", with the text kept for the caller.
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
            // The answer is known already, but waiting keeps the rule that Send ends on a later
            // frame.
            co_await NextFrame();
            co_return HttpResponse::NoAnswer("The header " + name + " holds a line break");
        }

    const Curl* curl = Curl::Get();
    if (!curl) {
        co_await NextFrame();
        co_return HttpResponse::NoAnswer("The transfer library is missing");
    }
    // Being static, it runs once, before the first session is made.
    [[maybe_unused]] static const CURLcode startedOnce = curl->global_init(CURL_GLOBAL_DEFAULT);
    const Session session = TakeSession();
    // The work holds its own copies of the session pointer and the request, so it does not lean on
    // this coroutine's locals.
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

// The prefix alone would not do: "127.example.org" has it too, but inet_pton refuses it as no IPv4
// address. The parser leaves the brackets on an IPv6 host. Without the library the host is empty,
// and so nothing counts as loopback.
bool Http::IsLoopback(const std::string& url) {
    const std::string host = HostOf(url);
    in_addr address{};
    return host == "localhost" || host == "[::1]"
           || (host.starts_with("127.") && inet_pton(AF_INET, host.c_str(), &address) == 1);
}
