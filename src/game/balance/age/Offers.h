#pragma once

#include "game/types/Ages.h"
#include "game/types/Price.h"
#include "game/types/Shop.h"

/// What the starter packs of each age hold.
namespace Balance::Offers {

/// How long an age's offer stays on sale, in seconds.
inline constexpr float OfferDuration = 3600;

/// Empty for an age without a dollar price or without design rates.
Price GetStarterPackCurrenciesRewards(Age age, OfferType offerType);
int GetStarterPackItemsAmount(Age age, OfferType offerType);

} // namespace Balance::Offers
