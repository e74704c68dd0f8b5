#include "engine/platform/Preferences.h"
#include "engine/scene/Scene.h"
#include "game/core/saves/SavesManager.h"
#include "game/world/buildings/ABuilding.h"
#include "support/TaskTest.h"

namespace {

/// Three lessons at the exchanger, the second paying an item, then one that upgrades a stat.
class MenuButtonsTest : public TaskTest {
protected:
    MenuButtonsTest() {
        LoadChain({"", "reward: {type: ItemReward, itemType: Shoes, age: IceAge}", "",
                   "type: UpgradeStatTaskObjective, statType: Attack"});
        Run(0.5);
    }

    void SpinAndClaim() {
        Spin();
        Run(0.1);
        Claim();
        Run(0.5);
    }
    static bool IsLocked(const std::string& button) { return IsVisible(button + "/Lock"); }
};

TEST_F(MenuButtonsTest, EachComesWithTheTaskThatTeachesItAStepAhead) {
    // The item comes with the task after this one: in sight, but shut. The upgrade is two tasks off.
    EXPECT_TRUE(IsVisible("InventoryButton") && IsLocked("InventoryButton"));
    EXPECT_FALSE(IsVisible("UpgradeButton"));
    // What the location does not offer stays away, even though a task points at it.
    EXPECT_FALSE(IsVisible("ExchangerButton") || IsVisible("PetsButton") || IsVisible("IncubatorButton"));

    SpinAndClaim();
    EXPECT_TRUE(IsVisible("UpgradeButton") && IsLocked("UpgradeButton"));
    EXPECT_TRUE(IsLocked("InventoryButton"));

    SpinAndClaim(); // the item lands on its button
    EXPECT_FALSE(IsLocked("InventoryButton"));
    EXPECT_TRUE(IsLocked("UpgradeButton"));

    SpinAndClaim(); // the upgrade's own task is up
    EXPECT_FALSE(IsLocked("UpgradeButton"));
    Tap("UpgradeButton");
    EXPECT_TRUE(IsVisible("UpgradeWindow"));

    Relaunch();
    Run(0.5);
    EXPECT_FALSE(IsLocked("UpgradeButton") || IsLocked("InventoryButton"));
    EXPECT_FALSE(IsVisible("ExchangerButton"));
}

// A prestige locks the buttons again, and the next location's chain has tasks of its own for them: a player who has
// used a window all through one location finds its button open in the next.
TEST_F(MenuButtonsTest, WhatOneLocationTaughtIsOpenInTheNext) {
    for (int i = 0; i < 3; ++i)
        SpinAndClaim();
    ASSERT_FALSE(IsLocked("UpgradeButton") || IsLocked("InventoryButton"));

    SavesManager::Instance()->DeleteAllUnpersistent(Scenes::Active());
    Relaunch();
    Run(0.5);
    ASSERT_EQ(TasksManager::Instance()->GetCurrentTask()->ID(), "01") << "the chain starts again";
    EXPECT_TRUE(IsVisible("UpgradeButton") && !IsLocked("UpgradeButton"));
    EXPECT_TRUE(IsVisible("InventoryButton") && !IsLocked("InventoryButton"));
    EXPECT_FALSE(IsVisible("ExchangerButton")) << "its own condition still holds it";
    Tap("UpgradeButton");
    EXPECT_TRUE(IsVisible("UpgradeWindow"));
}

TEST_F(MenuButtonsTest, ATapOnALockedOneSaysHowManyTasksAreLeftLongEnoughToRead) {
    EXPECT_TRUE(IsVisible("MoveHint/Text"));
    Tap("InventoryButton");
    EXPECT_THAT(VisibleTexts("InventoryButton/Hint"), testing::ElementsAre("Opens after the current task and 1 more"));
    // The lock text comes up where the newcomer's move hint stands, which steps aside for it.
    Run(0.1);
    EXPECT_FALSE(IsVisible("MoveHint/Text"));
    Run(1.4);
    EXPECT_TRUE(IsVisible("InventoryButton/Hint"));
    Run(1.5);
    EXPECT_FALSE(IsVisible("InventoryButton/Hint"));
    EXPECT_FALSE(IsVisible("InventoryWindow"));
    Run(0.1);
    EXPECT_TRUE(IsVisible("MoveHint/Text"));
}

/// A later location whose roulette stands on a spot: built, its button opens it, and stays open after a relaunch.
class RouletteMenuButtonsTest : public TaskTest {
protected:
    explicit RouletteMenuButtonsTest(const std::vector<std::string>& chain) {
        Preferences::SetInt("Prestige", 2);
        LoadChain(chain, "- {name: Roulette, prefab: prefabs/world/Spot, position: [0, 0, 6], with: {class: "
                         "ExchangerBuilding, price: 100}, ExchangerBuilding: {window: /ExchangeWindow}}\n");
        Run(0.5);
    }

    void BuildAndOpen() {
        Get<ABuilding>("Roulette")->ForceBuild();
        Run(0.5);
        ASSERT_TRUE(IsVisible("ExchangerButton"));
        EXPECT_FALSE(IsVisible("ExchangerButton/Lock"));
        Tap("ExchangerButton");
        EXPECT_TRUE(IsVisible("ExchangeWindow"));

        Relaunch();
        Run(0.5);
        EXPECT_TRUE(IsVisible("ExchangerButton") && !IsVisible("ExchangerButton/Lock"));
    }
};

/// No task of its chain teaches the roulette.
class UntaughtMenuButtonsTest : public RouletteMenuButtonsTest {
protected:
    UntaughtMenuButtonsTest() : RouletteMenuButtonsTest({"type: UpgradeStatTaskObjective, statType: Attack"}) {}
};

TEST_F(UntaughtMenuButtonsTest, AFeatureThatNoTaskTeachesComesWithItsBuiltSpot) {
    EXPECT_FALSE(IsVisible("ExchangerButton"));
    BuildAndOpen();
}

/// The chain's third task teaches the roulette.
class TaughtSpotMenuButtonsTest : public RouletteMenuButtonsTest {
protected:
    TaughtSpotMenuButtonsTest()
        : RouletteMenuButtonsTest({"type: UpgradeStatTaskObjective, statType: Attack",
                                   "type: UpgradeStatTaskObjective, statType: Attack", ""}) {}
};

TEST_F(TaughtSpotMenuButtonsTest, ASpotBuiltBeforeTheTaskThatTeachesItsButtonOpensTheButton) {
    EXPECT_FALSE(IsVisible("ExchangerButton") && !IsVisible("ExchangerButton/Lock"));
    BuildAndOpen();
}

} // namespace
