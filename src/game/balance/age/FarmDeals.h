#pragma once

#include "game/types/Buildings.h"
#include "game/types/Price.h"

#include <vector>

/// A job that a farm can be given.
struct FarmDeal {
    FarmDeal() = default;
    /// Adds the worker's wages for `time` to the price. Needs the location's DataManager.
    FarmDeal(float time, const Price& price, Price reward);

    /// Seconds.
    float time = 0;
    Price price;
    Price reward;
};

namespace Balance::Buildings {

/// Every deal that a farm of that level offers, shortest first.
std::vector<FarmDeal> FarmDeals(BuildingType type, int level);
/// Only what that level adds.
std::vector<FarmDeal> FarmDealsByLevel(BuildingType type, int level);

} // namespace Balance::Buildings
