/*
 * Holds JSON as a tree of values and converts it from and to text. Parse feeds the text through
 * the nlohmann SAX parser into Parser, which keeps the open containers on a stack and places each
 * finished value in the one above it. Numbers stay as text until AsInteger, AsDouble or AsFloat
 * converts them, so the caller's choice of type decides the precision. A value of the wrong kind,
 * or text that cannot be parsed, ends in a JsonError.
 */
#include "engine/data/Json.h"

#include "engine/base/Strings.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

namespace {

std::string Quoted(const std::string& text) {
    // Invalid UTF-8 is replaced; with the default handler, dump would throw on it.
    return nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

template <class Real>
std::string Spell(Real number) {
    // Gives the shortest digits that read back as the same `Real`. Negative zero equals 0 too and
    // so loses its sign.
    return number == 0 ? "0" : fmt::format("{}", number);
}

template <class Real>
Real ParseReal(const std::string& text) {
    // Callers pass the text of a number, so failure is put down to range: 1e39 fits a double but
    // not a float.
    if (const auto number = Strings::Parse<Real>(text))
        return *number;
    throw JsonError("the number is out of range");
}

} // namespace

class Json::Parser final : public nlohmann::json::json_sax_t {
public:
    bool null() override { return Place({}); }
    bool boolean(bool flag) override { return Place(flag); }
    bool number_integer(number_integer_t number) override { return Place(number); }
    bool number_unsigned(number_unsigned_t number) override { return Place(number); }
    // Keeps the digits as spelled and ignores the parsed double, so AsFloat rounds just once.
    bool number_float(number_float_t, const string_t& digits) override { return Place({Kind::Number, digits}); }
    bool string(string_t& text) override { return Place(text); }
    bool binary(binary_t&) override { return false; }

    bool start_object(std::size_t) override { return Open(Object()); }
    bool start_array(std::size_t) override { return Open(Array()); }
    bool end_object() override { return Close(); }
    bool end_array() override { return Close(); }
    bool key(string_t& name) override {
        unfinished.back().nextKey = name;
        return true;
    }

    bool parse_error(std::size_t position, const std::string&, const nlohmann::json::exception&) override {
        // Throwing here leaves Parse without a result to return, which is why it can ignore what
        // `sax_parse` returns.
        throw JsonError(fmt::format("invalid JSON at byte {}", position));
    }

    Json result;

private:
    struct Container {
        Json value;
        // Waits here until the value is complete. In {"a":{"b":1}} the outer container holds "a"
        // while the inner one handles "b".
        std::string nextKey;
    };

    bool Open(Json container) {
        // Limits how many containers are open at once, and with that how deep AppendTo and the
        // destructor recurse on a parsed value.
        if (std::ssize(unfinished) == deepestNesting)
            throw JsonError("the JSON is nested too deeply");
        unfinished.push_back({.value = std::move(container)});
        return true;
    }

    bool Close() {
        // Taken off the stack before it is placed, so that Place finds the parent at the back.
        Json finished = std::move(unfinished.back().value);
        unfinished.pop_back();
        return Place(std::move(finished));
    }

    // With nothing open, the value is the whole document. A repeated key replaces the earlier
    // value through Set: {"a":1,"a":2} gives 2.
    bool Place(Json value) {
        if (unfinished.empty())
            result = std::move(value);
        else if (Container& parent = unfinished.back(); parent.value.IsObject())
            parent.value.Set(std::move(parent.nextKey), std::move(value));
        else
            parent.value.Add(std::move(value));
        return true;
    }

    std::vector<Container> unfinished;
};

Json Json::Parse(std::string_view text) {
    Parser parser;
    nlohmann::json::sax_parse(text, &parser);
    return std::move(parser.result);
}

Json Json::Array(std::vector<Json> items) {
    Json array(Kind::Array, {});
    array.items = std::move(items);
    return array;
}

// Takes the members as they come. Unlike with Set, a repeated name stays, and operator[] finds the
// first.
Json Json::Object(std::vector<Member> members) {
    Json object(Kind::Object, {});
    object.members = std::move(members);
    return object;
}

Json::Json() = default;

Json::Json(Kind kind, std::string text) : kind(kind), text(std::move(text)) {}

// JSON has no spelling for infinity or NaN, so these become null.
Json::Json(double number) : Json(std::isfinite(number) ? Json(Kind::Number, Spell(number)) : Json()) {}

// Not widened to double, which would spell 0.1f as 0.10000000149011612 instead of 0.1.
Json::Json(float number) : Json(std::isfinite(number) ? Json(Kind::Number, Spell(number)) : Json()) {}

void Json::Require(Kind wanted) const {
    // Indexed by the value of Kind, so the order must follow its enumerators.
    constexpr std::array names{"null", "true or false", "a number", "a string", "an array", "an object"};
    if (kind != wanted)
        throw JsonError(fmt::format("expected {}, found {}", names.at(static_cast<std::size_t>(wanted)),
                                    names.at(static_cast<std::size_t>(kind))));
}

bool Json::AsBool() const {
    Require(Kind::Bool);
    return text == "true";
}

std::int64_t Json::AsInteger() const {
    // Tried first so that large integers stay exact. 5.0 and 1e3 take the way through double below
    // and give 5 and 1000; 5.5 is refused.
    if (const auto exact = Strings::Parse<std::int64_t>(NumberText()))
        return *exact;
    // Some writers spell 5 as 5.0. Beyond this size a double may already have lost digits.
    constexpr double largestExact = 0x1p53;
    const double number = AsDouble();
    if (number != std::trunc(number) || std::abs(number) >= largestExact)
        throw JsonError("expected a whole number");
    return static_cast<std::int64_t>(number);
}

double Json::AsDouble() const {
    return ParseReal<double>(NumberText());
}

float Json::AsFloat() const {
    return ParseReal<float>(NumberText());
}

const std::string& Json::NumberText() const {
    Require(Kind::Number);
    return text;
}

const std::string& Json::AsString() const {
    Require(Kind::String);
    return text;
}

const std::vector<Json>& Json::Items() const {
    Require(Kind::Array);
    return items;
}

const std::vector<Json::Member>& Json::Members() const {
    Require(Kind::Object);
    return members;
}

const Json& Json::operator[](std::string_view key) const {
    // Stands in for a missing key, which thus looks like a stored null. A value that is not an
    // object has no members and gives null as well, so lookups can be chained.
    static const Json null;
    const auto found = std::ranges::find(members, key, &Member::first);
    return found == members.end() ? null : found->second;
}

void Json::Set(std::string key, Json value) {
    Require(Kind::Object);
    // A replaced value keeps its place, so members stay in the order in which their names were
    // first set.
    if (const auto found = std::ranges::find(members, key, &Member::first); found != members.end())
        found->second = std::move(value);
    else
        members.emplace_back(std::move(key), std::move(value));
}

void Json::Add(Json item) {
    Require(Kind::Array);
    items.push_back(std::move(item));
}

std::string Json::ToText() const {
    std::string out;
    AppendTo(out);
    return out;
}

void Json::AppendTo(std::string& out) const {
    const char* separator = "";
    switch (kind) {
    case Kind::Null: out += "null"; break;
    case Kind::Bool:
    // The text is already valid JSON, so a parsed 1.50 is written as 1.50 again.
    case Kind::Number: out += text; break;
    case Kind::String: out += Quoted(text); break;
    case Kind::Array:
        out += '[';
        // The exchange yields an empty string for the first item and a comma from then on.
        for (const Json& item : items)
            item.AppendTo(out += std::exchange(separator, ","));
        out += ']';
        break;
    case Kind::Object:
        out += '{';
        for (const auto& [key, value] : members)
            value.AppendTo(out += std::exchange(separator, ",") + Quoted(key) + ':');
        out += '}';
        break;
    }
}

// Compares spelling and order: 5 differs from 5.0, and so do objects whose members are ordered
// differently.
bool Json::operator==(const Json& other) const = default;
