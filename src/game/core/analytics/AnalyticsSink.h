#pragma once

#include "game/core/analytics/AnalyticsEventInfo.h"

#include <memory>

/// The platform's end of the outside analytics services, which are told apart by name.
class IAnalyticsSink {
public:
    virtual ~IAnalyticsSink() = default;

    /// `apiKey` is empty for a service that has none.
    virtual void Activate(const std::string& service, const std::string& apiKey, const AnalyticsData& settings) = 0;
    virtual void Report(const std::string& service, const std::string& event, const AnalyticsData& parameters) = 0;
};

/// The sink in use. Unless another is set, each event is a line of JSON in "analytics.jsonl" in the data folder.
/// Its failures end here as warnings, since losing an event must never disturb the game.
namespace AnalyticsSink {

void Activate(const std::string& service, const std::string& apiKey = {}, const AnalyticsData& settings = {});
void Report(const std::string& service, const std::string& event, const AnalyticsData& parameters = {});

void Set(std::shared_ptr<IAnalyticsSink> sink);

} // namespace AnalyticsSink
