/*
 * Checks how event data becomes JSON, which providers an event reaches, and how a player gets an
 * A/B variant from remote values. The first fixture loads a scene with two analytics providers.
 * The second builds on it: it writes the remote values into the data folder, relaunches, and steps
 * the game until a variant is drawn and reported through those providers. The drawn variant lives
 * in the preferences across relaunches, so the launches within one A/B test depend on their order.
 */
#include "game/core/analytics/Analytics.h"

#include "engine/base/Random.h"
#include "engine/data/Json.h"
#include "engine/platform/Preferences.h"
#include "game/core/abtests/ABTestsManager.h"
#include "support/AnalyticsLog.h"
#include "support/CoreTest.h"

#include <filesystem>
#include <fstream>

namespace {

using testing::ElementsAre;

class AnalyticsTest : public CoreTest {
protected:
    // The key's text, "secret", is what a later test searches the written events for, so both
    // places must keep the same word.
    void LoadProviders() {
        LoadScene(R"(
- name: Analytics
  AnalyticsLoader:
    providers:
      - {type: AppMetrica, provider: {type: AppMetricaProvider, androidApiKey: secret}}
      - {type: Facebook, provider: FacebookProvider}
)");
    }
};

TEST_F(AnalyticsTest, ParametersAreEncodedByTheirKind) {
    // The empty value "gone" leaves no trace in the result. An unsigned 3 comes out as the text
    // "3" while -3 stays a number, and infinity becomes text because JSON has no number for it.
    // The control character is escaped, but é passes through as it is.
    const AnalyticsData data = {
        {"gone", {}}, {"a\"b", "x\\\n\r\t\x01é"}, {"f", 0.1f},       {"on", true},           {"n", -3},
        {"u", 3u},    {"e", ElementType::Ice},    {"inf", HUGE_VAL}, {"in", AnalyticsData()}};
    EXPECT_EQ(DictionaryToJson(data),
              R"({"a\"b":"x\\\n\r\t\u0001é","f":0.1,"on":true,"n":-3,"u":"3","e":"Ice","inf":"inf","in":{}})");
}

TEST_F(AnalyticsTest, MetaDataLeadsAPathAndFollowsADictionary) {
    const std::vector<std::string> path = {"A", "B", "C"};
    // No progress source is set yet, so no "MD" entries appear here. The last step of the path
    // becomes a key with an empty text.
    EXPECT_EQ(DictionaryToJson(AnalyticsEventInfo("e", path).data), R"({"A":{"B":{"C":""}}})");

    PlayerProgress progress{"T12", 95, 7};
    // The source captures `progress` by reference, so the reset of the current task below shows in
    // the next event without setting the source again.
    Analytics::SetProgressSource(Lifetime::OfRun(), [&] { return progress; });
    // One minute short of four days must count as 3, as only whole days are counted.
    Clock::Shift(4 * Clock::day - Clock::minute);
    EXPECT_EQ(DictionaryToJson(AnalyticsEventInfo("e", {"Tasks", "T12"}).data),
              R"({"MD Current Task":"T12","MD Playtime":95,"MD Days From Install":3,"MD Items Amount":7,)"
              R"("Tasks":{"T12":""}})");
    progress.currentTask.reset();
    EXPECT_THAT(DictionaryToJson(AnalyticsEventInfo("e", {{"level", 2}}).data),
                testing::StartsWith(R"({"level":2,"MD Current Task":"FINISHED",)"));
    // A caller may not use a metadata key for its own data: the clash throws instead of one value
    // hiding the other.
    EXPECT_THROW(AnalyticsEventInfo("e", AnalyticsData{{"MD Playtime", 2}}), std::invalid_argument);
}

TEST_F(AnalyticsTest, TheMaskChoosesAmongTheNewestLoadersProviders) {
    const auto log = AnalyticsLog::Install();
    // Sent before a loader exists, this event is neither kept nor sent later, so it is absent from
    // the log below.
    Analytics::SendEvent({"early", {"A"}});
    LoadProviders();
    // With the scene loaded twice, "all" must still be logged once: the second loader replaces the
    // first and does not add to it.
    LoadProviders();
    Analytics::SendEvent({"all", {"A"}});
    Analytics::SendEvent({"others", {"A"}}, AnalyticsProvider::Adjust | AnalyticsProvider::Facebook);
    EXPECT_THAT(log->events, ElementsAre(R"(AppMetrica all {"A":""})"));
}

TEST_F(AnalyticsTest, EventsGoToAFileWithoutTheKeyAndAFailingSinkOnlyWarns) {
    LoadProviders();
    Analytics::SendEvent({"Ads", {"Shop"}});
    std::ifstream file(dataFolder.Path() + "/analytics.jsonl");
    std::vector<std::string> events;
    for (std::string line; std::getline(file, line);) {
        EXPECT_EQ(line.find("secret"), line.npos);
        events.push_back(Json::Parse(line)["event"].AsString());
    }
    // The two activations precede the event, which is written once although two providers are
    // loaded.
    EXPECT_THAT(events, ElementsAre("activate", "activate", "Ads"));

    struct Broken : AnalyticsLog {
        void Report(const std::string&, const std::string&, const AnalyticsData&) override { throw std::exception(); }
    };
    AnalyticsSink::Set(std::make_shared<Broken>());
    // The exception from the sink must not leave SendEvent; it turns into one warning for the one
    // event.
    Analytics::SendEvent({"Ads", {"Shop"}});
    EXPECT_EQ(LogWatch::TakeWarnings("lost"), 1);
}

class ABTestsTest : public AnalyticsTest {
protected:
    void LoadManager() {
        LoadScene("- {name: AB, ABTestsManager: {abTestsConfig: data/ABTestsConfig, testsKeys: [Coins]}}");
    }
    /// Starts the game on these remote values, with every draw taking the last candidate.
    std::shared_ptr<AnalyticsLog> PlayWith(const std::string& values) {
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before the relaunch reads it.
        std::ofstream(dataFolder.Path() + "/remote-config.yaml") << "development: " << values;
        Relaunch();
        // The draw, the log and the providers are set up before the manager loads, since the
        // variant is drawn and reported from then on and an event without providers is lost.
        Random::Inject([] { return 0.99; });
        const auto log = AnalyticsLog::Install();
        LoadProviders();
        LoadManager();
        Step();
        return log;
    }
    static std::string Stored() { return Preferences::GetString("abtest_Coins_variant"); }
};

TEST_F(ABTestsTest, ANewPlayerIsDrawnOnceAndAgainOnlyForAStar) {
    EXPECT_THAT(PlayWith("{Coins: BC1}")->events, ElementsAre(R"(AppMetrica ab_variant {"BC1_C_0":""})"));
    EXPECT_TRUE(ABTestsManager::Instance()->IsInitialized());
    // The player already holds C, so nothing is drawn or reported, even though B is now the sole
    // candidate.
    EXPECT_TRUE(PlayWith("{Coins: +B}")->events.empty());
    EXPECT_EQ(ABTestsManager::GetTestVariant("Coins"), ABTestsVariants::C);
    EXPECT_EQ(ABTestsManager::GetTestVariant("Unlisted"), ABTestsVariants::A);
    // A leading star draws again despite the held C. The last candidate, F, is reported, while the
    // preference then reads A.
    EXPECT_THAT(PlayWith("{Coins: '*BF'}")->events, ElementsAre(R"(AppMetrica ab_variant {"*BF_F_1":""})"));
    EXPECT_EQ(Stored(), "A");
}

TEST_F(ABTestsTest, AnOldPlayerJoinsOnlyWithAPlus) {
    // Lowercase letters name no variant, so this start stores none. It still makes the player an
    // old one, which is why the plain B further down is not taken.
    PlayWith("{Coins: abc}");
    EXPECT_EQ(LogWatch::TakeErrors("[AB] Coins has zero variants!"), 1);
    PlayWith("{Other: B}");
    EXPECT_EQ(LogWatch::TakeErrors("[AB] No Coins in config"), 1);
    PlayWith("{Coins: B}");
    EXPECT_EQ(Stored(), "");
    PlayWith("{Coins: +B}");
    EXPECT_EQ(Stored(), "B");

    // The unclosed list does not parse, so the manager stays uninitialized, yet the B stored by
    // the run before still answers.
    PlayWith("[broken");
    EXPECT_FALSE(ABTestsManager::Instance()->IsInitialized());
    EXPECT_EQ(ABTestsManager::GetTestVariant("Coins"), ABTestsVariants::B);

    // A damaged copy among the game's own files is as a service that cannot be reached.
    std::filesystem::remove(dataFolder.Path() + "/remote-config.yaml");
    AddAsset("remote/RemoteConfig", "development: {Coins: [A");
    Relaunch();
    LoadProviders();
    LoadManager();
    Run(1);
    EXPECT_GE(LogWatch::TakeWarnings("assets/remote/RemoteConfig.yaml"), 1);
    EXPECT_FALSE(ABTestsManager::Instance()->IsInitialized());
    EXPECT_EQ(ABTestsManager::GetTestVariant("Coins"), ABTestsVariants::B);
}

TEST_F(ABTestsTest, TheFetchWaitsForTheConnectionAndTheService) {
    // Initialize only moves the state to Initializing and Fetch answers at once, so the test
    // decides when the service is ready by changing the fields itself.
    struct SlowService : IRemoteConfig {
        bool HasInternetConnection() const override { return isOnline; }
        State GetState() const override { return state; }
        Async<> Initialize() override {
            state = State::Initializing;
            co_return;
        }
        Async<std::optional<Values>> Fetch(std::string) override { co_return Values{{"Coins", "D"}}; }

        bool isOnline = false;
        State state = State::Uninitialized;
    };
    const auto service = std::make_shared<SlowService>();
    RemoteConfig::Set(service);
    LoadManager();
    Run(5);
    // Offline, the manager must not even begin to initialize the service.
    EXPECT_EQ(service->state, IRemoteConfig::State::Uninitialized);
    service->isOnline = true;
    Run(5);
    // Now online, the service has been started but stays at Initializing, so nothing may be
    // fetched or stored yet.
    EXPECT_EQ(Stored(), "");
    service->state = IRemoteConfig::State::Initialized;
    // A little over a second must be enough to notice the new state, fetch the values and store D.
    Run(1.1);
    EXPECT_EQ(Stored(), "D");
}

} // namespace
