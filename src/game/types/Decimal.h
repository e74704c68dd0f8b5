#pragma once

#include "engine/data/Codec.h"
#include "engine/data/JsonRecord.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

/// An exact amount of real money. A double will not do: 2.01 times a million truncates to 2009999.
/// It keeps the digits it was written with, so 5.00 equals 5 but prints differently.
class Decimal {
public:
    /// Up to 18 digits, with an optional minus and point.
    static std::optional<Decimal> Parse(std::string_view text);
    /// From hundredths, without trailing zeros: 14950 is 149.5.
    static Decimal FromMinorUnits(std::int64_t hundredths);

    Decimal() = default;

    /// With a point and no grouping, on every device.
    std::string ToString() const;
    double ToDouble() const;
    /// In hundredths and in millionths, cut toward zero. They saturate.
    std::int64_t ToMinorUnits() const { return Scaled(2); }
    std::int64_t ToMicros() const { return Scaled(6); }

    bool operator==(const Decimal& other) const;

private:
    Decimal(std::int64_t digits, int places) : digits(digits), places(places) {}

    Decimal Trimmed() const;
    std::int64_t Scaled(int wantedPlaces) const;

    std::int64_t digits = 0;
    int places = 0;
};

template <>
struct Codec<Decimal> {
    static void Read(const Node& node, Decimal& amount, Reader& reader);
    static Node Write(const Decimal& amount) { return Node::Scalar(amount.ToString()); }
};

/// Written as a text, which no reader rounds. A number is read as well.
template <>
struct JsonCodec<Decimal> {
    static void Read(const Json& json, Decimal& amount);
    static Json Write(const Decimal& amount) { return amount.ToString(); }
};
