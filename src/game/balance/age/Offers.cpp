/*
 * Decides how much currency and how many items a starter pack holds. Three ages have fixed
 * amounts; every other age turns the pack's dollar price into minutes of income, splits those
 * minutes between currencies and items, and multiplies each part by its rate.
 */
#include "game/balance/age/Offers.h"

#include "engine/base/Math.h"
#include "game/balance/age/AgeEconomy.h"
#include "game/types/HumanNumbers.h"

#include <optional>

namespace Balance::Offers {
namespace {

using namespace GDStuff;
using enum Currency;

/// A pack is worth one minute of the age's income for every cent it costs.
std::optional<double> MinutesOfIncome(Age age, OfferType offerType) {
    const auto* prices = GDAgeStarterPackPricesUSD.Find(age);
    const double* usd = prices ? prices->Find(offerType) : nullptr;
    // A price of 5 dollars gives 500 minutes. A missing age or offer gives nullopt, which the
    // callers turn into no currencies and no items.
    return usd ? std::optional(*usd * 100) : std::nullopt;
}

Price CurrenciesByIncome(Age age, OfferType offerType) {
    const auto minutes = MinutesOfIncome(age, offerType);
    const GDRpmSnapshot* snapshot = GDAgeRpm.Find(age);
    if (!minutes || !snapshot)
        return {};

    const double currencyMinutes = *minutes * GDStarterPackSplit.At(offerType).currencyShare;
    const std::pair<Currency, double> shares[] = {
        {Food, GDResShareFood}, {Scroll, GDResShareScroll}, {GetEpochResourceOrPrevious(age), GDResShareEpoch}};
    Price rewards;
    // With 500 minutes, a currencyShare of 0.5, a resource share of 0.2 and a rate of 30, the
    // amount is 1500. A currency without a rate counts as 0 and is skipped.
    for (const auto& [currency, share] : shares)
        if (const double amount = currencyMinutes * share * snapshot->rpm.GetOr(currency, 0); amount > 0)
            rewards = rewards + Price(currency, Math::Round(amount));
    return rewards;
}

int ItemsByIncome(Age age, OfferType offerType) {
    const auto minutes = MinutesOfIncome(age, offerType);
    if (!minutes)
        return 0;
    const double items = *minutes * GDStarterPackSplit.At(offerType).itemShare * GDEpochItemRPM;
    // Floored after the division, so a started unit counts for nothing: 7.9 enters MakeNatural as
    // 7.
    return Math::Truncate(HumanNumbers::MakeNatural(std::floor(items / GDStarterPackItemsPerPack)));
}

} // namespace

Price GetStarterPackCurrenciesRewards(Age age, OfferType offerType) {
    const bool cheap = offerType == OfferType::Cheap;
    switch (age) {
    case Age::PrimalAge: return Price(Food, 10'000);
    case Age::StoneAge: return cheap ? Price{{Food, 35'000}, {Wood, 400}} : Price{{Food, 100'000}, {Wood, 1200}};
    case Age::IceAge:
        return cheap ? Price{{Food, 150'000}, {Stone, 700}, {Wood, 700}}
                     : Price{{Food, 500'000}, {Stone, 1500}, {Wood, 1500}};
    default: return CurrenciesByIncome(age, offerType);
    }
}

int GetStarterPackItemsAmount(Age age, OfferType offerType) {
    const bool cheap = offerType == OfferType::Cheap;
    switch (age) {
    case Age::PrimalAge: return 0;
    case Age::StoneAge: return cheap ? 5 : 20;
    case Age::IceAge: return cheap ? 20 : 60;
    default: return ItemsByIncome(age, offerType);
    }
}

} // namespace Balance::Offers
