/*
 * Holds an amount as whole digits and a count of decimal places, so 1.99 is 199 with 2 places.
 * Both codecs read through `Parse`, and the integer conversions go through `Scaled`, without a
 * double on the way.
 */
#include "game/types/Decimal.h"

#include "engine/base/Strings.h"
#include "engine/data/Assets.h"

std::optional<Decimal> Decimal::Parse(std::string_view text) {
    // Below 10^18 the digits fit a signed 64-bit integer with either sign. Leading and trailing
    // zeros count too.
    constexpr std::size_t mostDigits = 18;
    const bool isNegative = text.starts_with('-');
    const auto halves = Strings::Split(text.substr(isNegative ? 1 : 0), '.');
    // An empty half rules out "5." and ".5".
    if (halves.size() > 2 || std::ranges::any_of(halves, &std::string_view::empty))
        return std::nullopt;
    const std::string_view fraction = halves.size() == 2 ? halves[1] : "";
    const std::string all = std::string(halves[0]).append(fraction);
    const auto size = Strings::Parse<std::uint64_t>(all);
    if (!size || all.size() > mostDigits)
        return std::nullopt;
    return Decimal(static_cast<std::int64_t>(*size) * (isNegative ? -1 : 1), static_cast<int>(fraction.size()));
}

Decimal Decimal::FromMinorUnits(std::int64_t hundredths) {
    return Decimal(hundredths, 2).Trimmed();
}

std::string Decimal::ToString() const {
    // Pads with zeros so that a digit stands before the point: 5 with 2 places becomes "005", then
    // "0.05". A minus takes one more column.
    std::string text = fmt::format("{:0{}}", digits, places + (digits < 0 ? 2 : 1));
    if (places > 0)
        text.insert(text.size() - static_cast<std::size_t>(places), ".");
    return text;
}

double Decimal::ToDouble() const {
    return Strings::Parse<double>(ToString()).value();
}

bool Decimal::operator==(const Decimal& other) const {
    const Decimal left = Trimmed(), right = other.Trimmed();
    return left.digits == right.digits && left.places == right.places;
}

Decimal Decimal::Trimmed() const {
    // Stops at 0 places, so 5.00 becomes 5 but 50 stays 50.
    return places > 0 && digits % 10 == 0 ? Decimal(digits / 10, places - 1).Trimmed() : *this;
}

std::int64_t Decimal::Scaled(int wantedPlaces) const {
    using Limits = std::numeric_limits<std::int64_t>;
    std::int64_t result = digits;
    for (int place = places; place > wantedPlaces; --place)
        result /= 10;
    // Overflow leaves a wrapped `result`, so the sign comes from `digits`. Ten trillion in
    // millionths would be 10^19, and gives the maximum.
    for (int place = places; place < wantedPlaces; ++place)
        if (__builtin_mul_overflow(result, 10, &result))
            return digits < 0 ? Limits::min() : Limits::max();
    return result;
}

void Codec<Decimal>::Read(const Node& node, Decimal& amount, Reader&) {
    if (const auto parsed = Decimal::Parse(node.Text()))
        amount = *parsed;
    else
        Assets::Fault(node, "expected an amount like 1.99");
}

void JsonCodec<Decimal>::Read(const Json& json, Decimal& amount) {
    const auto parsed = Decimal::Parse(json.IsString() ? json.AsString() : json.NumberText());
    if (!parsed)
        throw JsonError("expected an amount like 1.99");
    amount = *parsed;
}
