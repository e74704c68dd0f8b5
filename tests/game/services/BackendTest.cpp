/*
 * Runs the game's backend client against a scripted probe and checks what it sends, keeps and
 * reports. Each fixture test begins in a freshly launched run, and usually signs in before it
 * scripts failures by path. The probe records requests in order, so lists of paths show retries,
 * token refreshes and geo lookups as they happened. Preferences and private files outlast a
 * restart, which is how a test sees what a later run remembers.
 */
#include "support/Backend.h"

#include "engine/platform/Preferences.h"
#include "engine/platform/PrivateFile.h"
#include "game/services/backend/BackendApi.h"
#include "game/services/backend/BackendTransport.h"
#include "game/services/backend/BackendUserAttributes.h"
#include "game/services/inbox/RewardItemMapper.h"
#include "game/services/inbox/RewardsInbox.h"
#include "game/services/local/DeviceIds.h"
#include "game/services/local/LocalBackend.h"
#include "support/Await.h"
#include "support/EngineTest.h"

#include <filesystem>

using namespace Vandrel;
using namespace Vandrel::Backend;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
using testing::StartsWith;

namespace {

const std::string login = "/api/auth/login/guest", refresh = "/api/auth/refresh", status = "/api/user/status",
                  attributes = "/api/user/update-attributes", geo = "/";

class BackendTest : public EngineTest {
protected:
    void SetUp() override { Start(); }

    // Serves as the set-up and as a restart in mid-test. The new probe forgets the scripted
    // answers and recorded requests of the run before, while saved preferences and secrets stay.
    // Without a url the client chooses its address by what is configured and remembered.
    void Start(std::optional<BackendUrl> url = {}) {
        // The last run's client must end with its run, as in the game: held on here, its secrets' disk thread could
        // still be copying while the next run sweeps cut-short drafts from the data folder, and lose the copy.
        scope = {};
        Relaunch();
        probe = BackendProbe::Install();
        scope = Disposer::WhileAppRunning().Child();
        BackendApi::Init(scope.GetDisposer(), "game", url);
    }

    // Tries the kept session first and logs in as a guest only when that yields none. The list is
    // cleared last, so that path lists begin after the sign-in; when the login throws, the
    // clearing is skipped and the failed requests can still be read.
    void SignIn() {
        if (!Await(BackendApi::RefreshIsLoggedIn()))
            Perform(BackendAuthGuest::LoginGuest(true));
        probe->requests.clear();
    }

    /// The message that a status request fails with, or the longer text that a log is given.
    static std::string StatusFailure(bool forLog = false) {
        // Just a BackendException is turned into text. Anything else, such as the std::logic_error
        // of an ended client, passes through to the test.
        try {
            Await(BackendApi::User::GetStatus());
            return "none";
        } catch (const BackendException& failure) {
            return forLog ? failure.ForLog() : failure.what();
        }
    }

    // Reads the file on disk, not the client's memory, so it shows what a later run would find. A
    // name with no string under it gives an empty text.
    static std::string Secret(const std::string& name) {
        const Json value = PrivateFile("secrets.json").ReadRecord<Json>()[name];
        return value.IsString() ? value.AsString() : "";
    }

    std::shared_ptr<BackendProbe> probe;
    DisposerSource scope;
};

// The 500 and the 302 are sent three times, the rest once, even a 200 that cannot be read. The
// reason is the JSON error field or a bare JSON string, unescaped; with an empty error field, or a
// body that is no JSON, the body stands as it is.
TEST_F(BackendTest, RetriesWhatMayPassAndNothingElse) {
    struct Case {
        int status;
        std::string body;
        int transfers;
        std::string message;
    };
    SignIn();
    for (const Case& row : std::vector<Case>{
             {500, R"( {"error":"Busy"} )", 3, "#500: Busy"},
             {302, "x", 3, "#302: x"},
             {404, R"("No \"such\" thing")", 1, R"(#404: No "such" thing)"},
             {400, R"({"error":""})", 1, R"(#400: {"error":""})"},
             {403, "", 1, "#403: "},
             {200, "", 1, "#200: Unreadable answer: invalid JSON at byte 1"},
             {200, "[]", 1, "#200: Unreadable answer: expected an object"},
         }) {
        // A new probe for each row drops the standing answer of the row before and counts
        // transfers from zero, while the session goes on.
        probe = BackendProbe::Install();
        probe->Answer(status, row.status, row.body, BackendProbe::always);
        const double start = Time::Now(TimeKind::Real);
        EXPECT_EQ(StatusFailure(), "BackendException" + row.message);
        EXPECT_EQ(std::ssize(probe->requests), row.transfers) << row.message;
        // Retries pause in between: three transfers must take over a quarter of a second of real
        // time, and a single one must not.
        EXPECT_EQ(Time::Now(TimeKind::Real) - start > 0.25, row.transfers == 3) << row.message;
    }
}

// No answer counts as status 0 with an empty reason. The exception's own text stays that short,
// while ForLog adds what the transport said.
TEST_F(BackendTest, ATransferWithNoAnswerOrOneTooLongHasNoReasonAndLogsItsOwnText) {
    SignIn();
    probe->TimeOut(status, BackendProbe::always);
    EXPECT_EQ(StatusFailure(), "BackendException#0: ");
    EXPECT_EQ(StatusFailure(true), "BackendException#0:  ([BackendApi] Error Request timeout: )");
    probe = BackendProbe::Install();
    probe->LoseAnswer(status, BackendProbe::always);
    EXPECT_EQ(StatusFailure(), "BackendException#0: ");

    // What a transfer of 400 KB, more than an answer may hold, comes to.
    BackendTransport::Set([](HttpRequest) -> Async<HttpResponse> {
        co_return HttpResponse{HttpResponse::Result::DataProcessingError, 200, "The answer is too long", {}};
    });
    EXPECT_EQ(StatusFailure(), "BackendException#200: ");
    EXPECT_THAT(StatusFailure(true), HasSubstr("The answer is too long"));
}

// Two calls are refused together and wait on one refresh. The first caller gives up while that
// refresh hangs, which must not cancel it for the second. Once healed, just the second call is
// sent again, giving status, status, refresh, status.
TEST_F(BackendTest, RefusedCallsShareOneRefreshAndEachGetsOnlyOne) {
    SignIn();
    probe->Answer(status, 401, "", 2);
    probe->Hang(refresh);
    const DisposerSource firstCaller;
    AwaitableEx::Forget(BackendApi::User::GetStatus(), firstCaller.GetDisposer());
    AwaitableEx::Forget(BackendApi::User::GetStatus());
    Step(3);
    firstCaller.Dispose();
    probe->Heal();
    Step(3);
    ASSERT_THAT(probe->Paths(), ElementsAre(status, status, refresh, status));
    EXPECT_NE(probe->requests[3].headers.At("Authorization"), probe->requests[0].headers.At("Authorization"));

    // Retries and the refresh are counted apart. Two 500s and a 401 take three transfers, the
    // refresh follows, and the second 401 ends the call with no further refresh.
    probe = BackendProbe::Install();
    probe->Answer(status, 500, "", 2);
    probe->Answer(status, 401, "", 2);
    EXPECT_THAT(StatusFailure(), HasSubstr("#401"));
    EXPECT_THAT(probe->Paths(), ElementsAre(status, status, status, refresh, status));
}

TEST_F(BackendTest, OnlyARefusalEndsTheSessionAndTheAccountOutlastsIt) {
    // Nobody has signed in yet, so a 401 has no session to refresh and fails at once.
    EXPECT_EQ(StatusFailure(), "BackendException#401: Unknown bearer");
    EXPECT_THAT(probe->Paths(), ElementsAre(status));
    probe->Answer(login, 200, "{}");
    EXPECT_THROW(SignIn(), BackendException);
    // The device that a failed sign-in named is the one the account is made for and kept with.
    const std::string device = Json::Parse(probe->requests.back().body.value_or("{}"))["deviceId"].AsString();
    SignIn();
    const std::string user = Preferences::GetString("bs_ud"), token = Secret("bs_rt");
    ASSERT_THAT(user, Not(IsEmpty()));
    EXPECT_EQ(Secret("bs_id"), device);

    Start();
    // Its copy, which a damaged file falls back on, is whole once the run that signed in has ended.
    EXPECT_EQ(PrivateFile("secrets.backup.json").Read(), PrivateFile("secrets.json").Read());
    // Three timeouts use up one refresh with its retries. The session is kept but not confirmed,
    // so SignIn goes on to a guest login, which is turned down. The next SignIn refreshes and
    // finds the same token.
    probe->TimeOut(refresh, 3);
    EXPECT_THAT([&] { SignIn(); }, testing::ThrowsMessage<BackendException>("BackendException: Already logged in"));
    SignIn();
    EXPECT_EQ(Secret("bs_rt"), token);
    EXPECT_EQ(StatusFailure(), "none");

    // A refusal, unlike a timeout, does end the session: token and user id are both gone, which
    // the empty joined text shows in one check. The guest login after it comes to the same user.
    probe->Answer(refresh, 403);
    EXPECT_FALSE(Await(BackendApi::RefreshIsLoggedIn()));
    EXPECT_EQ(Secret("bs_rt") + Preferences::GetString("bs_ud"), "");
    SignIn();
    EXPECT_EQ(Preferences::GetString("bs_ud"), user);

    scope.Dispose();
    EXPECT_THROW(StatusFailure(), std::logic_error);
}

TEST_F(BackendTest, SecretsReachNeitherTheSaveNorAMessage) {
    PrivateFile("services.yaml").Write("proxyAuth: open-sesame");
    Start();
    SignIn();
    StatusFailure();
    const std::string bearer = probe->requests[0].headers.At("Authorization");
    // Echoes the bearer token, both stored secrets and the proxy key, and each must come out as
    // [hidden]. The second answer names a token the client never held, so hiding cannot rest on
    // comparing with known values alone.
    probe->Answer(status, 400, fmt::format("{} {} {} open-sesame", bearer, Secret("bs_rt"), Secret("bs_id")));
    probe->Answer(status, 400, R"({"authToken":"unheard-of"})");
    EXPECT_EQ(StatusFailure(), "BackendException#400: Bearer [hidden] [hidden] [hidden] [hidden]");
    EXPECT_THAT(StatusFailure(), Not(HasSubstr("unheard-of")));

    EXPECT_FALSE(Preferences::HasKey("bs_rt") || Preferences::HasKey("bs_id"));
    using std::filesystem::perms;
    EXPECT_EQ(std::filesystem::status(dataFolder.Path() + "/secrets.json").permissions(),
              perms::owner_read | perms::owner_write);
}

// The direct call times out, the geo lookup answers RU, and the call goes on through the proxy,
// where the second timeout falls before the fourth request succeeds.
TEST_F(BackendTest, ATimeoutInRussiaMovesThisAndLaterRunsToTheProxy) {
    PrivateFile("services.yaml").Write("{proxyAuth: key, proxyUrl: 'https://proxy.test//'}");
    Start();
    SignIn();
    probe->TimeOut(status, 2);
    probe->Answer(geo, 200, R"({"country":"RU"})");
    EXPECT_EQ(StatusFailure(), "none");
    ASSERT_THAT(probe->Paths(), ElementsAre(status, geo, status, status));
    // The proxy key stays out of the direct request, and the geo lookup carries no headers at all.
    EXPECT_FALSE(probe->requests[0].headers.Contains("X-VD-Auth"));
    EXPECT_THAT(probe->requests[1].headers.Keys(), IsEmpty());
    const HttpRequest& proxied = probe->requests[2];
    // The configured address ends in two slashes, which must be dropped before the path is joined
    // on.
    EXPECT_EQ(proxied.url, "https://proxy.test" + status);
    EXPECT_EQ(proxied.headers.At("X-VD-Upstream"), "backend.korvath.invalid");
    EXPECT_EQ(proxied.headers.At("X-VD-Auth"), "key");

    // The move is remembered, so a new run begins at the proxy with no timeout or lookup. An
    // address given to Start outranks it.
    Start();
    EXPECT_EQ(BackendApi::BaseUrl(), "https://proxy.test");
    Start(BackendUrl("https://direct.test/", false));
    EXPECT_EQ(BackendApi::BaseUrl(), "https://direct.test");
}

TEST_F(BackendTest, AFailedGeoLookupIsWarnedOfAndNotRepeated) {
    probe->TimeOut(status, BackendProbe::always);
    probe->TimeOut(geo);
    EXPECT_EQ(StatusFailure(), "BackendException#0: ");
    EXPECT_EQ(probe->Count(geo), 1);
    EXPECT_EQ(LogWatch::TakeWarnings("[BackendGeo] Error: ConnectionError"), 1);
}

TEST_F(BackendTest, FollowsTheStoresRegionWhileItNamesOne) {
    EventSource<> changed;
    std::optional region = Payments::StoreRegion::Ru;
    // The region is read on tracking and again at each change. Ru leads to the proxy, and an empty
    // optional keeps the last choice. Unknown is a value of its own and leads back to the default
    // address.
    BackendApi::TrackStoreRegion(scope.GetDisposer(), changed.Stream(), [&] { return region; });
    region.reset();
    changed.Invoke();
    EXPECT_THAT(BackendApi::BaseUrl(), StartsWith("https://proxy."));
    region = Payments::StoreRegion::Unknown;
    changed.Invoke();
    EXPECT_THAT(BackendApi::BaseUrl(), StartsWith("https://backend."));
    EXPECT_EQ(Preferences::GetString("hub.region"), "Default");
}

TEST_F(BackendTest, PostsAllAttributesWhenOneChangesAndShrugsOffAFailure) {
    SignIn();
    // The second argument asks for a post. This value is only stored, and then travels along with
    // the next one. Setting the same value twice still comes to one post, and the refused post is
    // not sent again.
    BackendUserAttributes::AppMetricaDeviceId.Set("first", false);
    probe->Answer(attributes, 400, "Rejected");
    BackendUserAttributes::AdjustAdid.Set("second", true);
    BackendUserAttributes::AdjustAdid.Set("second", true);
    Step(2);
    ASSERT_THAT(probe->Paths(), ElementsAre(attributes));
    EXPECT_THAT(*probe->requests[0].body, HasSubstr(R"("adjustID":"second","appMetricaID":"first","gpsADID":"")"));
    EXPECT_EQ(LogWatch::TakeWarnings("Rejected"), 1);
}

TEST_F(BackendTest, ADamagedIdOrRegionIsWarnedOfOnceAndTakenFromItsSource) {
    SignIn();
    const std::string user = Preferences::GetString("bs_ud");
    const std::string device = DeviceIds::Get()->AppMetricaDeviceId();
    ASSERT_NE(user, "");
    const auto setDeviceId = [] {
        BackendUserAttributes::AppMetricaDeviceId.SetDeviceId(DeviceIds::Get()->AppMetricaDeviceId());
    };
    setDeviceId();
    EXPECT_EQ(BackendUserAttributes::AppMetricaDeviceId.Value(), device);

    const struct {
        const char* key;
        const char* held;
        int warnings;
    } cases[] = {
        {"bs_ud", "garbage", 1},
        {"bs_ud", R"({"x":1,)", 1},
        {"bs_att_a", "-1", 1},
        {"bs_att_a", "", 0},
        // The source's own change of a sound id.
        {"bs_att_a", "0a1b2c3d-0000-4000-8000-000000000000", 0},
        {"local_appmetrica_id", "NaN", 1},
        // The region reads as the default, and no region is a member under the number 7.
        {"hub.region", "garbage", 1},
        {"hub.region", "7", 1},
    };
    for (const auto& [key, held, warnings] : cases) {
        Preferences::SetString(key, held);
        // The first start warns and repairs the saved value, so the second must be silent. In
        // both, the ids and the address have to come out right again.
        for (const int start : {1, 2}) {
            Start();
            SignIn();
            setDeviceId();
            EXPECT_EQ(LogWatch::TakeWarnings(fmt::format("'{}' is damaged", key)), start == 1 ? warnings : 0)
                << key << " " << held << " in start " << start;
            EXPECT_EQ(Preferences::GetString("bs_ud"), user) << key;
            EXPECT_THAT(BackendApi::BaseUrl(), StartsWith("https://backend.")) << key;
            EXPECT_EQ(BackendUserAttributes::AppMetricaDeviceId.Value(), DeviceIds::Get()->AppMetricaDeviceId()) << key;
        }
    }
    // A new device id only where the old one was damaged.
    EXPECT_NE(DeviceIds::Get()->AppMetricaDeviceId(), device);
    EXPECT_EQ(LogWatch::TakeWarnings(), 0);
}

// A sound 120 is posted as it is, while -1, 1e18 and plain text under a number's key count as
// damaged and are posted as 0.
TEST_F(BackendTest, ADamagedAttributeIsWarnedOfOnceAndPostedSound) {
    const struct {
        const char* key;
        const char* held;
        int warnings;
        const char* posted;
    } cases[] = {
        {"bs_att_c", "-1", 1, R"("level":0)"},
        {"bs_att_d", "120", 0, R"("playtime":120)"},
        {"bs_att_d", "1e18", 1, R"("playtime":0)"},
        {"bs_att_e", "garbage", 1, R"("rewardedWatchTimes":0)"},
        // The desktop has no advertising id.
        {"bs_att_g", "garbage", 1, R"("gpsADID":"")"},
    };
    for (const auto& [key, held, warnings, posted] : cases) {
        Preferences::SetString(key, held);
        for (const int start : {1, 2}) {
            Start();
            SignIn();
            BackendUserAttributes::CollectDeviceIdentifiers();
            Step(5);
            Perform(BackendUserAttributes::SendAsync());
            EXPECT_EQ(LogWatch::TakeWarnings(fmt::format("'{}'", key)), start == 1 ? warnings : 0)
                << key << " " << held << " in start " << start;
            ASSERT_THAT(probe->Paths(), Contains(attributes));
            EXPECT_THAT(*probe->requests.back().body, HasSubstr(posted)) << key << " " << held;
        }
    }
}

struct FlakyIds : IDeviceIds {
    std::string AppMetricaDeviceId() override { return {}; }
    void RequestAdjustAdid(Lifetime, std::function<void(std::string)>) override {}
    std::string GetAdvertisingId(const std::string&) override {
        // Counts down on each call: with 5 to begin with, five calls throw and the sixth returns
        // the id.
        if (--failuresLeft >= 0)
            throw std::runtime_error("Not yet");
        return "AB-12";
    }

    int failuresLeft = 5;
};

TEST_F(BackendTest, AsksForTheAdvertisingIdFourTimesAtMost) {
    SignIn();
    DeviceIds::Set(std::make_shared<FlakyIds>());
    BackendUserAttributes::CollectDeviceIdentifiers();
    Step(60, 1);
    EXPECT_EQ(LogWatch::TakeWarnings("Not yet"), 4);

    // The first round spent four of the five failures and stopped. This one fails once more, waits
    // over nine one-second frames and then gets AB-12, which is kept in lower case and posted
    // once.
    BackendUserAttributes::CollectDeviceIdentifiers();
    Step(9, 1);
    EXPECT_THAT(probe->Paths(), IsEmpty());
    Step(5, 1);
    EXPECT_EQ(BackendUserAttributes::GpsADID.Value(), "ab-12");
    EXPECT_THAT(probe->Paths(), ElementsAre(attributes));
}

TEST_F(BackendTest, TheInboxAnnouncesEachRewardOnceAndClaimsItOverRealHttp) {
    const LoopbackBackend remote;
    Start();
    SignIn();
    const auto inbox = std::make_shared<BackendRewardInboxService>(scope.GetDisposer());
    std::vector<RewardsInbox::InboxReward> queued;
    inbox->OnRewardQueued().Subscribe(scope.GetDisposer(), [&](const auto& reward) { queued.push_back(reward); });
    // Stopped game time shows that the polling runs on real time. A 400 is not retried, so the two
    // requests are two polls, and the failed first one does not end them.
    Time::SetScale(0);
    probe->Answer(status, 400);
    Run(10.5);
    EXPECT_THAT(probe->Paths(), ElementsAre(status, status));
    EXPECT_EQ(LogWatch::TakeWarnings("Failed to get user status from backend"), 1);

    const std::string sku = Await(BackendApi::Products::Get()).products.at(0).productSku;
    const std::vector<Reward> goods{{"chest", 1, {{"gem", 2.5, {}}}}};
    Await(BackendApi::Order::Create({sku, RewardItemMapper::ToRewardItems(goods)}));
    remote.backend->NotifyPaid(sku);
    ASSERT_TRUE(RunUntil([&] { return !queued.empty(); }));
    // The reward is still unclaimed when the inbox is refreshed, yet it must not be announced
    // again.
    Perform(BackendApi::Order::SetClientStatus({sku, "Delivered"}));
    Perform(inbox->RefreshRewards());
    ASSERT_EQ(queued.size(), 1u);
    EXPECT_EQ(queued[0].items, goods);

    // Loses three answers to the claim, which must still be recorded by the end; the status flag
    // tells.
    probe->LoseAnswer("/api/rewards/set-claimed", 3);
    Perform(RewardsInbox::SetRewardClaimedWithRetries(inbox, scope.GetDisposer(), queued[0]));
    EXPECT_FALSE(Await(BackendApi::User::GetStatus()).hasUnclaimedRewards);

    scope.Dispose();
    probe->requests.clear();
    Run(6);
    EXPECT_THAT(probe->Paths(), IsEmpty());
}

TEST_F(BackendTest, TheLocalBackendRewardsDeliveredOrdersOnceAndCancelledOnesNever) {
    SignIn();
    EXPECT_THROW(Await(BackendApi::Order::Create({.productSku = "moon"})), BackendException);
    // Each order is made in one run and reported in the next, twice over. Two Cancelled reports
    // bring nothing and two Delivered ones a single reward, so one is left in the end.
    for (const char* outcome : {"Cancelled", "Delivered"}) {
        Await(BackendApi::Order::Create({.productSku = "no_ads"}));
        EXPECT_EQ(probe->requests.back().body, R"({"productSku":"no_ads"})");
        Start();
        SignIn();
        for (int report = 0; report < 2; ++report)
            Perform(BackendApi::Order::SetClientStatus({"no_ads", outcome}));
    }
    EXPECT_EQ(Await(BackendApi::Rewards::GetAllUnclaimed()).rewards.size(), 1u);
}

TEST(RewardItemMapperTest, KeepsFiveLevels) {
    // Builds from the innermost reward out, so chain(2) is reward 1 holding reward 2.
    const auto chain = [](int levels) {
        std::vector<Reward> tree;
        for (int level = levels; level > 0; --level)
            tree = {{std::to_string(level), 1, tree}};
        return tree;
    };
    EXPECT_EQ(RewardItemMapper::ToRewards(RewardItemMapper::ToRewardItems(chain(5))), chain(5));
    // Levels 6 and 7 are cut off, with one error naming reward 5, the deepest one kept.
    EXPECT_EQ(RewardItemMapper::ToRewards(RewardItemMapper::ToRewardItems(chain(7))), chain(5));
    EXPECT_EQ(LogWatch::TakeErrors("Reward '5' is nested deeper"), 1);
}

} // namespace
