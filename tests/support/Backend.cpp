/*
 * Puts a recorder of requests and a queue of faults between the game and its backend, and serves a
 * backend over real HTTP on the loopback address. Install gives the transport a function that
 * leads each request to Send, which notes it, then forwards it or spoils it by the first fault
 * still due for its path. LoopbackServer translates between httplib's requests and the game's for
 * a handler, which LoopbackBackend fills with a LocalBackend.
 */
#include "support/Backend.h"

#include "engine/platform/PrivateFile.h"
#include "game/services/backend/BackendTransport.h"
#include "game/services/local/LocalBackend.h"

#include <httplib.h>

#include <thread>

using namespace Vandrel::Backend;

std::shared_ptr<BackendProbe> BackendProbe::Install() {
    const auto probe = std::make_shared<BackendProbe>();
    BackendTransport::Set([probe](HttpRequest request) { return Send(probe, std::move(request)); });
    return probe;
}

void BackendProbe::Answer(std::string path, int status, std::string body, int times) {
    faults.push_back({std::move(path), times, Fault::Replace, HttpResponse::Answer(status, std::move(body))});
}

void BackendProbe::TimeOut(std::string path, int times) {
    faults.push_back({std::move(path), times, Fault::Replace, HttpResponse::NoAnswer()});
}

void BackendProbe::LoseAnswer(std::string path, int times) {
    faults.push_back({std::move(path), times, Fault::Lose, HttpResponse::NoAnswer()});
}

void BackendProbe::Hang(std::string path, int times) {
    faults.push_back({std::move(path), times, Fault::Wait, {}});
}

void BackendProbe::Heal() {
    faults.clear();
    // A new completion is in place before the old one succeeds, so a later Hang waits for the next
    // Heal.
    std::exchange(healed, {}).Succeed();
}

std::vector<std::string> BackendProbe::Paths() const {
    std::vector<std::string> paths;
    for (const HttpRequest& request : requests)
        paths.push_back(Http::PathOf(request.url));
    return paths;
}

int BackendProbe::Count(const std::string& path) const {
    return static_cast<int>(std::ranges::count(Paths(), path));
}

// Holds the probe by a shared pointer of its own, as a hanging request may wait for many frames.
Async<HttpResponse> BackendProbe::Send(std::shared_ptr<BackendProbe> probe, HttpRequest request) {
    probe->requests.push_back(request);
    // The first fault of a path is used up before the next: after Answer(p, 500, {}, 2) and
    // TimeOut(p), two requests get 500, the third no answer, and the fourth goes through. `always`
    // is -1 and counts down away from 0, so it stays due until Heal.
    const auto due = std::ranges::find_if(
        probe->faults, [&](const Fault& fault) { return fault.times != 0 && fault.path == Http::PathOf(request.url); });
    if (due == probe->faults.end())
        co_return co_await BackendTransport::SendDirectly(request);

    --due->times;
    // A copy, because a test may add faults or Heal during the waits below, which would leave
    // `due` dangling.
    const Fault fault = *due;
    switch (fault.kind) {
    case Fault::Replace: co_await NextFrame(); break;
    case Fault::Lose: co_await BackendTransport::SendDirectly(request); break;
    case Fault::Wait: co_await probe->healed; co_return co_await BackendTransport::SendDirectly(request);
    }
    co_return fault.response;
}

struct LoopbackServer::Listener {
    httplib::Server server;
    std::thread thread;
};

LoopbackServer::LoopbackServer(std::function<HttpResponse(const HttpRequest&)> handler)
    : listener(std::make_unique<Listener>()) {
    httplib::Server& server = listener->server;
    url = fmt::format("http://127.0.0.1:{}", server.bind_to_any_port("127.0.0.1"));
    const auto serve = [handler, base = url](const httplib::Request& in, httplib::Response& out) {
        HttpRequest request{.method = in.method, .url = base + in.path, .body = in.body};
        for (const auto& [name, value] : in.headers)
            request.headers.Set(name, value);
        const HttpResponse response = handler(request);
        // For a redirect the handler gives the target as the response's text.
        if (response.code / 100 == 3)
            out.set_header("Location", response.text);
        out.status = static_cast<int>(response.code);
        out.set_content(response.text, "application/json");
    };
    server.Get(".*", serve).Post(".*", serve);
    // It would not stop until a connection that is kept open had timed out.
    server.set_keep_alive_max_count(1);
    listener->thread = std::thread([&server] { server.listen_after_bind(); });
    // Requests and the destructor's stop both need a server that is already listening.
    while (!server.is_running())
        std::this_thread::yield();
}

LoopbackServer::~LoopbackServer() {
    listener->server.stop();
    // The thread uses the listener's server, so it must end before the listener goes.
    listener->thread.join();
}

// The handler copies the `backend` member, which must therefore stay declared before `server`.
LoopbackBackend::LoopbackBackend()
    : backend(std::make_shared<LocalBackend>()),
      server([backend = backend](const HttpRequest& request) { return backend->Handle(request); }) {
    PrivateFile("services.yaml")
        .Write(fmt::format("useLocalBackend: false\nbackendUrl: {0}\nproxyUrl: {0}\ngeoUrl: {0}\n", server.Url()));
}
