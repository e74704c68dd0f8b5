/*
 * Keeps the simulated wallet, logs its movements and tracks prices that are paid in parts. A
 * credit or debit is scaled by the currency's factor, appended to that currency's log with the
 * run's minute, and then applied to the balance. Log entries hold views of interned source texts,
 * so the text store has to outlive them. `Simulator::run` must be set before money moves.
 */
#include "game/simulators/economy/WalletSim.h"

#include "engine/base/Global.h"
#include "engine/base/Log.h"
#include "game/simulators/economy/Simulator.h"
#include "game/types/Price.h"

#include <cmath>
#include <stdexcept>
#include <unordered_map>
#include <unordered_set>

namespace {

// Not a Global: transactions of a finished run still point here after a relaunch of the engine.
std::unordered_set<std::string>& Sources() {
    // Nothing is ever erased, and an unordered_set does not move its elements when it rehashes, so
    // views of these strings stay valid.
    static std::unordered_set<std::string> sources;
    return sources;
}

// Used for the log alone; balances keep full precision. A movement of 0.0004 is logged as 0, so
// summed entries can differ slightly from the balance.
double RoundToThousandths(double value) {
    return std::nearbyint(value * 1000) / 1000;
}

std::vector<Transaction>& LogOf(Currency currency) {
    return Simulator::transactions->GetOrAdd(currency);
}

// Null for a currency without an entry, which callers treat as a factor of 1.
const Simulator::CurrencyMultiplier* FactorsOf(Currency currency) {
    return Simulator::CurrencyMultipliers->Find(currency);
}

} // namespace

std::string_view InternSource(std::string_view source) {
    // The run passes the same few texts millions of times, mostly copies that are interned already.
    static std::unordered_map<const char*, std::size_t> interned;
    // Compares addresses, not text, which avoids hashing the string. The size check matters
    // because a view of the beginning of an interned text has the same address but is a different
    // source.
    if (const auto found = interned.find(source.data()); found != interned.end() && found->second == source.size())
        return source;
    // If an equal text is already stored, `emplace` returns that one, so equal sources share one
    // address.
    const std::string& copy = *Sources().emplace(source).first;
    interned.emplace(copy.data(), copy.size());
    return copy;
}

void WalletCurrency::Add(double value, std::string_view source) {
    if (value < 0)
        throw std::invalid_argument("Amount to add must be greater than zero.");
    std::vector<Transaction>& log = LogOf(currency);
    // With a factor of 1.5, a rate of 2 and steps of 10 seconds, 30 is credited.
    const Simulator::CurrencyMultiplier* factors = FactorsOf(currency);
    // The caller gives a rate per second; a step stands for StepSeconds of them.
    const double credited = (factors ? factors->add : 1) * value * Simulator::run->StepSeconds;
    log.push_back({Simulator::run->GlobalMin, InternSource(source), RoundToThousandths(credited)});
    amount += credited;
    amountTotal += credited;
}

void WalletCurrency::Waste(double value, std::string_view source) {
    if (value < 0) {
        Log::Info("{}, {}", value, source);
        throw std::invalid_argument("Amount to subtract must be greater than zero.");
    }
    const Simulator::CurrencyMultiplier* factors = FactorsOf(currency);
    const double debited = (factors ? factors->waste : 1) * value;
    // The test is on the scaled debit: a balance of 100 cannot pay 60 at factor 2. It comes before
    // the log entry, so a refused debit leaves no trace.
    if (amount < debited)
        throw std::logic_error("Not enough currency to subtract.");
    LogOf(currency).push_back({Simulator::run->GlobalMin, InternSource(source), RoundToThousandths(-debited)});
    amount -= debited;
}

// An empty balance logs nothing, and `amountTotal` keeps what was credited.
void WalletCurrency::Forfeit(std::string_view source) {
    if (amount == 0)
        return;
    LogOf(currency).push_back({Simulator::run->GlobalMin, InternSource(source), RoundToThousandths(-amount)});
    amount = 0;
}

WalletSim::WalletSim() {
    for (const Currency currency :
         {Currency::Wood, Currency::Food, Currency::Stone, Currency::Iron, Currency::Gold, Currency::Scroll,
          Currency::Copper, Currency::Coal, Currency::Oil, Currency::People})
        resAmount.Set(currency, WalletCurrency(currency));
}

WalletCurrency& WalletSim::operator[](Currency currency) {
    // The cast is sound because this overload is called on a non-const wallet.
    return const_cast<WalletCurrency&>(std::as_const(*this)[currency]);
}

const WalletCurrency& WalletSim::operator[](Currency currency) const {
    if (const WalletCurrency* found = resAmount.Find(currency))
        return *found;
    throw std::out_of_range(fmt::format("The simulated wallet has no {}", EnumName(currency)));
}

PeriodIncome::PeriodIncome() {
    for (const Currency currency : {Currency::Wood, Currency::Food, Currency::Stone, Currency::Copper, Currency::Iron,
                                    Currency::Scroll, Currency::Gold, Currency::Coal, Currency::Oil})
        resIncome.Set(currency, 0);
}

PriceSim::PriceSim(const Price& price) : costs(std::make_shared<std::vector<CostSim>>()) {
    for (const auto& [currency, amount] : price.Values())
        costs->emplace_back(currency, amount);
}

// Const, yet it gives write access: the list belongs to the shared pointer, not to this object.
std::vector<CostSim>& PriceSim::List() const {
    if (!costs)
        throw std::logic_error("A simulated price was used before it was given its costs");
    return *costs;
}

bool PriceSim::IsPaid() const {
    return std::ranges::all_of(List(), &CostSim::IsComplete);
}

void PriceSim::Clear() {
    for (CostSim& cost : List())
        cost.Clear();
}

// A currency that the price lacks is ignored, and payment beyond the total is dropped without
// notice: 45 of 50 paid plus 20 gives 50.
void PriceSim::AddResource(Currency resourceType, int amount) {
    const auto cost = std::ranges::find(List(), resourceType, &CostSim::resourceType);
    if (cost != List().end())
        cost->AddResource(amount);
}

// People gets no entry here.
Simulator::CurrencyMultiplierMap::CurrencyMultiplierMap() {
    for (const Currency currency : {Currency::Wood, Currency::Food, Currency::Stone, Currency::Copper, Currency::Iron,
                                    Currency::Scroll, Currency::Gold, Currency::Coal, Currency::Oil})
        Set(currency, {});
}

std::string Simulator::GlobalTime() {
    // Seconds are not padded: 125 seconds show as minute 2, second 5.
    return fmt::format("[{}:{}]", static_cast<int>(run->globalSec / 60), std::fmod(run->globalSec, 60.f));
}
