#pragma once

#include "engine/base/OrderedMap.h"
#include "game/types/Currencies.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

class Price;

/// One movement of one currency in a simulated run: positive for income, negative for spending.
struct Transaction {
    int minute = 0;
    /// What caused it, interned: a run records about half a million.
    std::string_view source;
    /// Rounded to three decimals.
    double amount = 0;
};

/// The one copy of a source text, which lives as long as the process.
std::string_view InternSource(std::string_view source);

/// One currency of the simulated wallet. Every credit and debit is logged in `Simulator::transactions`.
class WalletCurrency {
public:
    explicit WalletCurrency(Currency currency) : currency(currency) {}

    /// Credits a per-second amount for one step, times the currency's income factor. Throws std::invalid_argument
    /// for a negative amount.
    void Add(double amount, std::string_view source);
    /// Debits, times the currency's spending factor. Throws std::invalid_argument for a negative amount and
    /// std::logic_error beyond the balance, recording nothing.
    void Waste(double amount, std::string_view source);
    /// Loses the whole balance, as a prestige does, beside the spending factor.
    void Forfeit(std::string_view source);

    Currency currency;
    double amount = 0;
    /// Everything ever credited.
    double amountTotal = 0;
    /// The mines' income per second, summed by the minute loop.
    double fromMine = 0;
};

/// The simulator's own wallet of ten currencies, apart from the game's.
class WalletSim {
public:
    WalletSim();

    /// Throws std::out_of_range for a currency outside the ten.
    WalletCurrency& operator[](Currency currency);
    const WalletCurrency& operator[](Currency currency) const;

    /// In the order Wood, Food, Stone, Iron, Gold, Scroll, Copper, Coal, Oil, People.
    OrderedMap<Currency, WalletCurrency> resAmount;
};

/// A step's income of each currency, per second.
struct PeriodIncome {
    PeriodIncome();

    OrderedMap<Currency, double> resIncome;
};

/// An amount of one currency that is not paid in parts: a deal's output or input.
struct SimpleCostSim {
    SimpleCostSim(Currency resourceType, int totalAmount)
        : resourceType(resourceType), totalAmount(static_cast<double>(totalAmount)) {}

    Currency resourceType;
    double totalAmount;
};

/// One currency of a price that is paid in parts.
struct CostSim {
    CostSim(Currency resourceType, double totalAmount) : resourceType(resourceType), totalAmount(totalAmount) {}

    double ResourceLeft() const { return totalAmount - currentAmount; }
    /// Stops at the total.
    void AddResource(double amount) { currentAmount = std::min(currentAmount + amount, totalAmount); }
    bool IsComplete() const { return totalAmount <= currentAmount; }
    void Clear() { currentAmount = 0; }

    Currency resourceType;
    double totalAmount;
    double currentAmount = 0;
};

/// A price that the bot pays in parts as money comes in. Prices made from one list share their payments.
class PriceSim {
public:
    using Costs = std::shared_ptr<std::vector<CostSim>>;

    /// Without a list, which must be given before the price is used.
    PriceSim() = default;
    explicit PriceSim(Costs costs) : costs(std::move(costs)) {}
    /// A new list with one cost for each entry of the price, in its order, nothing paid.
    explicit PriceSim(const Price& price);

    /// True for an empty list. Throws std::logic_error without a list.
    bool IsPaid() const;
    void Clear();
    /// Pays the first cost of that currency, up to its total.
    void AddResource(Currency resourceType, int amount);

    Costs costs;

private:
    std::vector<CostSim>& List() const;
};
