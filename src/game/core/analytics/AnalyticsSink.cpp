/*
 * Passes activations and events to the sink in use, and supplies one that appends them to a file
 * as JSON lines. Both calls go through WithSink, which turns whatever the sink throws into a
 * warning. Set swaps the shared sink, so later calls go to the new one.
 */
#include "game/core/analytics/AnalyticsSink.h"

#include "engine/base/Global.h"
#include "engine/base/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/BoundedFile.h"

namespace {

class AnalyticsFile : public IAnalyticsSink {
public:
    // An activation is written as an ordinary record whose parameters are the settings. The API
    // key is ignored, so it does not reach the file.
    void Activate(const std::string& service, const std::string&, const AnalyticsData& settings) override {
        Report(service, "activate", settings);
    }

    void Report(const std::string& service, const std::string& event, const AnalyticsData& parameters) override {
        const std::string& folder = Application::Options().dataDir;
        // Without a data folder the record is dropped silently.
        if (folder.empty())
            return;
        const AnalyticsData record = {{"time", (Clock::UtcNow() - Clock::unixEpoch) / Clock::second},
                                      {"service", service},
                                      {"event", event},
                                      {"parameters", parameters}};
        BoundedFile(folder + "/analytics.jsonl", mostBytes).AppendLine(DictionaryToJson(record));
    }

private:
    static constexpr std::uintmax_t mostBytes = 1 << 20;
};

Global<std::shared_ptr<IAnalyticsSink>> current;

template <class Call>
void WithSink(Call call) {
    // The file sink is made on first use, and again on the next call after Set was given a null
    // pointer.
    if (!*current)
        *current = std::make_shared<AnalyticsFile>();
    try {
        call(**current);
    } catch (...) {
        Log::Warning("An analytics event was lost: {}", Log::Describe(std::current_exception()));
    }
}

} // namespace

void AnalyticsSink::Activate(const std::string& service, const std::string& apiKey, const AnalyticsData& settings) {
    WithSink([&](IAnalyticsSink& sink) { sink.Activate(service, apiKey, settings); });
}

void AnalyticsSink::Report(const std::string& service, const std::string& event, const AnalyticsData& parameters) {
    WithSink([&](IAnalyticsSink& sink) { sink.Report(service, event, parameters); });
}

void AnalyticsSink::Set(std::shared_ptr<IAnalyticsSink> sink) {
    *current = std::move(sink);
}
