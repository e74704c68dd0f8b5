#pragma once

#include "engine/base/OrderedMap.h"
#include "engine/data/Json.h"

#include <glm/fwd.hpp>

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <optional>
#include <type_traits>

/// Makes a record a JSON object whose keys are the names of these fields, in this order. It goes among the public
/// members. Reading ignores unknown keys, and a field whose key is missing or null keeps its value.
///
///     struct Slot {
///         JSON_FIELDS(type, itemId);
///         ItemType type{};
///         std::int64_t itemId = -1;
///     };
///
/// A field can be a bool, number, text, enumeration (written as its number), `Vec3`, `Json`, another record, or a
/// `vector`, `optional`, `shared_ptr` or `OrderedMap` of these. Other types specialise `JsonCodec`.
#define JSON_FIELDS(...)                                                                                               \
    void ReadJsonFields(const Json& jsonObject) {                                                                      \
        JsonDetail::ReadFields(jsonObject, #__VA_ARGS__, {__VA_ARGS__});                                               \
    }                                                                                                                  \
    Json WriteJsonFields() const {                                                                                     \
        return JsonDetail::WriteFields(#__VA_ARGS__, {__VA_ARGS__});                                                   \
    }                                                                                                                  \
    static_assert(true)

/// How a type is read from JSON and written to it.
template <class T>
struct JsonCodec {
    static void Read(const Json& json, T& record) { record.ReadJsonFields(json); }
    static Json Write(const T& record) { return record.WriteJsonFields(); }
};

template <class T>
Json ToJson(const T& value) {
    return JsonCodec<T>::Write(value);
}
template <class T>
std::string ToJsonText(const T& value) {
    return ToJson(value).ToText();
}

/// Throws JsonError, naming the field, if a value is of the wrong kind or does not fit.
template <class T>
T FromJson(const Json& json) {
    T value{};
    JsonCodec<T>::Read(json, value);
    return value;
}
template <class T>
T FromJsonText(std::string_view text) {
    return FromJson<T>(Json::Parse(text));
}

namespace JsonDetail {

/// A field of any type, to be read into.
struct Target {
    template <class T>
        requires(!std::same_as<T, Target>)
    Target(T& field)
        : field(&field), read([](const Json& json, void* into) { JsonCodec<T>::Read(json, *static_cast<T*>(into)); }) {}

    void* field;
    void (*read)(const Json&, void*);
};

/// A field of any type, written.
struct Source {
    template <class T>
    Source(const T& field) : json(ToJson(field)) {}

    Json json;
};

/// `names` has one name for each field, with commas between them.
void ReadFields(const Json& object, std::string_view names, std::initializer_list<Target> fields);
Json WriteFields(std::string_view names, std::initializer_list<Source> fields);

template <class T, auto Get>
struct Plain {
    static void Read(const Json& json, T& value) { value = (json.*Get)(); }
    static Json Write(const T& value) { return value; }
};

} // namespace JsonDetail

template <>
struct JsonCodec<bool> : JsonDetail::Plain<bool, &Json::AsBool> {};
template <>
struct JsonCodec<float> : JsonDetail::Plain<float, &Json::AsFloat> {};
template <>
struct JsonCodec<double> : JsonDetail::Plain<double, &Json::AsDouble> {};
template <>
struct JsonCodec<std::string> : JsonDetail::Plain<std::string, &Json::AsString> {};

template <>
struct JsonCodec<Json> {
    static void Read(const Json& json, Json& value) { value = json; }
    static Json Write(const Json& value) { return value; }
};

template <>
struct JsonCodec<glm::vec3> {
    static void Read(const Json& json, glm::vec3& vector);
    static Json Write(const glm::vec3& vector);
};

template <class T>
    requires std::integral<T> || std::is_enum_v<T>
struct JsonCodec<T> {
    using Integer =
        typename std::conditional_t<std::is_enum_v<T>, std::underlying_type<T>, std::type_identity<T>>::type;

    static void Read(const Json& json, T& value) {
        const std::int64_t number = json.AsInteger();
        if (!std::in_range<Integer>(number))
            throw JsonError("the number is out of range");
        value = static_cast<T>(number);
    }
    static Json Write(T value) { return static_cast<Integer>(value); }
};

template <class T>
struct JsonCodec<std::vector<T>> {
    static void Read(const Json& json, std::vector<T>& list) {
        list.clear();
        for (const Json& item : json.Items())
            list.push_back(FromJson<T>(item));
    }
    static Json Write(const std::vector<T>& list) {
        Json array = Json::Array();
        for (const T& item : list)
            array.Add(ToJson(item));
        return array;
    }
};

template <class T>
struct JsonCodec<std::optional<T>> {
    static void Read(const Json& json, std::optional<T>& value) {
        value = json.IsNull() ? std::nullopt : std::optional(FromJson<T>(json));
    }
    static Json Write(const std::optional<T>& value) { return value ? ToJson(*value) : Json(); }
};

/// Never reads as empty, so what it holds needs no check.
template <class T>
struct JsonCodec<std::shared_ptr<T>> {
    static void Read(const Json& json, std::shared_ptr<T>& value) {
        JsonCodec<T>::Read(json, *(value = std::make_shared<T>()));
    }
    static Json Write(const std::shared_ptr<T>& value) { return value ? ToJson(*value) : Json(); }
};

/// Two parallel lists; what one has more than the other is dropped.
template <class Key, class Value>
struct JsonCodec<OrderedMap<Key, Value>> {
    struct Lists {
        JSON_FIELDS(keyData, valueData);
        std::vector<Key> keyData;
        std::vector<Value> valueData;
    };

    static void Read(const Json& json, OrderedMap<Key, Value>& map) {
        const auto lists = FromJson<Lists>(json);
        map.clear();
        for (std::size_t i = 0; i < std::min(lists.keyData.size(), lists.valueData.size()); ++i)
            map.Set(lists.keyData[i], lists.valueData[i]);
    }
    static Json Write(const OrderedMap<Key, Value>& map) {
        Lists lists{.keyData = map.Keys()};
        for (const auto& [key, value] : map)
            lists.valueData.push_back(value);
        return ToJson(lists);
    }
};
