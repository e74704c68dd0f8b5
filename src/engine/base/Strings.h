#pragma once

#include <charconv>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// Locale-free cutting and parsing. The views point into the text that was passed in.
namespace Strings {

std::string_view Trim(std::string_view text);

/// Keeps empty pieces, so there is always one more piece than separators.
std::vector<std::string_view> Split(std::string_view text, char separator);

/// Every occurrence, from left to right.
std::string Replace(std::string_view text, std::string_view from, std::string_view to);

/// Only the letters A to Z have a case here.
bool EqualsIgnoringCase(std::string_view a, std::string_view b);

/// The number that the whole of `text` spells, if it fits.
template <class Number>
std::optional<Number> Parse(std::string_view text) {
    Number value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() ? std::optional(value) : std::nullopt;
}

} // namespace Strings
