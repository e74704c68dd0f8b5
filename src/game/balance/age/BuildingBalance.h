#pragma once

#include "game/types/Buildings.h"
#include "game/types/Price.h"
#include "game/types/Targets.h"

#include <vector>

/// What the buildings that the player places cost, and how long they take. Times are seconds.
namespace Balance::Buildings {

/// How many placed buildings are finished. The first ones of a kind come cheap.
struct BuiltCounts {
    int peopleHouses = 0;
    int farms = 0;
};

/// The most workers that one work locks, a placement, a farm's deal or its upgrade: each of their prices asks one at
/// most, so a saved count past it is damage rather than people to come back.
inline constexpr double mostWorkersOfAWork = 1;

std::vector<BuildingType> BuildingTypeByGroup(BuildingGroup group);

/// The counter that a farm's reward flies to.
FlyingRewardTargetType GetFlyingRewardTargetType(Currency currency);

Price PlacePrice(BuildingType type, BuiltCounts built);
float PlaceTime(BuildingType type, BuiltCounts built);
Price SkipPrice(float time);

Price FarmUpgradePrice(BuildingType type, int level);
float FarmUpgradeTime(BuildingType type, int level);

} // namespace Balance::Buildings
