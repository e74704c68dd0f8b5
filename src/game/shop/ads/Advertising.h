#pragma once

#include "engine/base/OwnedCallback.h"
#include "engine/scene/Component.h"
#include "engine/scene/Singleton.h"
#include "game/core/saves/SavedVar.h"
#include "game/shop/ads/IAdNetwork.h"

/// Keeps advertisements loaded, shows them while game time stands still, and reports all that happens to them.
/// It also holds the no-ads flag. Without an ad network nothing is ever ready.
class Advertising : public Component, public Singleton<Advertising> {
public:
    static void Describe(Fields<Advertising>& fields);

    /// A prestige clears it, and the shop sets it again once the store says that the product is owned.
    bool IsNoAds() const { return isNoAds.Value(); }
    void SetNoAds(bool value);
    /// In whole US cents, since the last prestige.
    int AdsRevenue() const { return adsRevenue.Value(); }

    bool IsRewardedReady() const { return IsReady(AdFormat::Rewarded); }
    bool IsInterstitialReady() const { return IsReady(AdFormat::Interstitial); }
    /// Neither minds the no-ads flag. The callback runs when the reward is earned, or the interstitial closed.
    void ShowRewarded(OwnedCallback onReward) { Show(AdFormat::Rewarded, std::move(onReward)); }
    void ShowInterstitial(OwnedCallback onClosed) { Show(AdFormat::Interstitial, std::move(onClosed)); }

    /// A view of that format has paid.
    Event<> RewardedCompleted, InterstitialCompleted, BannerCompleted;
    /// With the US dollars of any view.
    Event<double> AdRevenueGained;
    Event<> NoAdsChanged;

private:
    void OnCreate() override;
    void OnFrame() override;

    void Initialize();
    const std::string& UnitKey(AdFormat format) const;
    bool IsReady(AdFormat format) const { return network && network->IsReady(format, UnitKey(format)); }
    void Load(AdFormat format) const { network->Load(format, UnitKey(format)); }
    void Show(AdFormat format, OwnedCallback onDone);

    void OnLoaded(AdFormat format, const AdInfo& info);
    void OnLoadFailed(AdFormat format, const std::string& error);
    void OnDisplayFailed(AdFormat format);
    void OnHidden(AdFormat format);
    void OnRewardReceived();
    void OnRevenuePaid(AdFormat format, const AdInfo& info);

    std::string maxSdkKey, maxAndroidRewardedUnitKey, maxInterstitialUnitKey, maxBannerUnitKey;

    Ref<IAdNetwork> network;
    /// Failed loads, of any format, since the last good one.
    int retryAttempt = 0;
    /// The cents of a rewarded view, which are saved on the next frame.
    int delta = 0;
    SavedBool isNoAds;
    SavedInt adsCount, adsRevenue;
    /// Of the last show, of either format.
    OwnedCallback callback;
};
