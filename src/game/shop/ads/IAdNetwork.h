#pragma once

#include "engine/base/Enum.h"
#include "engine/base/Event.h"

#include <string>

NAMED_ENUM(AdFormat, Rewarded, Interstitial, Banner);

/// What the network says about one advertisement.
struct AdInfo {
    /// In US dollars.
    double revenue = 0;
    std::string networkName, adUnitIdentifier, placement, creativeIdentifier, adFormat;
};

/// The outside service that supplies advertisements; `Service<IAdNetwork>` holds it.
///
/// Its events come on the main thread, never inside the call that causes them, and without needing game time.
/// Every Show ends in Hidden or DisplayFailed.
class IAdNetwork {
public:
    struct Settings {
        std::string sdkKey;
        bool hasUserConsent = false;
        bool doNotSell = true;
    };

    virtual ~IAdNetwork() = default;

    virtual void Initialize(const Settings& settings) = 0;
    virtual void Load(AdFormat format, const std::string& unitId) = 0;
    virtual bool IsReady(AdFormat format, const std::string& unitId) const = 0;
    virtual void Show(AdFormat format, const std::string& unitId) = 0;

    Event<AdFormat, AdInfo> Loaded, RevenuePaid;
    /// With the error's message.
    Event<AdFormat, std::string> LoadFailed;
    Event<AdFormat> Displayed, DisplayFailed, Clicked, Hidden;
    /// A rewarded advertisement has been watched for long enough.
    Event<> RewardReceived;
};
