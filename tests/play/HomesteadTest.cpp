#include "engine/base/Time.h"
#include "engine/platform/Preferences.h"
#include "game/economy/bag/Bag.h"
#include "game/economy/loot/Loot.h"
#include "game/hero/camera/CameraStateController.h"
#include "game/hero/controllers/PCM.h"
#include "game/hero/controllers/Player.h"
#include "game/progression/quests/VelkarQuestGiver.h"
#include "game/progression/tasks/TasksManager.h"
#include "game/world/mines/AgeMapBuildings.h"
#include "support/Await.h"
#include "support/GameTest.h"
#include "support/Interface.h"
#include "support/RoadBot.h"

#include <fmt/ranges.h>

namespace {

/// From a new game, the road bot plays until the homestead's people have come; then taps alone build it up.
class HomesteadTest : public GameTest {
protected:
    /// The builder's pad is met from the north. A boar of the homestead may come up meanwhile, and the hero's fight
    /// takes it off the pad: that is waited out, and the pad stepped on again.
    void StandOnTheBuilder() {
        for (int tries = 0; tries < 5 && !IsVisible("BuildingWindow/Houses"); ++tries) {
            ASSERT_TRUE(RunUntil(
                [] {
                    const PlayerState state = Player::Instance()->State();
                    return state != PlayerState::GoingToEnemy && state != PlayerState::Attacking;
                },
                30));
            Play("steer Homestead1/Builder 0.4\nwait 1");
        }
    }
};

// The farm and the fishing hut are met from beside them.
constexpr const char* placeHouseAndFarm = R"(
tap BuildingWindow/Houses
tap PeopleHouse01Card/Build
wait 1.5
tap-world Homestead1/Plot -4 0
wait 2
expect-saved building0isBuilt True
tap TaskPanel
wait-visible RewardWindow/Collect
tap RewardWindow/Collect
steer-to 1.6 -19
steer Homestead1/Builder 0.4
wait 1
tap FoodFarm01Card/Build
wait 1.5
tap-world Homestead1/Plot 4 0
wait 61
expect-saved building1isBuilt True
tap TaskPanel
wait-visible RewardWindow/Collect
tap RewardWindow/Collect
)";

constexpr const char* runDeal = R"(
steer-to 5.6 -24
wait 1
tap-world Homestead1/Plot/FoodFarm01
tap DealsWindow/Deal1/Start
expect-saved farm1isMakingDeal True
wait 181
expect-saved farm1dealCompleted True
tap-world Homestead1/Plot/FoodFarm01
expect-saved farm1rewardReceived True
tap TaskPanel
wait-visible RewardWindow/Collect
tap RewardWindow/Collect
)";

constexpr const char* buildAndFillTheMine = R"(
steer-to -2 -38
steer Homestead1/Fishing/Pad 0.4
tap BuildWindow/Buy
wait-visible MineWindow/Growing/Income/Buy
tap MineWindow/Growing/Income/Buy
tap MineWindow/Close
steer-to -2 -38
clock 1h
steer Homestead1/Fishing/Pad 0.4
wait-visible MineWindow/Store/Collect
expect-saved Foodminestoragevalue >= 19
tap MineWindow/Store/Collect
tap RewardWindow/Collect
expect-saved Foodminestoragevalue < 1
)";

constexpr const char* turnTheClockBack = R"(
tap MineWindow/Close
steer-to -2 -38
clock -1d
steer Homestead1/Fishing/Pad 0.4
wait-visible MineWindow/Store/Collect
expect-saved Foodminestoragevalue < 1
expect-saved Foodminestoragevalue >= 0
tap MineWindow/Store/Collect
tap RewardWindow/Collect
tap MineWindow/Close
steer-to -2 -38
clock 2h
steer Homestead1/Fishing/Pad 0.4
wait-visible MineWindow/Store/Collect
expect-saved Foodminestoragevalue >= 19
)";

// From the west of the altar's pad: it is bought, the centre opens by itself, and sailing is learned.
constexpr const char* learnSailing = R"(
steer-to 7 -35
steer Homestead1/Altar/Pad 0.4
tap BuildWindow/Buy
expect-saved BuildingStateresearchbuilding True
wait-visible sailingCard/Buy
tap sailingCard/Buy
expect-saved researchlevelsailing 1
tap ResearchCenterWindow/Close
tap TaskPanel
wait-visible RewardWindow/Collect
tap RewardWindow/Collect
tap TaskPanel
wait-visible RewardWindow/Collect
tap RewardWindow/Collect
)";

// Back on the hub's west shore the port is rebuilt free, and the boat puts out to the sharks.
constexpr const char* sailToTheSharks = R"(
steer Base1/Port/Pad 0.4
wait-visible BuildWindow/Buy
tap BuildWindow/Buy
expect-saved BuildingStatePortBuildingIceAge True
wait-visible PortWindow/Go
tap PortWindow/Go
tap TaskPanel
wait-visible RewardWindow/Collect
tap RewardWindow/Collect
)";

constexpr const char* sailBack = R"(
tap TaskPanel
wait-visible RewardWindow/Collect
tap RewardWindow/Collect
steer Base1/Port/Landing 1
)";

// The bot brings the hero to the homestead and later through the keeper's quest and the age's payment; everything
// else is tapped.
TEST_F(HomesteadTest, ANewcomerBuildsUpTheSettlementAndSailsByTapsAndTheMineOutlastsClockJumps) {
    RoadBot bot;
    const auto playUntilCollected = [&](const char* task, double minutes) {
        try {
            Perform(
                bot.Play([task] { return Preferences::GetInt(std::string("TaskCollected") + task) == 1; }, minutes));
        } catch (const std::exception& failure) {
            FAIL() << failure.what() << "\n" << fmt::format("{}", fmt::join(bot.Journal(), "\n"));
        }
        Run(1);
        // An item that a chest threw on the way still lies about: it flies in and its window opens by itself.
        EXPECT_TRUE(RunUntil([] { return !Scenes::FindFirst<ItemLoot>(); }, 10));
        Run(0.5);
        // A reward of several goods has a card for each.
        for (int cards = 0; IsVisible("RewardWindow/Collect") && cards < 5; ++cards) {
            Tap("RewardWindow/Collect");
            Run(0.5);
        }
    };
    playUntilCollected("28", 45);
    if (HasFatalFailure())
        return;
    StandOnTheBuilder();
    if (HasFatalFailure())
        return;
    Play(placeHouseAndFarm);
    Play(runDeal);
    const double food = Bag::Instance()->GetCurrency(Currency::Food);
    Play(buildAndFillTheMine);
    const double withTheMine = Bag::Instance()->GetCurrency(Currency::Food);
    EXPECT_GT(withTheMine, food - 150) << "the hut's price, then its storage";
    Play(turnTheClockBack);
    EXPECT_GE(Bag::Instance()->GetCurrency(Currency::Food), withTheMine) << "turning the clock back takes nothing";
    EXPECT_TRUE(TasksManager::Instance()->FindTask("32")->IsFinished()) << "the fishing hut's task";

    Play("tap MineWindow/Close\nsteer-to -2 -38");

    playUntilCollected("40", 20);
    if (HasFatalFailure())
        return;
    // The task after the fishing hut sends the hero to the keeper by the boars, whose meat it counts only once he has
    // stood at it; its gem wakes the great keeper, who raises the gem mine.
    EXPECT_TRUE(TasksManager::Instance()->FindTask("36")->IsCollected());
    EXPECT_TRUE(Get<VelkarQuestGiver>("Homestead1/Keeper")->IsCompleted())
        << fmt::format("{}", fmt::join(bot.Journal(), "\n"));
    ASSERT_TRUE(GemMineBuilding::Instance());
    EXPECT_TRUE(GemMineBuilding::Instance()->IsBuilt());
    Play(learnSailing);
    EXPECT_TRUE(TasksManager::Instance()->FindTask("42")->IsCollected()) << "sailing, learned in the centre";
    // Sailing learned, the port's lesson follows.
    Play(sailToTheSharks);
    // The camera shows the sharks, which came with the port, before the joystick is back.
    ASSERT_TRUE(RunUntil([] { return !CameraStateController::Instance()->IsFocused(); }, 10));
    Play("steer Base1/Sharks 3");
    EXPECT_TRUE(PCM::Instance()->IsOnBoat());
    const double wood = Bag::Instance()->GetCurrency(Currency::Wood);
    ASSERT_TRUE(RunUntil([] { return TasksManager::Instance()->FindTask("44")->IsFinished(); }, 60))
        << "the boat fights the sharks that it meets";
    EXPECT_GT(Bag::Instance()->GetCurrency(Currency::Wood), wood) << "sharks pay Wood";
    Play(sailBack);
    // Measured as it comes ashore: a foe about the port may draw the hero off to a fight at once.
    EXPECT_LT(glm::distance(PCM::Instance()->Current()->Object().Position(), Object("Base1/Port/Beach")->Position()),
              0.5);
    Run(1);
    EXPECT_FALSE(PCM::Instance()->IsOnBoat());
}

} // namespace
