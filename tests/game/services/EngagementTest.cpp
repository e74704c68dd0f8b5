/*
 * Checks what the game does as playtime, revenue and days add up: minute and milestone events,
 * midday reminders and the request for a rating. Playtime is written to the preferences before a
 * relaunch, so a test reaches a total without waiting for it. What was already reported or asked
 * is kept between the relaunches of one test, and several checks turn on that.
 */
#include "engine/platform/Preferences.h"
#include "game/core/analytics/PlaytimeCounter.h"
#include "game/core/locations/LocationsHandler.h"
#include "game/hero/spawners/EnemySpawner.h"
#include "game/services/engagement/AttributionActionsManager.h"
#include "game/services/engagement/RateUsWindow.h"
#include "game/services/local/LocalNotifications.h"
#include "support/AnalyticsLog.h"
#include "support/CoreTest.h"
#include "support/GameTest.h"
#include "support/Interface.h"
#include "support/WindowSample.h"

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

WINDOW_SAMPLE(RateUsWindow, Rating) {}
// The window's second state, with Review shown in place of Rate.
WINDOW_SAMPLE(RateUsWindow, Review) {
    window.Object().Find("Rate")->SetActive(false);
    window.Object().Find("Review")->SetActive(true);
}

namespace {

class PlaytimeTest : public CoreTest {
protected:
    /// Comes back `away` later with that many seconds on the counter.
    void StartAt(std::int64_t seconds, Ticks away = 0) {
        Preferences::SetString("playtime", std::to_string(seconds));
        Relaunch(away);
        // Installed after the relaunch and before the scene, so that nothing the components send
        // on loading is missed and nothing from an earlier run is left in.
        analytics = AnalyticsLog::Install();
        LoadScene("- {name: Services, PlaytimeCounter: , AttributionActionsManager: }");
        Step();
    }

    // Begins a second short and lets one frame of a second pass, so that the minute is crossed
    // here: 100 minutes start from 5999 seconds. The events are of this run alone.
    std::vector<std::string> MilestonesAt(int minutes, Ticks away = 0) {
        StartAt(minutes * 60 - 1, away);
        Step(1, 1);
        return analytics->events;
    }

    std::shared_ptr<AnalyticsLog> analytics;
};

TEST_F(PlaytimeTest, CountsRealSecondsAtMostOneAFrameAndReportsEachMinute) {
    StartAt(118);
    LoadScene(R"(
- name: Analytics
  AnalyticsLoader: {providers: [{type: AppMetrica, provider: {type: AppMetricaProvider, androidApiKey: k}}]}
)");
    std::vector<std::int64_t> minutes;
    PlaytimeCounter::Instance()->MinutePassed.Subscribe(Lifetime::OfRun(),
                                                        [&](std::int64_t total) { minutes.push_back(total); });
    // Game time stands still, yet seconds must count. The five-second frame adds one and gives
    // 119, the 0.9-second frame completes no other, and the last two give 121. Minute 2 is passed
    // once on the way, at 120.
    Time::SetScale(0);
    Step(1, 5);
    Step(1, 0.9f);
    EXPECT_EQ(PlaytimeCounter::PlaytimeSeconds(), 119);
    Step(2, 1);

    EXPECT_EQ(Preferences::GetString("playtime"), "121");
    EXPECT_THAT(minutes, ElementsAre(2));
    EXPECT_THAT(analytics->events,
                ElementsAre(testing::MatchesRegex(R"(AppMetrica Playtime \{"2":\{"Unlocked Elements":"[0-9]+",)"
                                                  R"("Sound State":"Active","Music State":"Active"\}\})")));
}

TEST_F(PlaytimeTest, APromptPlayerMeetsEachMilestoneOnce) {
    EXPECT_THAT(MilestonesAt(99), IsEmpty());
    // Twenty hours fit both windows, so the 24-hour and the 48-hour events come together.
    EXPECT_THAT(MilestonesAt(100, 20 * Clock::hour),
                ElementsAre("Adjust 100h24 {}", "Firebase 100_min_playtime_in_24_hours {}", "Adjust 100h48 {}",
                            "Firebase 100_min_playtime_in_48_hours {}"));
    EXPECT_THAT(MilestonesAt(101), IsEmpty());
}

TEST_F(PlaytimeTest, ALatePlayerMissesMilestonesForGood) {
    EXPECT_THAT(MilestonesAt(100, 30 * Clock::hour),
                ElementsAre("Adjust 100h48 {}", "Firebase 100_min_playtime_in_48_hours {}"));
    // The waits add up to 49 hours, past the longer window too, so even 150 minutes bring nothing.
    EXPECT_THAT(MilestonesAt(150, 19 * Clock::hour), IsEmpty());
}

TEST_F(PlaytimeTest, AJumpInRevenueReportsEveryGradeItPassesOnce) {
    StartAt(0);
    Get<AttributionActionsManager>("Services")->CheckAdRevenue(100);
    EXPECT_THAT(analytics->events,
                ElementsAre(R"(Adjust rev050 {"value":"50","currency":"USD"})", "Firebase sum_ad_revenue_05 {}",
                            R"(Adjust rev100 {"value":"100","currency":"USD"})", "Firebase sum_ad_revenue_1 {}"));
    // The grades reported before the restart are remembered, so 250 adds just the one at 200.
    StartAt(0);
    Get<AttributionActionsManager>("Services")->CheckAdRevenue(250);
    EXPECT_THAT(analytics->events, ElementsAre(HasSubstr("rev200"), HasSubstr("sum_ad_revenue_2")));
}

struct RecordedNotifications : ILocalNotifications {
    Async<Permission> RequestPermission() override {
        ++requests;
        co_return answer;
    }
    void RegisterChannel(const Channel& channel) override { channels.push_back(channel.id); }
    void Schedule(const Notification& notification) override { scheduled.push_back(notification.fireTime); }
    void CancelAll() override { scheduled.clear(); }

    Permission answer = Permission::Denied;
    int requests = 0;
    std::vector<std::string> channels;
    std::vector<Ticks> scheduled;
};

class NotificationsTest : public GameTest {
protected:
    // Left empty so that the game does not boot before the fake is in place; Start does both in
    // that order.
    void SetUp() override {}

    void Start() {
        EngineTest::Relaunch();
        LocalNotifications::Set(system);
        Boot();
    }

    std::shared_ptr<RecordedNotifications> system = std::make_shared<RecordedNotifications>();
};

TEST_F(NotificationsTest, AsksInEachRunUntilAllowedAndThenRemindsAtMidday) {
    Start();
    Engine::SetFocused(false);
    EXPECT_THAT(system->scheduled, IsEmpty());
    system->answer = ILocalNotifications::Permission::Allowed;
    Start();
    Start();
    // Denied in the first run, asked again and allowed in the second, not asked in the third: two
    // requests.
    EXPECT_EQ(system->requests, 2);
    EXPECT_THAT(system->channels, ElementsAre("android_channel"));

    const Ticks zone = 3 * Clock::hour;
    const Ticks today = Clock::StartOfDay(firstLaunch) + 20 * Clock::minute;
    // Hours are local, counted from 00:20, and a reminder keeps those minutes. Leaving at 10:20
    // gives 12:20 the same day, but at 11:20 midday is too near and it becomes hour 36, the next
    // day's 12:20. A second one follows 48 hours later.
    for (const auto [leftHour, dueHour] : {std::pair{0, 12}, {10, 12}, {11, 36}, {23, 36}}) {
        Clock::Simulate(today + leftHour * Clock::hour - zone, zone);
        Engine::SetFocused(false);
        const Ticks due = today + dueHour * Clock::hour;
        EXPECT_THAT(system->scheduled, ElementsAre(due, due + 48 * Clock::hour)) << leftHour;
        Engine::SetFocused(true);
    }
}

class RateUsTest : public GameTest {
protected:
    bool OpensAt(int playSeconds) {
        Preferences::SetString("playtime", std::to_string(playSeconds));
        Relaunch();
        analytics = AnalyticsLog::Install();
        EnemySpawner::SpawnKilled->Raise(Scenes::FindFirst<EnemySpawner>());
        return Get<RateUsWindow>("RateUsWindow")->IsVisible();
    }

    std::shared_ptr<AnalyticsLog> analytics;
};

TEST_F(RateUsTest, WaitsTwiceAsLongAfterEachRequestAndStopsOnceRated) {
    EXPECT_FALSE(OpensAt(600));
    // The first request needs more than 600 seconds. The next wait is twice 600 and counts from
    // the request at 601, so 1801 is still too early and 1802 is enough.
    ASSERT_TRUE(OpensAt(601));
    Play("tap RateUsWindow/Close");
    EXPECT_THAT(analytics->events, Not(Contains(HasSubstr("RateUs"))));
    EXPECT_FALSE(OpensAt(1801));
    ASSERT_TRUE(OpensAt(1802));

    Play("tap Star3\nwait-visible Field\ntap Field\ntype \"More pets\"\ntap Send\nwait-hidden RateUsWindow");
    EXPECT_THAT(analytics->events, Contains(HasSubstr(R"("3":{"More pets":""})")));
    // Three stars ask for words instead of opening the store.
    EXPECT_THAT(LogWatch::Lines(), Not(Contains(HasSubstr("Opening"))));

    LocationsHandler::Instance()->LoadNext();
    AwaitLocation();
    EXPECT_GE(std::stoi(Preferences::GetString("playtime", "0")), 1802);
    EXPECT_FALSE(OpensAt(100'000));
}

TEST_F(RateUsTest, FiveStarsLeadToTheStorePage) {
    ASSERT_TRUE(OpensAt(601));
    Play("tap Star5");
    // A tap fills the lower stars as well.
    EXPECT_TRUE(IsVisible("Star4/Fill"));
    Play("wait-hidden RateUsWindow");
    EXPECT_THAT(analytics->events, Contains(HasSubstr(R"("5":{"":""})")));
    EXPECT_THAT(LogWatch::Lines(), Contains(HasSubstr("Opening https://store.")));
}

} // namespace
