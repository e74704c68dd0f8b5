/*
 * Keeps one list of currencies per seller and raises Changed when a seller is new or its list
 * differs from the stored one.
 */
#include "game/economy/bag/AskedCurrencies.h"

#include <algorithm>

void AskedCurrencies::Tell(Ref<Component> seller, std::vector<Currency> currencies) {
    // Sorted, so the same currencies told in another order compare equal below.
    std::ranges::sort(currencies);
    std::erase_if(*asks, [](const auto& ask) { return !ask.first; });
    const auto found = std::ranges::find(*asks, seller, &std::pair<Ref<Component>, std::vector<Currency>>::first);
    if (found == asks->end())
        asks->emplace_back(seller, std::move(currencies));
    else if (found->second != currencies)
        found->second = std::move(currencies);
    else
        return;
    Changed->Raise();
}

bool AskedCurrencies::IsAsked(Currency currency) {
    // A seller gone since the last Tell is still listed and must be passed over.
    return std::ranges::any_of(*asks, [currency](const auto& ask) {
        return ask.first && std::ranges::find(ask.second, currency) != ask.second.end();
    });
}
