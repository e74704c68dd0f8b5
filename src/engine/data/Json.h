#pragma once

#include <concepts>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

/// A text that is not JSON, or a value of the wrong kind. The message never quotes the input, which may be a secret.
class JsonError : public std::runtime_error {
public:
    using runtime_error::runtime_error;
};

/// A JSON value. Objects keep their keys in order, and numbers keep their digits: 0.10 stays 0.10.
/// For records, see JsonRecord.h.
class Json {
public:
    enum class Kind { Null, Bool, Number, String, Array, Object };
    using Member = std::pair<std::string, Json>;

    static constexpr int deepestNesting = 64;

    /// Throws JsonError. Of a key that is given twice, the last value holds.
    static Json Parse(std::string_view text);

    static Json Array(std::vector<Json> items = {});
    static Json Object(std::vector<Member> members = {});

    Json();
    Json(std::same_as<bool> auto flag) : Json(Kind::Bool, flag ? "true" : "false") {}
    template <std::integral Integer>
        requires(!std::same_as<Integer, bool>)
    Json(Integer number) : Json(Kind::Number, std::to_string(number)) {}
    /// Takes the fewest digits that read back the same. JSON has no infinity or not-a-number; they become null.
    Json(double number);
    Json(float number);
    Json(std::string text) : Json(Kind::String, std::move(text)) {}
    Json(std::string_view text) : Json(std::string(text)) {}
    Json(const char* text) : Json(std::string(text)) {}

    Kind GetKind() const { return kind; }
    bool IsNull() const { return kind == Kind::Null; }
    bool IsString() const { return kind == Kind::String; }
    bool IsObject() const { return kind == Kind::Object; }

    /// Each of these throws JsonError for a value of another kind, or one that does not fit.
    bool AsBool() const;
    std::int64_t AsInteger() const;
    double AsDouble() const;
    float AsFloat() const;
    /// The number as it was written.
    const std::string& NumberText() const;
    const std::string& AsString() const;
    const std::vector<Json>& Items() const;
    const std::vector<Member>& Members() const;

    /// The value under `key`; null when there is none or this is no object.
    const Json& operator[](std::string_view key) const;
    /// Replaces a member of an object in place, or appends it.
    void Set(std::string key, Json value);
    /// Appends to an array.
    void Add(Json item);

    /// Without white space. Bytes that are not UTF-8 become the replacement character.
    std::string ToText() const;

    bool operator==(const Json& other) const;

private:
    class Parser;

    Json(Kind kind, std::string text);

    void Require(Kind wanted) const;
    void AppendTo(std::string& out) const;

    Kind kind = Kind::Null;
    /// The content of a string; the spelling of a number or a bool.
    std::string text;
    std::vector<Json> items;
    std::vector<Member> members;
};
