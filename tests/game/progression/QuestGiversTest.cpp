/*
 * Plays the two quest keepers of the homestead through the scene: the hero walks onto a pad, a
 * window opens, a tap pays, and then the bag, the camera, the figures and the gem mine are
 * checked. The first keeper takes Meat and pays Food and a gem; the second takes that gem, and its
 * repair builds the mine. A first visit starts the first keeper's quest, and a later one can pay
 * for it. Progress is saved, so a Relaunch in the middle of a test stands for a quit. The samples
 * at the end show both windows by themselves.
 */
#include "engine/platform/Preferences.h"
#include "engine/ui/Graphics.h"
#include "engine/ui/controls/Button.h"
#include "game/economy/bag/Bag.h"
#include "game/hero/camera/CameraStateController.h"
#include "game/hero/controllers/APlayerController.h"
#include "game/hero/controllers/PCM.h"
#include "game/hero/enemies/Enemy.h"
#include "game/hero/spawners/EnemySpawner.h"
#include "game/progression/quests/BoltParticle.h"
#include "game/progression/quests/MainVelkarQuestGiver.h"
#include "game/progression/quests/VelkarQuestGiver.h"
#include "game/progression/quests/VelkarWindow.h"
#include "game/ui/widgets/WasteButton.h"
#include "game/world/buildings/ABuilding.h"
#include "game/world/mines/AgeMapBuildings.h"
#include "support/GameTest.h"
#include "support/Interface.h"
#include "support/WindowSample.h"

namespace {

using enum Currency;

/// The keeper of the homestead, which asks for five of the boars' meat and pays the gem that the great keeper needs.
class QuestGiversTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // The boars come with the keeper's task, which follows this one.
        Preferences::SetInt("TaskCollected35", 1);
        // The flag above is written straight into the preferences, so it takes a new start for the
        // tasks to read it.
        Relaunch();
        StepOff(); // the homestead wakes with the hero on it
        Run(2);
    }
    // Looked up anew at each call, so a test can go on using it after a Relaunch without holding a
    // reference from the earlier run.
    static VelkarQuestGiver& Keeper() { return *Get<VelkarQuestGiver>("Homestead1/Keeper"); }
    static MainVelkarQuestGiver& Great() { return *MainVelkarQuestGiver::Instance(); }
    static double Held(Currency currency) { return Bag::Instance()->GetCurrency(currency); }

    // The hero is set down three units short of the pad and walks the rest, so that he enters it
    // as a player would. The last half second leaves the window time to open.
    void StepOn(const std::string& giver) {
        const Vec3 pad = Object(giver + "/Pad")->Position();
        PCM::Instance()->Current()->PlaceAt(pad + Vec3(0, 0, -3));
        Run(0.5);
        SteerTo(pad, 0.4f);
        Run(0.5);
    }
    // Sets the hero on the homestead's own position, off the pads. A test that visits the same
    // keeper twice calls this in between, or the second StepOn would not start from outside.
    void StepOff() {
        PCM::Instance()->Current()->PlaceAt(Object("Homestead1")->Position());
        Run(0.5);
    }
    /// One boar of the homestead's group, felled at once; waits for its pay-out.
    void KillABoar() {
        // The group can still list units whose health is gone, so the search passes over them and
        // gives null when none is left standing.
        EnemySpawner& boars = *Get<EnemySpawner>("Homestead1/Boars");
        const auto alive = [&]() -> Ref<Enemy> {
            for (const Ref<Enemy>& unit : boars.CurrentEnemies())
                if (unit->CurrentHealth() > 0)
                    return unit;
            return nullptr;
        };
        // Units far off the screen are frozen, and would not die.
        PCM::Instance()->Current()->PlaceAt(boars.Object().Position() + Vec3(0, 0, -4));
        // Earlier kills may have emptied the group, hence the long wait for a living boar. A
        // failed ASSERT leaves only this helper, and the calling test runs on with the failure
        // recorded.
        ASSERT_TRUE(RunUntil([&] { return bool(alive()); }, 60));
        Run(0.5);
        // Chosen after the pause and not before it, so that the boar is alive when the blow falls.
        const Ref<Enemy> unit = alive();
        ASSERT_TRUE(unit);
        // The blow is as large as the health left, so one is enough.
        unit->GetDamage(AttackSource::Player, unit->CurrentHealth(), false, true, nullptr);
        // The Ref turns false once the enemy is gone.
        ASSERT_TRUE(RunUntil([&] { return !unit; }, 5));
    }
    // Reads the first counter over the hero. With no counter it gives an empty text, so a search
    // in it finds nothing and front() is not called on an empty list.
    static std::string CounterText() {
        const Ref<SceneObject> counters = Object("Hero/HealthBar/Above/QuestGoods");
        return counters->Children().empty() ? "" : counters->Children().front()->Require<Label>()->Text();
    }
};

TEST_F(QuestGiversTest, BoarsPayMeatOnlyOnceTheQuestIsStartedAndNeverPastWhatItAsks) {
    KillABoar();
    EXPECT_EQ(Held(Meat), 0) << "an untouched keeper asks nothing yet";

    StepOn("Homestead1/Keeper");
    EXPECT_TRUE(Keeper().IsQuestStarted());
    EXPECT_TRUE(VelkarWindow::Instance()->IsVisible());
    EXPECT_FALSE(Get<Button>("VelkarWindow/Complete")->IsInteractable());
    EXPECT_FALSE(Get<WasteButton>("VelkarWindow/Complete")->State()) << "it looks out of reach";
    StepOff();
    EXPECT_FALSE(VelkarWindow::Instance()->IsVisible()) << "leaving closes it";

    // Three of the five asked: the counter marks the quest with a question mark until the rest is
    // there.
    Bag::Instance()->AddCurrency(Meat, 3);
    EXPECT_NE(CounterText().find("?"), std::string::npos) << CounterText();
    KillABoar();
    // A boar may pay more than one Meat, so only the lower bound is fixed: 3 + 1 = 4.
    EXPECT_GE(Held(Meat), 4);
    KillABoar();
    KillABoar();
    // Even at one Meat a boar, three kills on top of the gift would make 3 + 3 = 6, so exactly 5
    // shows that the pay-out is cut off.
    EXPECT_EQ(Held(Meat), 5) << "the top-up stops at the requirement";
    EXPECT_NE(CounterText().find(" !"), std::string::npos) << CounterText();
    EXPECT_TRUE(Object("Homestead1/Keeper/Ready")->IsActive());
    EXPECT_FALSE(Object("Homestead1/Keeper/Missing")->IsActive());
}

TEST_F(QuestGiversTest, RepairingSendsItsGemToTheGreatKeeperWhoseRepairBuildsTheGemMine) {
    StepOn("Homestead1/Keeper");
    // The first visit only starts the quest. The hero leaves and comes back, so that the window
    // opens with the Meat already in the bag.
    StepOff();
    // Two more than asked: 7 - 5 = 2 must be left, and the window must show 7 and not a count cut
    // to 5. A direct gift is not held to the requirement as the boars' pay is.
    Bag::Instance()->AddCurrency(Meat, 7);
    const double food = Held(Food);
    StepOn("Homestead1/Keeper");
    EXPECT_EQ(Object("VelkarWindow/Needs/Progress/Text")->Require<Label>()->Text(), "7/5") << "counted in full";
    Tap("VelkarWindow/Complete");
    // Payment and rewards are booked by the tap itself. The cards and the flight that follow only
    // show what the bag already holds.
    EXPECT_EQ(Held(Meat), 2);
    EXPECT_EQ(Held(VelkarGem1), 1);
    EXPECT_EQ(Held(Food), food + 300);
    EXPECT_TRUE(Keeper().IsCompleted());

    EXPECT_THAT(VisibleTexts("RewardWindow"), testing::Contains("300")) << "the Food has a card, and so flies home";
    // Each Collect takes one card: first the Food, then the gem. The camera may leave the hero
    // only after the second.
    Tap("RewardWindow/Collect");
    EXPECT_FALSE(CameraStateController::Instance()->IsFocused());
    EXPECT_THAT(VisibleTexts("RewardWindow"), testing::Contains(testing::HasSubstr("VelkarGem1")));
    Tap("RewardWindow/Collect");
    EXPECT_TRUE(CameraStateController::Instance()->IsFocused()) << "the camera follows the gem";
    EXPECT_TRUE(Object("Homestead1/Keeper/Repaired")->IsActive());
    // The gem on the figure marks the end of the flight; the camera is let go after that, so the
    // two waits must stay in this order.
    ASSERT_TRUE(RunUntil([] { return Object("Homestead1/GreatKeeper/Figure/Gems/Gem1")->IsActive(); }, 10));
    ASSERT_TRUE(RunUntil([] { return !CameraStateController::Instance()->IsFocused(); }, 5)) << "and comes back";

    StepOff();
    StepOn("Homestead1/Keeper");
    EXPECT_FALSE(VelkarWindow::Instance()->IsVisible()) << "a repaired keeper asks nothing more";

    StepOn("Homestead1/GreatKeeper");
    ASSERT_TRUE(MainVelkarWindow::Instance()->IsVisible());
    EXPECT_FALSE(IsVisible("MainVelkarWindow/Gems/Gem2")) << "only the gems that this keeper asks for";
    Tap("MainVelkarWindow/Complete");
    EXPECT_EQ(Held(VelkarGem1), 0);
    EXPECT_TRUE(GemMineBuilding::Instance()->IsBuilt());
    // With its pad switched off, the great keeper cannot be visited again.
    EXPECT_FALSE(Object("Homestead1/GreatKeeper/Pad")->IsActive());
}

// The gem is not a label of the world: moved off a hero who stands in its way, it set out each frame from where it was
// moved to and was held at his side, and the camera with it.
TEST_F(QuestGiversTest, TheGemFliesPastAHeroWhoStandsInItsWay) {
    StepOn("Homestead1/Keeper");
    StepOff();
    Bag::Instance()->AddCurrency(Meat, 5);
    StepOn("Homestead1/Keeper");
    Tap("VelkarWindow/Complete");
    Tap("RewardWindow/Collect");
    const Vec3 keeper = Object("Homestead1/Keeper")->Position();
    const Vec3 way = glm::normalize(Object("Homestead1/GreatKeeper")->Position() - keeper);
    // The direction has length one, so the hero stands exactly three units from the keeper on the
    // straight line to the great keeper. He must be there before the second Collect, which starts
    // the flight.
    PCM::Instance()->Current()->PlaceAt(keeper + way * 3.f);
    Run(0.5);
    Tap("RewardWindow/Collect");
    ASSERT_TRUE(CameraStateController::Instance()->IsFocused());
    // The limits are tighter than the 10 and 5 of the test above, so a gem held up on its way runs
    // out of time.
    EXPECT_TRUE(RunUntil([] { return Object("Homestead1/GreatKeeper/Figure/Gems/Gem1")->IsActive(); }, 5));
    EXPECT_TRUE(RunUntil([] { return !CameraStateController::Instance()->IsFocused(); }, 3));
}

TEST_F(QuestGiversTest, AQuitAfterEitherRepairLosesNothingAndGrantsNothingTwice) {
    StepOn("Homestead1/Keeper");
    StepOff();
    Bag::Instance()->AddCurrency(Meat, 5);
    StepOn("Homestead1/Keeper");
    Tap("VelkarWindow/Complete");
    Relaunch(); // before the reward is collected and the gem has flown
    EXPECT_TRUE(Keeper().IsCompleted());
    EXPECT_EQ(Held(Meat), 0);
    EXPECT_EQ(Held(VelkarGem1), 1);
    EXPECT_TRUE(Object("Homestead1/GreatKeeper/Figure/Gems/Gem1")->IsActive()) << "a gem held shows at once";

    StepOn("Homestead1/GreatKeeper");
    Tap("MainVelkarWindow/Complete");
    // A run that ended between the payment and the mine: the next start builds it.
    Preferences::SetString(std::string(ABuilding::BuildingSaveKey) + GemMineBuilding::Instance()->SaveKey(), "False");
    Relaunch();
    EXPECT_TRUE(Great().IsCompleted());
    EXPECT_EQ(Held(VelkarGem1), 0);
    EXPECT_TRUE(GemMineBuilding::Instance()->IsBuilt());
    EXPECT_FALSE(Object("Homestead1/GreatKeeper/Pad")->IsActive());
}

TEST_F(QuestGiversTest, AQuestThatCanBePaidIsFlaggedOverTheHeroFromTheStart) {
    // No keeper is visited here: five Meat in the bag are enough for the mark, before the quest
    // has been started.
    Bag::Instance()->AddCurrency(Meat, 5);
    Relaunch(); // the hero's bar may look before the keeper has joined the great keeper
    Run(0.5);
    EXPECT_EQ(CounterText(), "<color=green> !</color><sprite=\"Meat\" index=0>5");
}

} // namespace

// Three Meat against the five asked, so the sample shows a price that is not yet met. Needs and
// rewards are written out here and do not follow the keeper in the scene.
WINDOW_SAMPLE(VelkarWindow, Keeper) {
    Bag::Instance()->AddCurrency(Currency::Meat, 3);
    window.SetData(nullptr, "Keeper", {{Currency::Meat, 5}, {Currency::Nail, 2}},
                   {{Currency::VelkarGem1, 1}, {Currency::Food, 300}});
}

WINDOW_SAMPLE(MainVelkarWindow, Crown) {
    Bag::Instance()->AddCurrency(Currency::VelkarGem2, 1);
    // The price comes from the great keeper of the loaded scene, so this sample changes along with
    // its requirement.
    window.SetData("GreatKeeper", MainVelkarQuestGiver::Instance()->RequirementPrice());
}

WINDOW_SAMPLE(MainVelkarWindow, AllGems) {
    using enum Currency;
    // One gem of the seven is added, so the row shows a gem that is held beside others that are
    // missing.
    Bag::Instance()->AddCurrency(VelkarGem3, 1);
    window.SetData("GreatKeeper", {{VelkarGem1, 1},
                                   {VelkarGem2, 1},
                                   {VelkarGem3, 1},
                                   {VelkarGem4, 1},
                                   {VelkarGem5, 1},
                                   {VelkarGem6, 1},
                                   {VelkarGem7, 1}});
}
