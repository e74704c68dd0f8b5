/*
 * Fills an event's data and turns it into JSON. The constructor shown here and SetPath both add
 * the meta-data on the player's progress, and SetPath also nests its keys into a single entry.
 * DictionaryToJson and Encode call each other, so nested data becomes nested objects.
 */
#include "game/core/analytics/AnalyticsEventInfo.h"

#include "game/core/DataManager.h"
#include "game/core/analytics/Analytics.h"

namespace {

void AddMetaData(AnalyticsData& data) {
    const Ref<DataManager> dataManager = DataManager::Instance();
    const auto progress = dataManager ? Analytics::CurrentProgress() : std::nullopt;
    if (!progress)
        return;
    // Both times are local, as the install date is saved that way. 36 hours are 129600 seconds, or
    // 1.5 days, which is sent as 1.
    const double secondsFromInstall = Clock::SecondsBetween(dataManager->InstallDate(), Clock::LocalNow());
    const AnalyticsData metaData = {
        {"MD Current Task", progress->currentTask.value_or("FINISHED")},
        {"MD Playtime", progress->playtimeMinutes},
        {"MD Days From Install", Math::Truncate(secondsFromInstall / (Clock::day / Clock::second))},
        {"MD Items Amount", progress->itemsAmount}};
    for (const auto& [key, value] : metaData) {
        // The meta-data goes in once per event: a second pass over the same data, or a caller's
        // own "MD Playtime", throws here.
        if (data.Contains(key))
            throw std::invalid_argument(fmt::format("The event already has the key '{}'", key));
        data.Set(key, value);
    }
}

std::string Encode(const std::string& text) {
    std::string json = "\"";
    for (const char letter : text) {
        switch (letter) {
        case '\\': json += "\\\\"; break;
        case '"': json += "\\\""; break;
        case '\n': json += "\\n"; break;
        case '\r': json += "\\r"; break;
        case '\t': json += "\\t"; break;
        default:
            if (const unsigned char code = letter; code < ' ')
                json += fmt::format("\\u{:04X}", code);
            else
                json += letter;
        }
    }
    return json + '"';
}

// The type is settled at compile time, so the cast to double is built only for the remaining,
// numeric types. An infinity is written as the quoted text "inf".
template <class Value>
std::string Encode(const Value& value) {
    if constexpr (std::same_as<Value, std::monostate>)
        return "null";
    else if constexpr (std::same_as<Value, AnalyticsData>)
        return DictionaryToJson(value);
    else if (std::isfinite(static_cast<double>(value)))
        return fmt::format("{}", value);
    else
        return Encode(fmt::format("{}", value)); // JSON has no number for these.
}

} // namespace

void AnalyticsEventInfo::SetPath(const std::vector<PathKey>& path) {
    AddMetaData(data);
    if (path.empty())
        return;
    // Built from the innermost key outwards: the path a, b, c gives a: {b: {c: ""}}. The loop
    // stops before index 0, since the first key goes into the event's data itself.
    AnalyticsValue inner = "";
    for (std::size_t i = path.size() - 1; i > 0; --i)
        inner = AnalyticsData{{path[i].text, std::move(inner)}};
    data.Set(path.front().text, std::move(inner));
}

AnalyticsEventInfo::AnalyticsEventInfo(std::string eventName, AnalyticsData data)
    : eventName(std::move(eventName)), data(std::move(data)) {
    // Needs `this->`, because the plain name is the parameter, which has already been moved from.
    AddMetaData(this->data);
}

std::string DictionaryToJson(const AnalyticsData& data) {
    std::string members;
    for (const auto& [key, parameter] : data) {
        // An entry without a value is left out instead of written as null.
        if (std::holds_alternative<std::monostate>(parameter.value))
            continue;
        // The comma depends on what has been written, so a skipped first entry leaves no leading
        // comma.
        members += members.empty() ? "" : ",";
        members += Encode(key) + ':' + std::visit([](const auto& value) { return Encode(value); }, parameter.value);
    }
    return '{' + members + '}';
}
