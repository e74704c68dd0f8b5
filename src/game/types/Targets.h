#pragma once

#include "engine/base/Enum.h"

/// Where on the screen a reward flies to. With None nothing flies.
NAMED_ENUM(FlyingRewardTargetType, None, CoinsCounter, ResourcesButton, InventoryButton, RoadmapButton, ExchangerButton,
           BreederButton, IncubatorButton, UpgradesButton, TasksButton, StoreButton, GemsCounter, PetsButton,
           FarmBuildingButton, FoodCounter, StoneCounter, WoodCounter, ScrollCounter, CopperCounter, IronCounter,
           GoldCounter, CoalCounter, OilCounter, HeroInventoryButton);

/// The buttons that a task can point at. Targets in the world are Generic.
NAMED_ENUM(TaskTargetType, Generic, InventoryUI = 10, RoadmapUI, IncubatorUI, BreederUI, UpgradeUI, TasksUI, StoreUI,
           PetsUI, ExchangerUI, PetBreedingTestUI = 99, FarmBuildingUI = 200, QuestsUI = 300, VIP = 777, VIP_Perks);
