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
    Tap("InventoryButton");
    EXPECT_THAT(VisibleTexts("InventoryButton/Hint"), testing::ElementsAre("Opens after the current task and 1 more"));
    Run(1.5);
    EXPECT_TRUE(IsVisible("InventoryButton/Hint"));
    Run(1.5);
    EXPECT_FALSE(IsVisible("InventoryButton/Hint"));
    EXPECT_FALSE(IsVisible("InventoryWindow"));
}

} // namespace
