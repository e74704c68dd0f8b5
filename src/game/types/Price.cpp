/*
 * Does arithmetic on prices and turns them into label texts. The operators work on copies, mostly
 * through `Map`, and subtraction is addition of negated amounts. Sums are not made natural again,
 * and nothing stops an amount from going below zero.
 */
#include "game/types/Price.h"

#include "engine/base/Math.h"
#include "game/core/localization/TMPLocalizeTextStyle.h"
#include "game/core/tools/Formatting.h"
#include "game/types/HumanNumbers.h"

#include <algorithm>

namespace HumanNumbers = Balance::GDStuff::HumanNumbers;

namespace {

Price Map(Price price, auto change) {
    for (auto& [currency, amount] : price.values)
        amount = change(amount);
    return price;
}

} // namespace

Price::Price(Currency currency, double amount, bool doNotNicifyValue) {
    Set(currency, doNotNicifyValue ? amount : HumanNumbers::MakeNatural(amount));
}

Price::Price(std::initializer_list<Entry> entries) : Price(std::vector(entries)) {}

Price::Price(const std::vector<Entry>& entries) {
    for (const auto& [currency, amount] : entries) {
        // Checked before `Set`, so that a repeated currency throws and neither amount silently
        // wins.
        if (Contains(currency))
            throw std::invalid_argument(fmt::format("{} is in the price twice", currency));
        Set(currency, HumanNumbers::MakeNatural(amount));
    }
}

Price Price::MakeNatural() const {
    return Map(*this, HumanNumbers::MakeNatural);
}

Price& Price::Round() {
    return *this = Map(*this, Math::Round<double>);
}

Price Price::operator+(const Price& other) const {
    // Only the left side is made natural: 1234 + 1 gives 1301. A price set to 1234 minus itself
    // therefore leaves 66.
    Price sum = MakeNatural();
    for (const auto& [currency, amount] : other)
        sum.values.GetOrAdd(currency) += amount;
    return sum;
}

Price Price::operator-(const Price& other) const {
    return *this + other * -1;
}

Price Price::operator+(const Entry& entry) const {
    return *this + Price(entry.first, entry.second, true);
}

Price Price::operator-(const Entry& entry) const {
    return *this + Entry(entry.first, -entry.second);
}

Price Price::operator+(double amount) const {
    // Reaches only currencies already in the price; an empty price stays empty.
    return Map(MakeNatural(), [amount](double own) { return own + amount; });
}

Price Price::operator-(double amount) const {
    return *this + -amount;
}

Price Price::operator*(double factor) const {
    return Map(*this, [factor](double own) { return own * factor; });
}

Price Price::operator/(double divisor) const {
    // A zero divisor throws nothing: it turns amounts into infinities, and a zero amount into NaN.
    return *this * (1 / divisor);
}

bool Price::operator==(const Price& other) const {
    // Amounts must match exactly, and a currency held at 0 differs from one that is absent.
    return std::ranges::is_permutation(values, other.values);
}

std::string Price::ToString() const {
    std::string text;
    for (const auto& [currency, amount] : values)
        text += Tools::FormatNumber(amount) + Tools::SpriteTag(currency) + " ";
    return text;
}

std::string Price::CostString() const {
    // True for an empty price too, and for one whose entries have all come down to 0.
    if (std::ranges::all_of(values, [](const auto& entry) { return entry.second == 0; }))
        return TMPLocalizeTextStyle::GetLocalizedString("Price_Free");
    return ToString();
}

std::string Price::MultipriceString() const {
    std::string text;
    for (const auto& [currency, amount] : values)
        text += Tools::SpriteTag(currency) + " " + Tools::FormatNumber(amount) + "  ";
    return text;
}

std::string KorvathPrice::ToString() const {
    std::string text;
    for (const PriceElement& element : elements)
        text += Tools::SpriteTag(element.PaidCurrency()) + Tools::FormatNumber(element.value) + " ";
    return text;
}
