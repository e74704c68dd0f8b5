/*
 * Sends requests to a server on this machine and checks what arrives there, which answers count as
 * failures, which addresses are refused, and that a silent server blocks neither frames nor
 * quitting. Each test gives the server a handler that decides the answer, then waits for the
 * response.
 */
#include "engine/base/ScopeExit.h"
#include "support/Await.h"
#include "support/Backend.h"
#include "support/EngineTest.h"

#include <future>

using testing::HasSubstr;

namespace {

using HttpTest = EngineTest;

TEST_F(HttpTest, SendsWhatItIsGivenAndNoMore) {
    const LoopbackServer server([](const HttpRequest& request) {
        const std::string* type = request.headers.Find("Content-Type");
        return HttpResponse::Answer(200, fmt::format("{} {} {}", request.method, type ? *type : "-", *request.body));
    });
    EXPECT_EQ(Await(Http::Send({.url = server.Url()})).text, "GET - ");
    EXPECT_EQ(Await(Http::Send({.method = "POST", .url = server.Url()})).text, "POST - ");
    EXPECT_EQ(Await(Http::Send({"POST", server.Url(), {{"Content-Type", "text/x"}}, "é"})).text, "POST text/x é");
    // A line break inside a header value would begin another header, so the request fails and has
    // no HTTP code.
    EXPECT_EQ(Await(Http::Send({.url = server.Url(), .headers = {{"A", "b\r\nContent-Type: c"}}})).code, 0);
}

TEST_F(HttpTest, FailsOnErrorsRedirectsAndFloods) {
    const LoopbackServer server([](const HttpRequest& request) {
        if (request.url.ends_with("/moved"))
            return HttpResponse::Answer(302, "/");
        if (request.url.ends_with("/broken"))
            return HttpResponse::Answer(500, "Sorry");
        // The comparison adds one byte for "/flood" alone, so an answer of exactly the longest
        // length succeeds and one byte more fails.
        return HttpResponse::Answer(200, std::string(Http::longestAnswer + request.url.ends_with("/flood"), 'x'));
    });
    const auto get = [&](const char* path) { return Await(Http::Send({.url = server.Url() + path})); };
    EXPECT_TRUE(get("/").IsSuccess());
    EXPECT_EQ(get("/flood").result, HttpResponse::Result::DataProcessingError);
    // Had the redirect been followed, "/" would have answered 200.
    EXPECT_EQ(get("/moved").error, "HTTP 302");
    EXPECT_EQ(get("/broken").text, "Sorry");
}

TEST_F(HttpTest, SpeaksInTheClearOnlyToThisMachine) {
    // In the third address "localhost" is only the user name, and the host comes after the @. The
    // expected error shows that the scheme was refused, not that a name lookup failed.
    for (const char* url : {"http://backend.invalid/", "http://127.0.0.1.invalid/", "http://localhost@backend.invalid/",
                            "file:///etc/hosts"})
        EXPECT_THAT(Await(Http::Send({.url = url})).error, HasSubstr("Unsupported protocol")) << url;
}

TEST_F(HttpTest, ASilentServerTimesOutAndHoldsUpNeitherFramesNorAQuit) {
    std::promise<void> release;
    const LoopbackServer server([released = release.get_future().share()](const HttpRequest&) {
        released.wait();
        return HttpResponse::Answer(200);
    });
    // Declared after the server, so it releases the waiting handlers before the server is
    // destroyed.
    const ScopeExit letGo([&] { release.set_value(); });
    const HttpResponse late = Await(Http::Send({.url = server.Url(), .timeoutSeconds = 0.02}));
    EXPECT_EQ(late.error, "Request timeout");
    EXPECT_EQ(late.code, 0);

    Application::SetOptions({.dataDir = dataFolder.Path(), .isHeadless = true});
    // The address is taken by value because the coroutine outlives the temporary string passed to
    // it.
    constexpr auto fetch = [](std::string url) -> Async<> {
        co_await Http::Send({.url = url, .timeoutSeconds = 3600});
    };
    const RoutineHandle waiting = StartRoutine(Lifetime::OfRun(), fetch(server.Url()));
    Step(5);
    EXPECT_TRUE(waiting.IsRunning());
    // The request is still open here, with an hour left before its timeout, so quitting has to
    // abandon it.
    Quit();
}

} // namespace
