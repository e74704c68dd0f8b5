#pragma once

#include "engine/base/Enum.h"

/// The buildings that the player places. Saves hold the numbers.
NAMED_ENUM(BuildingType, PeopleHouse01, FoodFarm01 = 2, WoodFarm01, StoneFarm01, PeopleHouse02 = 10, FoodFarm02 = 12,
           WoodFarm02, StoneFarm02, PeopleHouse03 = 20, ResearchCenter01, BronzeFarm01, PeopleHouse04 = 30,
           IronFarm01 = 32);

NAMED_ENUM(BuildingGroup, PeopleHouses, ResourceFarms, ResearchStuff = 3);

NAMED_ENUM(MineStat, Income, Capacity);
