/*
 * Creates farm jobs whose price combines one worker with wages for the job's length. DealOfLevel
 * picks the duration, and the FarmDeal constructor adds the Gold from the shared wage table, so
 * that asset must be available before a deal is built.
 */
#include "game/balance/age/FarmDeals.h"

#include "game/balance/age/GoldPerWorkerMinute.h"

namespace {

constexpr float dealSecondsByLevel[] = {180, 900, 1800, 3600};
constexpr int dealLevels = std::size(dealSecondsByLevel);

// Seconds become minutes first: 900 seconds cost 15 times the wage per minute.
Price Wages(float seconds) {
    const AgeInfo& age = GoldPerWorkerMinute::Get()->dict.At(GoldPerWorkerMinute::farmAgeNumber);
    return Price(Currency::Gold, seconds / 60 * static_cast<float>(age.goldPerWorkerMinute));
}

Currency Produce(BuildingType type) {
    switch (type) {
    case BuildingType::FoodFarm01: return Currency::Food;
    case BuildingType::WoodFarm01: return Currency::Wood;
    case BuildingType::StoneFarm01: return Currency::Stone;
    default: return Currency::Gold;
    }
}

/// One worker, who makes one unit a second. The empty Gold entry puts the wages first in the price.
FarmDeal DealOfLevel(BuildingType type, int level) {
    const float seconds = dealSecondsByLevel[level];
    return {seconds, {{Currency::Gold, 0}, {Currency::People, 1}}, Price(Produce(type), seconds)};
}

} // namespace

// `price` must come without wages, as they are added here; passing an existing deal's price would
// charge them twice.
FarmDeal::FarmDeal(float time, const Price& price, Price reward)
    : time(time), price(price + Wages(time)), reward(std::move(reward)) {}

namespace Balance::Buildings {

std::vector<FarmDeal> FarmDeals(BuildingType type, int level) {
    std::vector<FarmDeal> deals;
    // Level 2 gives three deals, a level above 3 gives all four, and a negative level gives none.
    for (int reached = 0; reached <= level && reached < dealLevels; ++reached)
        deals.push_back(DealOfLevel(type, reached));
    return deals;
}

std::vector<FarmDeal> FarmDealsByLevel(BuildingType type, int level) {
    if (level < 0 || level >= dealLevels)
        return {};
    return {DealOfLevel(type, level)};
}

} // namespace Balance::Buildings
