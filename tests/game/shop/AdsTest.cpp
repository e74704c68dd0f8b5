/*
 * Checks advertising in two settings. In the first, a network that does nothing by itself is
 * registered as the service and the tests raise its events by hand, to measure retry delays,
 * revenue and the pause around a show. In the second, the local network plays ads over the head-up
 * display, and the tests step through minutes of play in quarter-second frames to see when offers
 * come and what they pay. In both, game time stands still during a show and runs at scale 1 after
 * it.
 */
#include "engine/base/Random.h"
#include "engine/platform/Preferences.h"
#include "game/core/analytics/PlaytimeCounter.h"
#include "game/economy/bag/Bag.h"
#include "game/economy/inventory/Inventory.h"
#include "game/economy/rewards/RewardWindow.h"
#include "game/shop/ads/Advertising.h"
#include "support/AnalyticsLog.h"
#include "support/HeroTest.h"
#include "support/Interface.h"

using enum AdFormat;
using testing::Contains, testing::DoubleNear, testing::HasSubstr, testing::Pointwise;

namespace {

/// Answers only when the test does.
struct SilentNetwork : Owner, IAdNetwork {
    void Initialize(const Settings&) override {}
    // Notes when each load was asked for. Nothing follows until a test raises Loaded or
    // LoadFailed.
    void Load(AdFormat format, const std::string&) override { loads[format].push_back(Time::Now()); }
    bool IsReady(AdFormat, const std::string&) const override { return false; }
    void Show(AdFormat, const std::string&) override {}

    std::map<AdFormat, std::vector<double>> loads;
};

class AdvertisingTest : public HeroTest {
protected:
    AdvertisingTest() {
        // Registered before the location loads, because the first interstitial is requested soon
        // after that.
        Service<IAdNetwork>::Set(&network);
        LoadLocation("- {name: Attribution, AttributionActionsManager: }");
        Run(1.5);
    }

    SilentNetwork network;
};

TEST_F(AdvertisingTest, FailedLoadsWaitEverLongerUntilAnyLoadSucceeds) {
    EXPECT_EQ(network.loads[Interstitial].size(), 1);
    EXPECT_TRUE(network.loads[Banner].empty());

    std::vector<double> waits;
    const auto fail = [&] {
        const double failedAt = Time::Now();
        // The loop below waits for the whole map to fill, and reading a format with [] leaves an
        // empty entry behind, so the map is cleared first.
        network.loads.clear();
        network.LoadFailed.Raise(Rewarded, "no fill");
        // 400 frames of 0.25 are 100 seconds, enough for the longest wait of 64.
        for (int frame = 0; frame < 400 && network.loads.empty(); ++frame)
            Step(1, 0.25f);
        waits.push_back(network.loads.at(Rewarded).at(0) - failedAt);
    };
    for (int attempt = 0; attempt < 7; ++attempt)
        fail();
    network.Loaded.Raise(Interstitial, {});
    fail();
    // Waits double from 2 up to a limit of 64. An interstitial that loads brings the rewarded ad's
    // wait back to 2, so the formats share one count of failures. The tolerance of 0.3 covers a
    // single frame of 0.25.
    EXPECT_THAT(waits, Pointwise(DoubleNear(0.3), {2., 4., 8., 16., 32., 64., 64., 2.}));
}

TEST_F(AdvertisingTest, RevenueIsCountedInWholeCentsAndAlwaysReported) {
    const auto log = AnalyticsLog::Install();
    Advertising& ads = *Advertising::Instance();
    network.RevenuePaid.Raise(Interstitial, {.revenue = 0.1});
    network.RevenuePaid.Raise(Rewarded, {.revenue = 0.0349});
    // Read before the next frame, when the rewarded ad's 3.49 cents are not yet in the sum.
    EXPECT_EQ(ads.AdsRevenue(), 10);
    Step();
    network.RevenuePaid.Raise(Banner, {.revenue = 0.004});
    // 10 + 3.49 + 0.4 is 13.89 cents, and the fraction is cut off, not rounded up to 14.
    EXPECT_EQ(ads.AdsRevenue(), 13);
    EXPECT_EQ(network.loads[Banner].size(), 1);
    // One cumulative event for each whole cent, but one impression for each payment, even the
    // banner's, which completes no cent.
    EXPECT_THAT(log->events, Contains(HasSubstr("AppMetrica Ads Cumulative")).Times(13));
    EXPECT_THAT(log->events, Contains(HasSubstr("\"Revenue (every cent)\":13")));
    EXPECT_THAT(log->events, Contains(HasSubstr("Firebase ad_impression")).Times(3));

    network.RevenuePaid.Raise(Interstitial, {.revenue = 0.5});
    // Raised by hand in place of a minute of play, after which the revenue event is expected.
    PlaytimeCounter::Instance()->MinutePassed.Raise(1);
    EXPECT_THAT(log->events, Contains(HasSubstr("sum_ad_revenue_05")));
}

TEST_F(AdvertisingTest, AShowThatFailsPaysNothingAndTheGameGoesOnAtNormalSpeed) {
    // Starts from 3 so that the final 1 proves a return to normal speed and not to the speed
    // before the show.
    Time::SetScale(3);
    Advertising::Instance()->ShowInterstitial({&network, [] { FAIL(); }});
    EXPECT_EQ(Time::Scale(), 0);
    network.DisplayFailed.Raise(Interstitial);
    EXPECT_EQ(Time::Scale(), 1);
    // The first load came at the start, the second replaces the ad that failed to show.
    EXPECT_EQ(network.loads[Interstitial].size(), 2);
}

/// The head-up display's offers, with the local network.
class AdOffersTest : public HeroTest {
protected:
    void StartAfterPlaying(int seconds) {
        // Saved before the location loads, so the counter there starts from this playtime.
        Preferences::SetString(playtimeKey, std::to_string(seconds));
        // A player of that long has walked, so the joystick's first hint is long gone.
        Preferences::SetString("tutorismoved", "True");
        LoadLocation("- {name: Playtime, PlaytimeCounter: }\n- {name: LocalAd, prefab: windows/boot/LocalAd}");
        // Always Food.
        Random::Inject([] { return 0.01; });
    }
    /// In long frames. Says whether it came.
    bool Await(const char* path, int seconds) {
        // Four frames make a second, so 58 seconds are 232 frames. The path is looked at once more
        // after the loop, as the last frame may have brought it.
        for (int frame = 0; frame < seconds * 4 && !IsVisible(path); ++frame)
            Step(1, 0.25f);
        return IsVisible(path);
    }

    static double Food() { return Bag::Instance()->GetCurrency(Currency::Food); }

    static constexpr const char* playtimeKey = "playtime";
};

TEST_F(AdOffersTest, ARewardedAdPaysOnlyWhenItIsWatchedToTheEnd) {
    StartAfterPlaying(0);
    // Together with the next line this places the first offer between 58 and 68 seconds of play.
    EXPECT_FALSE(Await("RewardedButton", 58));
    ASSERT_TRUE(Await("RewardedButton", 10));
    Play("wait 0.5\naudit\ntap RewardedButton/Offer\nwait 1\nexpect-text Placeholder\naudit");
    EXPECT_EQ(Time::Scale(), 0);
    Play("tap LocalAd/Skip\nwait 0.5");
    EXPECT_EQ(Time::Scale(), 1);
    EXPECT_EQ(Food(), 0);

    ASSERT_TRUE(Await("RewardedButton", 21));
    Play("tap RewardedButton/Offer\nwait-visible RewardWindow\ntap RewardWindow/Collect");
    EXPECT_GT(Food(), 0);
    EXPECT_EQ(Time::Scale(), 1);
    // Two ads were shown, but the skipped one adds nothing to the saved count.
    Play("expect-saved cumulativeadscount 1\nexpect-saved cumulativeadsrevenue 4");
}

TEST_F(AdOffersTest, AScriptedFaultOfTheLocalNetworkFailsTheShowAndPaysNothing) {
    StartAfterPlaying(0);
    ASSERT_TRUE(Await("RewardedButton", 70));
    Play("fault ad Show Fail\ntap RewardedButton/Offer\nwait 1");
    EXPECT_FALSE(IsVisible("LocalAd/Placeholder"));
    EXPECT_EQ(Time::Scale(), 1);
    EXPECT_EQ(Food(), 0);
    // The first two name an unknown fault and an unknown subject; the others end in a number that
    // is huge, infinite, negative or fractional. All must throw and not pass unnoticed.
    for (const char* command : {"fault ad Show Crash", "fault modem Show Fail", "fault ad Show Fail 1e30",
                                "fault ad Show Fail inf", "fault ad Show Fail -1", "fault ad Show Fail 1.5"})
        EXPECT_THROW(Play(command), std::runtime_error) << command;
}

TEST_F(AdOffersTest, AnInterstitialSparesTheFirstHalfHourAndPaysGold) {
    // Starts at 1600 seconds. After 195 more, at 1795, no warning may have come; it has to appear
    // by 1805, just past the half hour.
    StartAfterPlaying(1800 - 200);
    SetStat(StatType::Attack, 1000);
    EXPECT_FALSE(Await("InterstitialPanel/Warning", 195));
    ASSERT_TRUE(Await("InterstitialPanel/Warning", 10));
    Play("expect-text \"Ad in 3\"\naudit\nwait-visible LocalAd/Skip\ntap LocalAd/Skip\nwait-visible RewardWindow");
    EXPECT_GT(Inventory::Instance()->GetCurrency(KorvCurrencies::Gold), 0);
    EXPECT_EQ(Time::Scale(), 1);
}

TEST_F(AdOffersTest, WithNoAdsThereAreNoBreaksAndAnOfferPaysAtOnce) {
    // Far beyond the first half hour, so that the missing breaks can be put down to the no-ads
    // setting and not to a short playtime.
    StartAfterPlaying(10'000);
    Advertising::Instance()->SetNoAds(true);
    EXPECT_FALSE(Await("RewardedButton", 28));
    EXPECT_FALSE(Await("InterstitialPanel/Warning", 160));
    ASSERT_TRUE(Await("RewardedButton", 45));
    Tap("RewardedButton/Offer");
    // The food is there right after the tap, with no ad in between, and the revenue stays at 0.
    EXPECT_GT(Food(), 0);
    EXPECT_EQ(Advertising::Instance()->AdsRevenue(), 0);
}

} // namespace
