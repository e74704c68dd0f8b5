/*
 * Arms the petball through its widget and window, raises the kill event by hand and follows
 * charges, elementies and rewards. One arming serves one kill: the kill takes a charge, adds an
 * elementie to the wallet at once and disarms the widget, and the reward window comes later.
 * Further tests cover a crash in the middle of this and a location without the machine.
 */
#include "game/creatures/pets/Petball.h"

#include "engine/base/Time.h"
#include "engine/platform/Preferences.h"
#include "game/hero/spawners/EnemySpawner.h"
#include "game/world/controlpanels/PetsFusionMachineBuilding.h"
#include "support/ElementiesTest.h"
#include "support/Interface.h"

namespace {

using testing::Contains;

class PetballTest : public ElementiesTest {
protected:
    // Looks the widget up on each call, so it stays valid after a relaunch has replaced the scene.
    static PetballWidget& Widget() { return *PetballWidget::Instance(); }
    static int Elementies() { return static_cast<int>(Wallet().ElementieItemList().size()); }
    void ArmAndKill() {
        Tap("Petball/Widget");
        ASSERT_TRUE(RunUntil([] { return IsVisible("PetballWindow"); }, 1));
        Tap("PetballWindow/Apply");
        Run(0.5);
        EnemySpawner::SpawnUnitKilled->Raise({});
        Run(0.5);
        // The reward has to be collected, or its window would cover the widget for the next round.
        if (IsVisible("RewardWindow"))
            Tap("RewardWindow/Collect");
        Run(0.5);
    }
};

TEST_F(PetballTest, FromTheMachinesSecondPanelEachArmedChargeMakesTheNextKillLeaveAnElementie) {
    EXPECT_FALSE(Object("Petball/Widget")->IsActive());
    // The widget stays hidden until the event reports panel 2.
    PetsFusionMachineBuilding::PanelCompleted->Raise(2);
    Run(0.1);
    EXPECT_TRUE(Object("Petball/Widget")->IsActive());

    // A kill before the petball is armed leaves nothing.
    EnemySpawner::SpawnUnitKilled->Raise({});
    EXPECT_EQ(Elementies(), 0);
    Tap("Petball/Widget");
    ASSERT_TRUE(RunUntil([] { return IsVisible("PetballWindow"); }, 1));
    EXPECT_THAT(VisibleTexts("PetballWindow"), Contains("Use 3/3"));
    Tap("PetballWindow/Apply");
    Run(0.5);
    EXPECT_TRUE(Widget().IsActive());
    EXPECT_FALSE(IsVisible("PetballWindow"));
    EnemySpawner::SpawnUnitKilled->Raise({});
    // Checked with no frame run in between, so the elementie must be added inside the event
    // itself.
    EXPECT_EQ(Elementies(), 1);
    EXPECT_EQ(Widget().Charges(), 2);
    EXPECT_FALSE(Widget().IsActive());
    ASSERT_TRUE(RunUntil([] { return IsVisible("RewardWindow"); }, 2));
    Tap("RewardWindow/Collect");
    Run(0.5);

    ArmAndKill();
    ArmAndKill();
    // One from the kill above and two from these rounds, which also take the charges from 2 to 0.
    EXPECT_EQ(Elementies(), 3);
    EXPECT_EQ(Widget().Charges(), 0);
    // Spent, it counts the day down and cannot be armed.
    EXPECT_TRUE(Object("Petball/Widget/Timer")->IsActive());
    EXPECT_FALSE(Object("Petball/Widget/Charges")->IsActive());
    // The window still opens without charges; it is Apply that must refuse to arm.
    Tap("Petball/Widget");
    ASSERT_TRUE(RunUntil([] { return IsVisible("PetballWindow"); }, 1));
    Tap("PetballWindow/Apply");
    EXPECT_FALSE(Widget().IsActive());
    Get<AWindow>("PetballWindow")->Close();

    // One day refills the charges to 3, and the relaunch below checks that the refill is saved.
    Clock::Shift(Clock::day);
    Run(0.2);
    EXPECT_EQ(Widget().Charges(), 3);
    EXPECT_TRUE(Object("Petball/Widget/Charges")->IsActive());
    Relaunch();
    Run(0.3);
    EXPECT_EQ(Widget().Charges(), 3);
}

TEST_F(PetballTest, AKillJustAfterAChargeIsSpentKeepsTheChargeAndItsElementieTogether) {
    PetsFusionMachineBuilding::PanelCompleted->Raise(2);
    Run(0.1);
    Widget().OnClick();
    Run(0.5);
    Tap("PetballWindow/Apply");
    EnemySpawner::SpawnUnitKilled->Raise({});
    CrashAndRestart();
    Run(0.3);
    // Two outcomes fit: nothing saved, 0 elementies and 3 charges, or both saved, 1 and 2. A sum
    // of 2 would be a lost charge, 4 a free elementie.
    EXPECT_EQ(Elementies() + Widget().Charges(), 3);
}

TEST_F(PetballTest, AWokenPetballShowsWhereNoMachineStands) {
    // The machine's two parts are in the save; location 3 has no machine.
    Preferences::SetInt("petfusionmachinecompletedpanels", 2);
    Preferences::SetInt("Prestige", 3);
    Relaunch();
    AwaitLocation();
    Run(0.3);
    // Confirms the premise: with no machine present, the widget can only rely on the saved panel
    // count.
    ASSERT_FALSE(PetsFusionMachineBuilding::Instance());
    EXPECT_TRUE(Object("Petball/Widget")->IsActive());
}

} // namespace
