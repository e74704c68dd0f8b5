/*
 * Gives the prices, durations and groupings of placed buildings as fixed rules. PlacePrice and
 * PlaceTime take the counts of finished buildings from the caller, which makes early placements
 * cheaper or faster; nothing is remembered between calls.
 */
#include "game/balance/age/BuildingBalance.h"

namespace Balance::Buildings {

std::vector<BuildingType> BuildingTypeByGroup(BuildingGroup group) {
    using enum BuildingType;
    switch (group) {
    case BuildingGroup::PeopleHouses: return {PeopleHouse01, PeopleHouse02, PeopleHouse03, PeopleHouse04};
    case BuildingGroup::ResourceFarms:
        return {FoodFarm01, WoodFarm01, StoneFarm01, FoodFarm02, WoodFarm02, StoneFarm02, BronzeFarm01, IronFarm01};
    case BuildingGroup::ResearchStuff: return {ResearchCenter01};
    }
    return {};
}

FlyingRewardTargetType GetFlyingRewardTargetType(Currency currency) {
    switch (currency) {
    case Currency::Gold: return FlyingRewardTargetType::GoldCounter;
    case Currency::Gem: return FlyingRewardTargetType::GemsCounter;
    case Currency::Food: return FlyingRewardTargetType::FoodCounter;
    case Currency::Wood: return FlyingRewardTargetType::WoodCounter;
    case Currency::Stone: return FlyingRewardTargetType::StoneCounter;
    // Currencies without a counter listed here, such as Copper and Iron, get None, which callers
    // must handle.
    default: return FlyingRewardTargetType::None;
    }
}

// The first matching rule wins. The first PeopleHouse01 costs 360 Food, the second 480, and from
// the third on it falls through to the general price. The first FoodFarm01 asks for no worker.
Price PlacePrice(BuildingType type, BuiltCounts built) {
    using enum Currency;
    if (type == BuildingType::PeopleHouse01 && built.peopleHouses == 0)
        return {{Food, 360}, {Wood, 30}, {People, 1}};
    if (type == BuildingType::PeopleHouse01 && built.peopleHouses == 1)
        return {{Food, 480}, {Wood, 40}, {People, 1}};
    if (type == BuildingType::FoodFarm01)
        return built.farms == 0 ? Price(Food, 120) : Price{{Food, 120}, {Wood, 10}, {People, 1}};
    return {{Wood, 1000}, {Food, 10'000}, {People, 1}};
}

float PlaceTime(BuildingType type, BuiltCounts built) {
    // With no people house finished, PeopleHouse01 takes 1 second; other cases take 60.
    return type == BuildingType::PeopleHouse01 && built.peopleHouses == 0 ? 1 : 60;
}

Price SkipPrice(float) {
    return Price(Currency::Gem, 0);
}

Price FarmUpgradePrice(BuildingType, int) {
    return {{Currency::Food, 30}, {Currency::Wood, 5}, {Currency::People, 1}};
}

float FarmUpgradeTime(BuildingType, int) {
    return 60;
}

} // namespace Balance::Buildings
