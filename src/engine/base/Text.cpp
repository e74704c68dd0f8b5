/*
 * Formats numbers, fills patterns and parses numbers back. Fill hands each placeholder to
 * Placeholder, which picks the argument and its style for Write. Write returns text as it is and
 * turns a finite number into a Decimal, which Styled lays out in general, fixed or picture form.
 * The separator is passed down from the entry point, so only Number depends on the shared culture
 * setting; parsing expects a point.
 */
#include "engine/base/Text.h"

#include "engine/base/Global.h"
#include "engine/base/Strings.h"

#include <glm/vec3.hpp>
#include <langinfo.h>

#include <algorithm>
#include <clocale>
#include <cmath>

namespace Text {
namespace {

struct Culture {
    std::string decimalSeparator = ".";
};
Global<Culture> culture;

// Significant digits kept before any styling. With 7 for a float, 0.1f reads 0.1 and not
// 0.100000001; 19 is the longest an int64 gets, so whole numbers never take the exponent form.
constexpr int doubleDigits = 15;
constexpr int floatDigits = 7;
constexpr int integerDigits = 19;
constexpr int smallestPlainExponent = -4;

/// A finite number as decimal digits, so that 2.675 rounds as it reads and not as it is stored.
struct Decimal {
    explicit Decimal(std::int64_t number) : negative(number < 0), precision(integerDigits) {
        // `negative` counts as 0 or 1 here and so skips the minus sign. Working on the text avoids
        // negating the smallest int64, which would overflow. 1200 becomes digits "12" with point
        // 4.
        digits = std::to_string(number).substr(negative);
        point = Size();
        TrimZeros();
    }

    Decimal(double number, int precision) : negative(number < 0), precision(precision) {
        const std::string text = fmt::format("{:.{}e}", std::abs(number), precision - 1);
        const std::size_t mark = text.find('e');
        // Scientific form has one digit before the point, so 2.675 is "2.675...e+00" and gives
        // digits "2675" with point 1; 0.05 gives "5" with point -1.
        digits = text[0] + text.substr(2, mark - 2);
        point = std::stoi(text.substr(mark + 1)) + 1;
        TrimZeros();
    }

    int Size() const { return static_cast<int>(digits.size()); }
    // Places outside the stored digits read as zero, which lets Round and Plain index past either
    // end.
    char Digit(int index) const { return index >= 0 && index < Size() ? digits[index] : '0'; }

    void TrimZeros() {
        // For all zeros the search gives npos, and npos + 1 wraps to 0, which erases everything.
        // Zero also loses its sign, so -0.001 rounded to two places shows no minus.
        digits.erase(digits.find_last_not_of('0') + 1);
        if (digits.empty()) {
            negative = false;
            point = 0;
        }
    }

    // Rounds halves away from zero, looking only at the first dropped digit. 2.675 to two places
    // keeps "267", sees the 5 and becomes "268".
    void Round(int decimals) {
        const int kept = point + decimals;
        const bool up = Digit(kept) >= '5';
        digits.resize(std::clamp(kept, 0, Size()));
        if (up) {
            // Nines that carry turn into zeros, which are not stored, so they are cut and the
            // digit before them goes up. If none is left, the number grows by a place: 9.99 to one
            // decimal goes from "99" to "1" with point 2, which is 10.
            digits.erase(digits.find_last_not_of('9') + 1);
            if (digits.empty()) {
                digits = "0";
                ++point;
            }
            ++digits.back();
        }
        TrimZeros();
    }

    /// Without the sign.
    std::string Plain(int minWhole, int minDecimals, std::string_view separator) const {
        std::string text;
        // Index 0 is the first significant digit, and a negative start supplies leading zeros. For
        // 0.05 with minWhole 1 it runs from -2 to 0 and writes "0", the separator, "0" and "5". A
        // whole number without minDecimals ends before `point` and gets no separator.
        for (int index = point - std::max(point, minWhole); index < std::max(Size(), point + minDecimals); ++index) {
            if (index == point)
                text += separator;
            text += Digit(index);
        }
        return text;
    }

    std::string Sign() const { return negative ? "-" : ""; }

    bool negative;
    int precision;
    /// Significant ones only; none for zero.
    std::string digits;
    /// How many places stand before the decimal point; negative below 0.1.
    int point;
};

std::string GeneralStyle(Decimal number, std::string_view separator) {
    const int exponent = number.point - 1;
    // 0.0001 stays plain, while 0.00001 becomes 1E-05.
    if (exponent >= smallestPlainExponent && exponent < number.precision)
        return number.Sign() + number.Plain(1, 0, separator);
    number.point = 1;
    return fmt::format("{}{}E{:+03}", number.Sign(), number.Plain(1, 0, separator), exponent);
}

/// A style such as "+0.## m", taken apart.
struct Picture {
    explicit Picture(std::string_view style) {
        // The number's place runs from the first of these characters to the next other one. "+0.##
        // m" splits into "+", "0", "##" and " m". The parts are views, so `style` must outlive the
        // Picture.
        const std::size_t first = std::min(style.find_first_of("0#."), style.size());
        const std::size_t end = std::min(style.find_first_not_of("0#.", first), style.size());
        const auto sides = Strings::Split(style.substr(first, end - first), '.');
        before = style.substr(0, first);
        whole = sides[0];
        decimals = sides.size() > 1 ? sides[1] : "";
        after = style.substr(end);
    }

    Decimal Round(Decimal number) const {
        number.Round(static_cast<int>(decimals.size()));
        return number;
    }

    /// Without the sign.
    std::string Draw(const Decimal& number, std::string_view separator) const {
        // A '0' forces a digit, while a '#' among the decimals only allows one more: 2.5 is "2.50"
        // under "0.00" and "2.5" under "0.##".
        const auto zeros = [](std::string_view side) { return static_cast<int>(std::ranges::count(side, '0')); };
        return fmt::format("{}{}{}", before, Round(number).Plain(zeros(whole), zeros(decimals), separator), after);
    }

    std::string_view before, whole, decimals, after;
};

std::string PictureStyle(const Decimal& number, std::string_view style, std::string_view separator) {
    const auto pictures = Strings::Split(style, ';');
    // The second section serves numbers still negative after rounding and writes its own sign:
    // under "0;(0)", -3 gives "(3)" but -0.2 gives "0". Further sections are ignored.
    if (pictures.size() > 1 && Picture(pictures[1]).Round(number).negative)
        return Picture(pictures[1]).Draw(number, separator);
    const Picture picture(pictures[0]);
    return picture.Round(number).Sign() + picture.Draw(number, separator);
}

std::string Styled(Decimal number, std::string_view style, std::string_view separator) {
    if (style.empty())
        return GeneralStyle(number, separator);
    // 'F' needs a count from 0 to 255 after it; otherwise the style is read as a picture.
    const auto decimals = style.starts_with('F') ? Strings::Parse<std::uint8_t>(style.substr(1)) : std::nullopt;
    if (!decimals)
        return PictureStyle(number, style, separator);
    number.Round(*decimals);
    return number.Sign() + number.Plain(1, *decimals, separator);
}

std::string Write(const Argument& argument, std::string_view style, std::string_view separator) {
    if (const auto* text = std::get_if<std::string>(&argument.value))
        return *text;
    if (const auto* whole = std::get_if<std::int64_t>(&argument.value))
        return Styled(Decimal(*whole), style, separator);

    const auto* single = std::get_if<float>(&argument.value);
    const double number = single ? *single : std::get<double>(argument.value);
    // Decimal takes finite numbers only, so these leave early, whatever the style.
    if (std::isnan(number))
        return "NaN";
    if (std::isinf(number))
        return number < 0 ? "-Infinity" : "Infinity";
    return Styled(Decimal(number, single ? floatDigits : doubleDigits), style, separator);
}

/// `inside` is what stands between the braces.
std::optional<std::string> Placeholder(std::string_view inside, std::initializer_list<Argument> arguments,
                                       std::string_view separator) {
    const std::size_t colon = inside.find(':');
    const auto index = Strings::Parse<std::size_t>(inside.substr(0, colon));
    // With no result, Fill keeps the braces as ordinary text.
    if (!index || *index >= arguments.size())
        return std::nullopt;
    return Write(arguments.begin()[*index], colon == std::string_view::npos ? "" : inside.substr(colon + 1), separator);
}

std::string_view WithoutBlanksAndPlus(std::string_view text) {
    text = Strings::Trim(text);
    // The number parser accepts a minus but no plus. "+-5" keeps its plus, so it fails instead of
    // reading as -5.
    return text.starts_with('+') && !text.starts_with("+-") ? text.substr(1) : text;
}

} // namespace

std::string Fill(std::string_view pattern, std::initializer_list<Argument> arguments, std::string_view separator) {
    std::string text;
    while (!pattern.empty()) {
        const std::size_t close = pattern[0] == '{' ? pattern.find('}') : std::string_view::npos;
        const auto filled = close == std::string_view::npos
                                ? std::nullopt
                                : Placeholder(pattern.substr(1, close - 1), arguments, separator);
        if (filled) {
            text += *filled;
            pattern.remove_prefix(close + 1);
        } else {
            text += pattern[0];
            // A doubled brace shrinks to one. In "{{0}}" the inside is "{0", which is no index, so
            // the result is "{0}".
            pattern.remove_prefix(pattern.starts_with("{{") || pattern.starts_with("}}") ? 2 : 1);
        }
    }
    return text;
}

std::string_view DecimalSeparator() {
    return culture->decimalSeparator;
}

void SetDecimalSeparator(std::string separator) {
    culture->decimalSeparator = std::move(separator);
}

std::string DeviceDecimalSeparator() {
    // A locale of its own, so that the C library goes on reading and writing points.
    const locale_t device = newlocale(LC_NUMERIC_MASK, "", nullptr);
    if (!device)
        return ".";
    // Copied before freelocale, because the returned characters may belong to the locale.
    std::string separator = nl_langinfo_l(RADIXCHAR, device);
    freelocale(device);
    return separator;
}

std::string Number(const Argument& number, std::string_view style) {
    return Write(number, style, DecimalSeparator());
}

std::string General(const Argument& number) {
    return Write(number, {}, ".");
}

std::string PositionKey(glm::vec3 position) {
    return FormatInvariant("({0:F2}, {1:F2}, {2:F2})", position.x, position.y, position.z);
}

std::optional<double> ParseDouble(std::string_view text) {
    std::string number(WithoutBlanksAndPlus(text));
    const auto wholeEnd = std::ranges::find_if(number, [](char c) { return c == '.' || c == 'e' || c == 'E'; });
    // Commas are dropped only before the point or exponent, wherever they stand: "1,234.5" is
    // 1234.5 and "1,5" is 15. A later comma makes the parse fail.
    number.erase(std::remove(number.begin(), wholeEnd, ','), wholeEnd);
    return Strings::Parse<double>(number);
}

std::optional<std::int64_t> ParseLong(std::string_view text) {
    return Strings::Parse<std::int64_t>(WithoutBlanksAndPlus(text));
}

} // namespace Text
