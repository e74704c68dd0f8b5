#pragma once

#include "engine/base/Enum.h"

#include <glm/fwd.hpp>

#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

/// Numbers and patterns as text. `Format` and `Number` are for the player and take the device's decimal separator;
/// all the rest is the same on every device, for saves and the wire. Zero never has a sign.
///
/// A number's style is one of:
///   ""             general: up to 15 significant digits (7 for a float); "1E+15" and "1E-05" from those sizes on
///   "F2"           that many decimals
///   "00", "0.##"   a picture: 0 is a digit, # a digit if it is needed, anything around them is copied
///   "+0.#;-0.#"    one picture for zero and above, one for negative numbers
/// Styles round halves away from zero.
namespace Text {

/// One value to put into a pattern. An enumeration gives its name, a bool "True" or "False".
struct Argument {
    Argument(std::string text) : value(std::move(text)) {}
    Argument(std::string_view text) : value(std::string(text)) {}
    Argument(const char* text) : value(std::string(text)) {}
    Argument(double number) : value(number) {}
    Argument(float number) : value(number) {}
    Argument(std::integral auto number) : value(static_cast<std::int64_t>(number)) {}
    Argument(char letter) : value(std::string(1, letter)) {}
    Argument(bool flag) : Argument(flag ? "True" : "False") {}
    Argument(NamedEnum auto member) : value(EnumName(member)) {}

    std::variant<std::string, std::int64_t, double, float> value;
};

/// Fills in "{0}" and "{0:style}"; "{{" and "}}" give a brace. Patterns come from translators, so a placeholder
/// that is malformed or has no argument is left as it stands.
std::string Fill(std::string_view pattern, std::initializer_list<Argument> arguments, std::string_view separator);

std::string_view DecimalSeparator();
/// It is "." until this is called.
void SetDecimalSeparator(std::string separator);
/// What the user's settings ask for.
std::string DeviceDecimalSeparator();

template <class... Args>
std::string Format(std::string_view pattern, const Args&... arguments) {
    return Fill(pattern, {Argument(arguments)...}, DecimalSeparator());
}
template <class... Args>
std::string FormatInvariant(std::string_view pattern, const Args&... arguments) {
    return Fill(pattern, {Argument(arguments)...}, ".");
}

std::string Number(const Argument& number, std::string_view style = {});
/// The general style with a point, as saves hold it.
std::string General(const Argument& number);
/// "(1.00, -2.50, 0.00)", by which saves tell the objects of a scene apart.
std::string PositionKey(glm::vec3 position);

/// Reads what General writes, and allows blanks around it, a plus sign and commas between thousands.
std::optional<double> ParseDouble(std::string_view text);
/// Allows blanks around the digits and a sign.
std::optional<std::int64_t> ParseLong(std::string_view text);

} // namespace Text
