#pragma once

#include "engine/scene/Singleton.h"

class Price;

/// The shop's offers for a payment that falls short, for the features that come before the shop: they ask through
/// this face, and the shop's not-enough window fills its slot.
class ShortfallOffers : public Singleton<ShortfallOffers> {
public:
    virtual ~ShortfallOffers() = default;

    /// The one pack that covers the Gold that the hero's inventory lacks.
    virtual void OfferHeroGold(double shortfall) = 0;
    /// The pack for the first part of `price` that the bag lacks, the player earns and the shop sells, if any.
    virtual void OfferFor(const Price& price) = 0;
    /// The gem packs that cover what the hero lacks of gems.
    virtual void OfferGems(double shortfall) = 0;
    /// The not-enough window as it was last filled, or for the hero's Gold.
    virtual void OpenNotEnough() = 0;
};
