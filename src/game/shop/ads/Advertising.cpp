/*
 * Runs the cycle of loading, showing and reloading ads on top of an ad network service. Initialize
 * subscribes to the network's events, and their handlers do the rest. Show keeps a single callback
 * and stops game time; a reward runs that callback for a rewarded ad, closing runs it for an
 * interstitial, and the handlers for closing, reward, click and display failure start time again.
 * A loaded banner is shown straight through the network, without stopping the game. Earnings are
 * added to a saved total in whole cents and reported to the analytics sinks.
 */
#include "game/shop/ads/Advertising.h"

#include "engine/animation/Tween.h"
#include "engine/base/Log.h"
#include "engine/scene/Register.h"
#include "game/core/analytics/Analytics.h"
#include "game/core/analytics/AnalyticsSink.h"

namespace {

using enum AdFormat;

constexpr float startDelay = 0.2f;
constexpr float firstLoadDelay = 1;
constexpr int mostRetryDoublings = 6;

void Report(AdFormat format, const char* what) {
    Analytics::SendEvent({"Ads", {EnumName(format), what}});
}

void ReportRequest(AdFormat format, const char* outcome, const std::string& detail) {
    // Banner requests are left out of this event, though OnLoaded and OnLoadFailed call it for
    // them too.
    if (format != Banner)
        Analytics::SendEvent({EnumName(format) + " Ad Requested", {outcome, detail}});
}

void ReportCumulative(const char* name, std::int64_t value) {
    Analytics::SendEvent({"Ads Cumulative", AnalyticsData{{name, value}}});
}

void ReportImpression(const AdInfo& info) {
    AnalyticsSink::Report("Adjust", "ad_revenue",
                          {{"source", "applovin_max_sdk"},
                           {"revenue", info.revenue},
                           {"currency", "USD"},
                           {"network", info.networkName},
                           {"unit", info.adUnitIdentifier},
                           {"placement", info.placement}});
    // This sink takes whole millionths: a revenue of 0.25 is sent as 250000.
    AnalyticsSink::Report("AppMetrica", "ad_revenue",
                          {{"revenueMicros", Math::Truncate<std::int64_t>(info.revenue * 1'000'000)},
                           {"currency", "USD"},
                           {"network", info.networkName},
                           {"placementName", info.placement},
                           {"placementId", info.creativeIdentifier},
                           {"unitId", info.adUnitIdentifier}});
    AnalyticsSink::Report("Firebase", "ad_impression",
                          {{"ad_platform", "AppLovin"},
                           {"ad_source", info.networkName},
                           {"ad_unit_name", info.adUnitIdentifier},
                           {"ad_format", info.adFormat},
                           {"value", info.revenue},
                           {"currency", "USD"}});
}

// Sets normal speed outright; a different scale from before the ad is not brought back.
void ResumeGame() {
    Time::SetScale(1);
}

void OnDisplayed(AdFormat format) {
    if (format != Banner)
        Report(format, "Displayed");
    if (format == Interstitial)
        Analytics::SendEvent({"Interstitial Ad Showed"});
}

void OnClicked(AdFormat format) {
    Report(format, "Clicked");
    ResumeGame();
}

} // namespace

REGISTER_COMPONENT(Advertising) {
    fields.Optional("maxSdkKey", &Advertising::maxSdkKey);
    fields.Optional("maxAndroidRewardedUnitKey", &Advertising::maxAndroidRewardedUnitKey);
    fields.Optional("maxInterstitialUnitKey", &Advertising::maxInterstitialUnitKey);
    fields.Optional("maxBannerUnitKey", &Advertising::maxBannerUnitKey);
}

void Advertising::OnCreate() {
    Service<Advertising>::Replace(this);
    isNoAds = SavedBool("isNoAds");
    adsCount = SavedInt("cumulativeadscount", 0, Within(0, mostOfACount));
    adsRevenue = SavedInt("cumulativeadsrevenue", 0, Within(0, std::numeric_limits<int>::max()));
    // The network is looked up once, when this delay ends, so its service has to be registered by
    // then. Otherwise Show does nothing.
    Tweens::Delay(this, startDelay, TimeKind::Game, [this] { Initialize(); });
}

void Advertising::OnFrame() {
    // The exchange empties delta as it is read, so each amount enters the total once.
    if (delta != 0)
        adsRevenue.Add(std::exchange(delta, 0));
}

void Advertising::SetNoAds(bool value) {
    // Stored before the event, so listeners read the new value.
    isNoAds.SetValue(value);
    NoAdsChanged.Raise();
}

void Advertising::Initialize() {
    network = Service<IAdNetwork>::Get();
    if (!network)
        return;
    network->Initialize({.sdkKey = maxSdkKey, .hasUserConsent = true, .doNotSell = false});
    network->Loaded.Subscribe(this, &Advertising::OnLoaded);
    network->LoadFailed.Subscribe(this, &Advertising::OnLoadFailed);
    network->Displayed.Subscribe(this, &OnDisplayed);
    network->Clicked.Subscribe(this, &OnClicked);
    network->RevenuePaid.Subscribe(this, &Advertising::OnRevenuePaid);
    network->Hidden.Subscribe(this, &Advertising::OnHidden);
    network->DisplayFailed.Subscribe(this, &Advertising::OnDisplayFailed);
    network->RewardReceived.Subscribe(this, &Advertising::OnRewardReceived);
    // The screen has no room for a banner, so its first load is never asked for.
    Tweens::Delay(this, firstLoadDelay, TimeKind::Game, [this] {
        Load(Rewarded);
        Load(Interstitial);
    });
}

// Anything that is neither a banner nor rewarded falls through to the interstitial key.
const std::string& Advertising::UnitKey(AdFormat format) const {
    if (format == Banner)
        return maxBannerUnitKey;
    return format == Rewarded ? maxAndroidRewardedUnitKey : maxInterstitialUnitKey;
}

void Advertising::Show(AdFormat format, OwnedCallback onDone) {
    // Nobody would start the game again.
    if (!network)
        return;
    // There is one slot for all formats, so a new Show replaces the callback of the one before.
    callback = std::move(onDone);
    network->Show(format, UnitKey(format));
    Time::SetScale(0);
}

void Advertising::OnLoaded(AdFormat format, const AdInfo& info) {
    retryAttempt = 0;
    Report(format, "Offer Loaded");
    ReportRequest(format, "Success", info.networkName);
    // Goes around Advertising::Show, which would set the time scale to 0; OnHidden and
    // OnDisplayFailed return early for banners and would not restore it.
    if (format == Banner)
        network->Show(Banner, maxBannerUnitKey);
}

void Advertising::OnLoadFailed(AdFormat format, const std::string& error) {
    // The delay doubles with each failure in a row: 2, 4, 8 and so on up to 64, where
    // mostRetryDoublings holds it. The counter is shared by the formats, and a successful load of
    // any of them resets it.
    const auto delay = static_cast<float>(1 << std::min(++retryAttempt, mostRetryDoublings));
    Tweens::Delay(this, delay, TimeKind::Game, [this, format] { Load(format); });
    Report(format, "Offer Load Failed");
    ReportRequest(format, "Fail", error);
}

void Advertising::OnDisplayFailed(AdFormat format) {
    if (format == Banner)
        return;
    Report(format, "DisplayFailed");
    // The failed ad is replaced by a fresh load. The callback is not run, since nothing was shown.
    Load(format);
    ResumeGame();
}

void Advertising::OnHidden(AdFormat format) {
    if (format == Banner)
        return;
    Report(format, "Closed");
    Load(format);
    // A rewarded ad's callback belongs to OnRewardReceived, so closing one without a reward runs
    // nothing. A copy is run because the callback may itself call Show, which overwrites the
    // member.
    if (format == Interstitial)
        Log::Guard(OwnedCallback(callback));
    ResumeGame();
}

void Advertising::OnRewardReceived() {
    adsCount.Add(1);
    ReportCumulative("Count", adsCount.Value());
    Log::Guard(OwnedCallback(callback));
    ResumeGame();
}

void Advertising::OnRevenuePaid(AdFormat format, const AdInfo& info) {
    // Fractions of a cent are dropped: 0.037 gives 3 cents, and 0.004 gives none. ReportImpression
    // and AdRevenueGained still get the exact revenue.
    const int cents = Math::Truncate(info.revenue * 100);
    if (format == Rewarded) {
        delta = cents;
        Analytics::SendEvent({"Rewarded Ad Paid"});
    }
    // Sends one event for each cent gained. With AdsRevenue() at 120 and 3 new cents, it reports
    // 121, 122 and 123. The 64-bit counter keeps the sum from overflowing an int.
    for (std::int64_t cent = 1; cent <= cents; ++cent)
        ReportCumulative("Revenue (every cent)", AdsRevenue() + cent);
    // Added after the loop, which counts up from the old total. Rewarded cents wait in delta for
    // OnFrame instead.
    if (format != Rewarded)
        adsRevenue.Add(cents);
    ReportImpression(info);

    // The completion events follow the payment, not the closing of the ad. A banner is loaded
    // again here because OnHidden ignores banners.
    switch (format) {
    case Rewarded: RewardedCompleted.Raise(); break;
    case Interstitial: InterstitialCompleted.Raise(); break;
    case Banner:
        Load(Banner);
        BannerCompleted.Raise();
        break;
    }
    AdRevenueGained.Raise(info.revenue);
}
