#pragma once

#include "engine/base/Enum.h"

/// The resource that a "not enough" prompt offers.
NAMED_ENUM(ShopItemType, None = -1, Gold, Food, Wood, Stone, Scroll, Copper, Iron);

/// The two starter packs of an age.
NAMED_ENUM(OfferType, Cheap, Cool);

/// What a rewarded advertisement can pay in hero mode.
NAMED_ENUM(RewardedResource, Gold, Gem, Gen1Coin, Gen2Coin, Gen3Coin, Gen1Doubloon, Gen2Doubloon, Gen3Doubloon);

NAMED_ENUM(VipChestType, Regular, Perks);

/// The most VIP experience that one purchase brings; what a save owes for one is never more.
inline constexpr double mostVipExperienceOfAPurchase = 1000;

/// How a VIP level shows a benefit: unchanged, improved, or granted for the first time.
NAMED_ENUM(VipBenefitType, Default, Up, New);
