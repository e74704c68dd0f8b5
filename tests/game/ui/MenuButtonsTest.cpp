#include "engine/platform/Preferences.h"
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

constexpr const char* roulette =
    "- {name: Roulette, prefab: prefabs/world/Spot, position: [0, 0, 6], with: {class: ExchangerBuilding, "
    "price: 100}, ExchangerBuilding: {window: /ExchangeWindow}}\n";

/// A later location whose roulette stands on a spot and no task of its chain teaches.
class UntaughtMenuButtonsTest : public TaskTest {
protected:
    UntaughtMenuButtonsTest() {
        Preferences::SetInt("Prestige", 2);
        LoadChain({"type: UpgradeStatTaskObjective, statType: Attack"}, roulette);
        Run(0.5);
    }
};

TEST_F(UntaughtMenuButtonsTest, AFeatureThatNoTaskTeachesComesWithItsBuiltSpot) {
    EXPECT_FALSE(IsVisible("ExchangerButton"));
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

/// The same roulette, which the chain's third task teaches.
class TaughtSpotMenuButtonsTest : public TaskTest {
protected:
    TaughtSpotMenuButtonsTest() {
        Preferences::SetInt("Prestige", 2);
        LoadChain({"type: UpgradeStatTaskObjective, statType: Attack",
                   "type: UpgradeStatTaskObjective, statType: Attack", ""},
                  roulette);
        Run(0.5);
    }
};

TEST_F(TaughtSpotMenuButtonsTest, ASpotBuiltBeforeTheTaskThatTeachesItsButtonOpensTheButton) {
    EXPECT_FALSE(IsVisible("ExchangerButton") && !IsVisible("ExchangerButton/Lock"));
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

} // namespace
