#pragma once

#include "engine/base/OrderedMap.h"
#include "engine/data/Codec.h"
#include "game/types/Currencies.h"

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

template <class T>
class Fields;

/// An amount of several age-mode currencies at once, in the order they were first added.
///
/// Constructing one from amounts makes them natural (1234 becomes 1300), and so do + and - to their left side.
/// Copying, loading, scaling and `Set` never change an amount. Where none may be given, use `std::optional<Price>`.
class Price {
public:
    using Entry = std::pair<Currency, double>;
    using PricesDictionary = OrderedMap<Currency, double>;

    Price() = default;
    Price(Currency currency, double amount, bool doNotNicifyValue = false);
    /// A currency given twice is an error.
    Price(std::initializer_list<Entry> entries);
    explicit Price(const std::vector<Entry>& entries);

    static Price Empty() { return {}; }

    /// A copy with every amount made natural.
    [[nodiscard]] Price MakeNatural() const;
    /// Rounds every amount in place, halves to even.
    Price& Round();

    /// Throws for a currency that is not in the price.
    double operator[](Currency currency) const { return values.At(currency); }
    void Set(Currency currency, double amount) { values.Set(currency, amount); }
    bool Contains(Currency currency) const { return values.Contains(currency); }
    bool IsEmpty() const { return values.empty(); }

    std::vector<Entry> Values() const { return {values.begin(), values.end()}; }
    std::vector<Currency> Currencies() const { return values.Keys(); }
    auto begin() const { return values.begin(); }
    auto end() const { return values.end(); }

    Price operator+(const Price& other) const;
    Price operator-(const Price& other) const;
    /// The entry's amount is taken as it is.
    Price operator+(const Entry& entry) const;
    Price operator-(const Entry& entry) const;
    /// Changes every amount.
    Price operator+(double amount) const;
    Price operator-(double amount) const;
    Price operator*(double factor) const;
    Price operator/(double divisor) const;

    /// The order of the entries does not matter.
    bool operator==(const Price& other) const;

    /// Each amount, then its icon and a blank: the form of cost labels and reward texts.
    std::string ToString() const;
    /// A cost label: `ToString`, or "Free" in the player's language when it asks nothing.
    std::string CostString() const;
    /// Each icon, then its amount, spaced wider.
    std::string MultipriceString() const;

    PricesDictionary values;
};

/// In an asset: `{Food: 10, Wood: 5}`.
DECLARE_CODEC(Price);

/// One part of a price in hero currencies.
struct PriceElement {
    static void Describe(Fields<PriceElement>& fields);

    KorvCurrencies PaidCurrency() const { return isGold ? KorvCurrencies::Gold : currency; }

    /// Overrides `currency`.
    bool isGold = true;
    KorvCurrencies currency = KorvCurrencies::Gem;
    double value = 1;
};

/// A price that is paid from the hero's inventory and not from the bag: `Inventory::CanWaste` and `WastePrice`.
struct KorvathPrice {
    static void Describe(Fields<KorvathPrice>& fields);

    /// Each icon, then its amount.
    std::string ToString() const;

    std::vector<PriceElement> elements;
};
