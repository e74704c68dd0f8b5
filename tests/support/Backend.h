#pragma once

#include "engine/platform/Http.h"

#include <memory>
#include <string>
#include <vector>

namespace Vandrel::Backend {
class LocalBackend;
}

/// Stands between the game and whichever backend it talks to: records the requests and spoils chosen ones.
/// Endpoints are named by path, like "/api/orders/create"; the geo service is "/".
class BackendProbe {
public:
    static constexpr int always = -1;

    /// Lasts until shut-down, so install another after each launch.
    static std::shared_ptr<BackendProbe> Install();

    /// The backend never sees the request, and the game gets this instead. Faults of one path take turns.
    void Answer(std::string path, int status, std::string body = {}, int times = 1);
    void TimeOut(std::string path, int times = 1);
    /// The backend carries the request out, but its answer is lost.
    void LoseAnswer(std::string path, int times = 1);
    /// The request waits, unseen by the backend, until Heal.
    void Hang(std::string path, int times = always);
    /// Ends every fault.
    void Heal();

    std::vector<std::string> Paths() const;
    int Count(const std::string& path) const;

    std::vector<HttpRequest> requests;

private:
    struct Fault {
        enum Kind { Replace, Lose, Wait };

        std::string path;
        int times = 0;
        Kind kind = Replace;
        HttpResponse response;
    };

    static Async<HttpResponse> Send(std::shared_ptr<BackendProbe> probe, HttpRequest request);

    std::vector<Fault> faults;
    Completion<> healed;
};

/// A real HTTP server on this machine, on threads of its own.
class LoopbackServer {
public:
    explicit LoopbackServer(std::function<HttpResponse(const HttpRequest&)> handler);
    ~LoopbackServer();

    const std::string& Url() const { return url; }

private:
    struct Listener;

    std::unique_ptr<Listener> listener;
    std::string url;
};

/// The local backend behind a LoopbackServer; it outlasts relaunches. It writes its address into the data folder's
/// settings, which a run reads once: make it before the game boots, or relaunch.
class LoopbackBackend {
public:
    LoopbackBackend();

    const std::shared_ptr<Vandrel::Backend::LocalBackend> backend;
    const LoopbackServer server;
};
