#pragma once

#include "game/core/analytics/AnalyticsSink.h"

/// Takes the place of the analytics file until shut-down.
class AnalyticsLog : public IAnalyticsSink {
public:
    static std::shared_ptr<AnalyticsLog> Install() {
        const auto log = std::make_shared<AnalyticsLog>();
        AnalyticsSink::Set(log);
        return log;
    }

    void Activate(const std::string&, const std::string&, const AnalyticsData&) override {}
    void Report(const std::string& service, const std::string& event, const AnalyticsData& parameters) override {
        events.push_back(service + ' ' + event + ' ' + DictionaryToJson(parameters));
    }

    /// Like `AppMetrica Tasks {"T1":""}`.
    std::vector<std::string> events;
};
