#pragma once

#include "engine/base/Enum.h"
#include "engine/base/OrderedMap.h"

#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

struct AnalyticsValue;
/// The parameters of an event, in the order they are sent.
using AnalyticsData = OrderedMap<std::string, AnalyticsValue>;

/// One parameter. A default one is missing, and is not sent.
struct AnalyticsValue {
    AnalyticsValue() = default;
    AnalyticsValue(std::string text) : value(std::move(text)) {}
    AnalyticsValue(const char* text) : value(std::string(text)) {}
    AnalyticsValue(bool flag) : value(flag) {}
    AnalyticsValue(int number) : value(std::int64_t{number}) {}
    AnalyticsValue(std::int64_t number) : value(number) {}
    AnalyticsValue(float number) : value(number) {}
    AnalyticsValue(double number) : value(number) {}
    AnalyticsValue(AnalyticsData nested) : value(std::move(nested)) {}
    /// Integers of any other kind, and enumerations, go as texts.
    AnalyticsValue(std::integral auto number) : value(std::to_string(number)) {}
    AnalyticsValue(NamedEnum auto member) : value(EnumName(member)) {}

    std::variant<std::monostate, std::string, bool, std::int64_t, float, double, AnalyticsData> value;
};

/// A named event. It takes the player's progress along as meta-data, as it stands when the event is built.
struct AnalyticsEventInfo {
    /// One step of a path. A plain string would also swallow a pair like `{"level", 3}`, and make "lev" of it.
    struct PathKey {
        PathKey(std::string text) : text(std::move(text)) {}
        PathKey(const char* text) : text(text) {}

        std::string text;
    };

    /// `{"Ads", "Shop"}` gives the meta-data and then Ads: {Shop: ""}.
    AnalyticsEventInfo(std::string eventName, std::initializer_list<PathKey> path = {})
        : eventName(std::move(eventName)) {
        SetPath(path);
    }
    template <std::same_as<std::vector<std::string>> Path>
    AnalyticsEventInfo(std::string eventName, const Path& path) : eventName(std::move(eventName)) {
        SetPath({path.begin(), path.end()});
    }
    /// `{{"level", 3}}` gives that and then the meta-data, whose keys it must not hold.
    AnalyticsEventInfo(std::string eventName, AnalyticsData data);

    std::string eventName;
    AnalyticsData data;

private:
    void SetPath(const std::vector<PathKey>& path);
};

/// Compact JSON, without the missing values.
std::string DictionaryToJson(const AnalyticsData& data);
