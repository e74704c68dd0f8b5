// The providers that an AnalyticsLoader can list. Only scene files name them.

#include "engine/data/Fields.h"
#include "game/core/analytics/Analytics.h"
#include "game/core/analytics/AnalyticsSink.h"

namespace {

/// The one provider that sends the game's events.
class AppMetricaProvider : public Owner, public IAnalyticsProvider {
public:
    static void Describe(Fields<AppMetricaProvider>& fields);

    void Initialize() override {
        AnalyticsSink::Activate(service, androidApiKey,
                                {{"crashReporting", true},
                                 {"sessionTimeout", 10},
                                 {"locationTracking", false},
                                 {"logs", true},
                                 {"firstActivationAsUpdate", false},
                                 {"dataSendingEnabled", true}});
    }

    void Send(const AnalyticsEventInfo& eventInfo) override {
        AnalyticsSink::Report(service, eventInfo.eventName, eventInfo.data);
    }

private:
    static constexpr const char* service = "AppMetrica";

    /// Used on every platform.
    std::string androidApiKey;
    std::string iosApiKey;
};

REGISTER_TYPE(AppMetricaProvider) {
    fields.Required("androidApiKey", &AppMetricaProvider::androidApiKey);
    fields.Optional("iosApiKey", &AppMetricaProvider::iosApiKey);
}

/// Only starts the attribution service; milestones and advertising report to it themselves.
class AdjustProvider : public Owner, public IAnalyticsProvider {
public:
    static void Describe(Fields<AdjustProvider>& fields);

    void Initialize() override { AnalyticsSink::Activate("Adjust"); }
    void Send(const AnalyticsEventInfo&) override {}
};

REGISTER_TYPE(AdjustProvider) {}

/// Reports nothing but the activation of the app.
class FacebookProvider : public Owner, public IAnalyticsProvider {
public:
    static void Describe(Fields<FacebookProvider>& fields);

    void Initialize() override {
        AnalyticsSink::Activate(
            "Facebook", {},
            {{"advertiserTracking", true}, {"autoLogAppEvents", true}, {"advertiserIdCollection", true}});
    }
    void Send(const AnalyticsEventInfo&) override {}
};

REGISTER_TYPE(FacebookProvider) {}

} // namespace
