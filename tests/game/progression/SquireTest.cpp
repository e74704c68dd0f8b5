/*
 * Tests when the squire's offer shows, what it pays and how both survive quits, kills and clock
 * changes. Most cases follow one path: learn the research, clear obstacles, move the clock past
 * two minutes, then tap the offer or ask Squire for the sum. Cleared obstacles are the state
 * everything rests on: they stay down, and their income per minute is saved and doubled for a
 * payout. The last cases skip the scene, put incomes straight into the shared KilledObstacles and
 * check the sums alone.
 */
#include "game/progression/squire/Squire.h"

#include "engine/base/Strings.h"
#include "engine/base/Text.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/Graphics.h"
#include "game/core/DataManager.h"
#include "game/core/saves/SavedVar.h"
#include "game/economy/bag/Bag.h"
#include "game/economy/loot/Loot.h"
#include "game/economy/rewards/FlyingRewards.h"
#include "game/hero/spawners/EnemySpawner.h"
#include "game/progression/research/ResearchesConfig.h"
#include "game/progression/squire/SquireButton.h"
#include "game/progression/tasks/TasksManager.h"
#include "game/shop/exchanger/ExchangerBlock.h"
#include "support/CoreTest.h"
#include "support/EnemyTest.h"
#include "support/Interface.h"

namespace {

using enum Currency;
using SquireClocksTest = CoreTest;
using SquiredTaskTest = EnemyTest;
using ArmsCacheTest = EnemyTest;

/// An obstacle that yields 10 Wood every 30 s, so two minutes of it are 40, and one that yields 5 Stone.
class SquireTest : public EnemyTest {
protected:
    void SetUp() override {
        Load(SpawnerAt("Tree", 4, "health: 1, reward: {Wood: 10}, delay: 30", "", "Obstacle")
             + SpawnerAt("Rock", 6, "health: 1, reward: {Stone: 5}, delay: 30", "", "Obstacle"));
    }
    // Looked up anew at each call, because a relaunch replaces the scene and a kept reference
    // would point into the old one.
    static SquireButton& Button() { return *Get<SquireButton>("Squire"); }
    // Both halves are needed: the button must not count itself as hidden, and its offer must
    // really be visible on the screen.
    static bool IsUp() { return !Button().IsHidden() && IsVisible("Squire/Offer"); }
    /// The research that brings the squire.
    static void Learn() {
        DataManager& data = *DataManager::Instance();
        data.researchesConfig->researches.At("bronze_food_income")->SetLevel(1);
        // A failed ASSERT leaves this function but not the test that called it, so later failures
        // about the offer may have their cause here.
        ASSERT_TRUE(data.HasSquirePerk());
    }
    /// Also the frame that starts its clock.
    void LearnNow() {
        Learn();
        Step();
    }
};

TEST_F(SquireTest, ItShowsTwoMinutesAfterEachPayoutAndPaysTwoMinutesOfTheClearedObstacles) {
    Run(0.5);
    EXPECT_FALSE(IsUp()) << "not learnt";
    LearnNow();
    // The times stand close around the two minutes: 110 s is too early, and 15 s more make 125,
    // just past the 120.
    Pass(110 * Clock::second);
    EXPECT_FALSE(IsUp());
    Pass(15 * Clock::second);
    ASSERT_TRUE(IsUp());

    // The offer is up but empty, and a tap on it must neither pay nor start the wait anew, or the
    // rest of the test would find it gone.
    Tap("Squire/Offer");
    EXPECT_TRUE(IsUp()) << "nothing has been cleared, so there is nothing to pay";
    Kill("Tree");
    Run(0.2);
    // Two minutes hold four waits of 30 s at 10 Wood each: 4 * 10 = 40.
    EXPECT_EQ(Get<Label>("Squire/Offer/Text")->Text(), Price(Wood, 40).MultipriceString());
    // Read after the kill, so that Wood the tree has already given does not pass for part of the
    // payout.
    const double wood = Owned(Wood);
    Tap("Squire/Offer");
    EXPECT_EQ(Owned(Wood), wood + 40);
    EXPECT_THAT(VisibleTexts(FlyingRewards::Instance()->Object().Path()), testing::Contains("+40[Wood]"))
        << "the Wood flies to its counter";
    Run(0.5);
    EXPECT_FALSE(IsUp());

    Pass(100 * Clock::second);
    EXPECT_FALSE(IsUp());
    // The quit falls inside the wait: 100 s in play and 25 s closed make 125, enough only if both
    // are counted.
    Relaunch(25 * Clock::second);
    Run(0.5);
    EXPECT_TRUE(IsUp()) << "its clock outlasts a quit";
}

TEST_F(SquireTest, EachGoodOnOfferStandsOnTheLineOfItsSign) {
    LearnNow();
    Kill("Tree");
    Kill("Rock");
    // One second past the two minutes, the shortest whole wait after which the offer is due.
    Pass(121 * Clock::second);
    ASSERT_TRUE(IsUp());
    Label& offer = *Get<Label>("Squire/Offer/Text");
    const std::vector<TextLayout::Piece>& pieces = offer.Typeset().Pieces();
    int signs = 0;
    // Stops one short of the end because each sign is compared with the piece after it, its
    // amount.
    for (std::size_t i = 0; i + 1 < pieces.size(); ++i) {
        if (!pieces[i].sprite)
            continue;
        ++signs;
        // Half a font size allows for a sign and its text sitting at slightly different heights,
        // but not for an amount wrapped onto the next line.
        EXPECT_NEAR(pieces[i + 1].position.y, pieces[i].position.y, offer.FontSize() / 2) << offer.Text();
    }
    // One sign for Wood and one for Stone. Without this count the loop would pass on a text with
    // no signs in it.
    EXPECT_EQ(signs, 2);
}

/// A later age's squire offers a good a line, as many as ten, beside its button, clear of what hangs below it.
class SquireOfManyGoodsTest : public SquireTest {
protected:
    // Replaces the parent's scene and does not call its SetUp, so the Tree and the Rock are not
    // here. The ten obstacles stand 2 apart, from z = 4 to z = 22.
    void SetUp() override {
        std::string obstacles;
        float z = 4;
        for (const char* good : {"Wood", "Stone", "Food", "Scroll", "Iron", "Copper", "Coal", "Oil", "Gold", "Gem"}) {
            // In the format, doubled braces stand for single ones, so for Wood it yields "reward:
            // {Wood: 10}".
            obstacles +=
                SpawnerAt(good, z, fmt::format("health: 1, reward: {{{}: 10}}, delay: 30", good), "", "Obstacle");
            z += 2;
        }
        Load(obstacles);
        // More goods than the counters hold, so the coins list's button hangs below the squire.
        for (const Currency good : {Food, Wood, Stone, Scroll, Copper, Iron, Coal, Oil})
            Bag::Instance()->AddCurrency(good, 50);
    }
};

TEST_F(SquireOfManyGoodsTest, ItsLinesKeepClearOfWhatHangsBelowIt) {
    LearnNow();
    // Obstacles that still stand pay nothing, so all ten have to be cleared for the offer to reach
    // its ten lines.
    for (const char* good : {"Wood", "Stone", "Food", "Scroll", "Iron", "Copper", "Coal", "Oil", "Gold", "Gem"})
        Kill(good);
    Pass(121 * Clock::second);
    ASSERT_TRUE(IsUp());
    Run(0.5);
    // This and the next check make sure that the crowded case has really come about; otherwise a
    // clean audit would prove nothing.
    ASSERT_EQ(Strings::Split(Get<Label>("Squire/Offer/Text")->Text(), '\n').size(), 10);
    ASSERT_TRUE(IsVisible("CoinsList/Expand"));
    EXPECT_THAT(AuditInterface(), testing::IsEmpty());
}

TEST_F(SquireTest, LeftAloneItGoesAfterItsTimeAndComesBackAMinuteAndAHalfLater) {
    LearnNow();
    Pass(121 * Clock::second);
    ASSERT_TRUE(IsUp());
    // The offer stays a little under two minutes: still up after 114 s of steps, gone after two
    // more.
    Step(114, 1);
    EXPECT_TRUE(IsUp());
    Step(2, 1);
    Run(0.5);
    EXPECT_FALSE(IsUp());
    // The time-out holds it back for 90 s: 80 s are too few, and 12 more make 92.
    Pass(80 * Clock::second);
    EXPECT_FALSE(IsUp()) << "the time-out keeps it away, although nothing was paid";
    Pass(12 * Clock::second);
    EXPECT_TRUE(IsUp());

    Step(116, 1);
    Run(0.5);
    ASSERT_FALSE(IsUp());
    // The time-out that has just begun now lies a day ahead of the clock. Taken as it stands it
    // would keep the offer away for that day; 125 s must do, as after a payout.
    Pass(-Clock::day);
    Pass(125 * Clock::second);
    EXPECT_TRUE(IsUp()) << "a clock set back makes the wait no longer than after a payout";
}

TEST_F(SquireTest, AClockSetBackAfterAPayoutKeepsItAwayTwoMinutesAndNoLonger) {
    LearnNow();
    Kill("Tree");
    Pass(121 * Clock::second);
    const double wood = Owned(Wood);
    Tap("Squire/Offer");
    ASSERT_EQ(Owned(Wood), wood + 40);
    // The payout's own time is now a day in the future. The wait starts over from the set-back
    // clock, so the same pair of times holds as at first: not at 110 s, but at 125.
    Pass(-Clock::day);
    Pass(110 * Clock::second);
    EXPECT_FALSE(IsUp());
    Pass(15 * Clock::second);
    EXPECT_TRUE(IsUp());
}

TEST_F(SquireTest, AKillAfterAnyCommitOfAPayoutLeavesTheRewardAndItsTimeTogether) {
    LearnNow();
    Kill("Tree");
    Pass(121 * Clock::second);
    ASSERT_TRUE(IsUp());
    // Puts the cleared tree and the present Wood on the disk before commits are kept, so that each
    // of the remains starts from the amount read below.
    Preferences::Flush();
    const double wood = Owned(Wood);
    // Has to come before the tap, or the commits of the payout itself would be missed.
    KeepRemainsOfEachCommit();
    Tap("Squire/Offer");
    Step();
    ASSERT_FALSE(remains.empty());

    // Runs once for each kept state of the disk. Either the Wood and the payout's time are both
    // there, or neither is: Wood without its time could be taken twice, and the time without the
    // Wood would lose the reward.
    RelaunchFromRemains([&] {
        const bool isPaid = Owned(Wood) == wood + 40;
        EXPECT_TRUE(isPaid || Owned(Wood) == wood) << Owned(Wood);
        // Asks for a payout outright: it must go through where the Wood is missing and be refused
        // where it was paid.
        EXPECT_NE(Squire::Instance()->TrySquirePayout(), isPaid) << "paid once, and then not again at once";
    });
}

// The squire pays from the saved incomes of the islands that are not loaded, so a damaged rate there is paid in full.
TEST_F(SquireTest, AClearedObstaclesSavedIncomePastAnyMinutesPlayIsDamageAndPaysNoFortune) {
    LearnNow();
    Kill("Tree");
    Run(0.5);
    const std::vector<std::string> keys = Preferences::KeysStartingWith("obstacleincome");
    ASSERT_EQ(keys.size(), 1u);
    const std::string key = keys.front(), sound = Preferences::GetString(key);
    // 10 Wood every 30 s are 20 a minute. The text must be found here, since otherwise the
    // replacement below would change nothing and the test would run on a sound save.
    ASSERT_NE(sound.find("\"perMinute\":20"), std::string::npos) << sound;
    Preferences::SetString(key, Strings::Replace(sound, "\"perMinute\":20", "\"perMinute\":1e30"));
    // Reads the incomes back from the preferences, which now hold the damaged rate, without a
    // relaunch.
    EnemySpawner::RestoreKilledObstacles();
    EXPECT_EQ(LogWatch::TakeWarnings("'" + key + "'"), 1);
    const double wood = Squire::Instance()->ComputeSquireReward2Minutes()[Wood];
    // The damaged rate is not to cost the player the whole income either: the sum stays above zero
    // and within two minutes at the highest income allowed.
    EXPECT_GT(wood, 0);
    EXPECT_LE(wood, 2 * DataManager::mostIncomeOfAMinute);
}

// An obstacle broken before the task that asks for it, once the squire is learnt, and the game started again: it
// stands once its task comes, and the squire takes it over again once it is broken.
TEST_F(SquiredTaskTest, AClearedObstacleStandsWhenTheCurrentTaskAsksForItUntilTheHeroBreaksIt) {
    Load(SpawnerAt("Tree", 4, "health: 1, reward: {Wood: 10}, delay: 30", "", "Obstacle") + R"(
- name: Tasks
  prefab: prefabs/tasks/Chain
  TasksManager:
    tasks:
      '01': {type: UseExchangerTaskObjective, reward: {type: KorvCurrenciesReward, currency: Gem, amount: 10}}
      '02': {type: KillSpawnTaskObjective, enemySpawners: [Tree], reward: {type: KorvCurrenciesReward, currency: Gem, amount: 10}}
)");
    DataManager::Instance()->researchesConfig->researches.At("bronze_food_income")->SetLevel(1);
    // The key is made from the spawner's position, so it has to match the Tree's place at z = 4 in
    // the scene above.
    SavedBool("waskilledimportantspawner" + Text::PositionKey(Vec3(0, 0, 4))).Persistent().SetValue(true);
    // The research and the broken obstacle are both in place before this start, so the squire
    // holds the tree from the first frame.
    Relaunch();
    ASSERT_TRUE(DataManager::Instance()->HasSquirePerk());
    EXPECT_EQ(Alive("Tree"), 0) << "the squire's";
    // Finishes the first task without an exchanger in the scene; its claim then makes the tree's
    // task the current one.
    ExchangerBlock::Used->Raise(false);
    Run(0.5);
    Tap("TaskPanel");
    // Collects the reward cards one after another. The limit of five keeps a window that never
    // closes from hanging the test; the check of the current task then fails instead.
    for (int cards = 0; cards < 5 && IsVisible("RewardWindow/Collect"); ++cards) {
        Tap("RewardWindow/Collect");
        Run(0.5);
    }
    ASSERT_EQ(TasksManager::Instance()->GetCurrentTask()->ID(), "02");
    // One second more than the obstacle's delay of 30 s, so that it has had time to stand up
    // again.
    Pass(31 * Clock::second);
    ASSERT_EQ(Alive("Tree"), 1) << "it stands for its task";
    Kill("Tree");
    EXPECT_TRUE(TasksManager::Instance()->FindTask("02")->IsFinished());
    // Twice the delay: were the tree still the task's, it would be standing by now.
    Pass(Clock::minute);
    EXPECT_EQ(Alive("Tree"), 0) << "the squire's again";
    EXPECT_TRUE(Object("Tree/SquireIcon")->IsActive());
}

// The squire pays currencies alone: a cache of arms that it took over gave its arms once, where the age's caches are
// laid to give them at every wait.
TEST_F(ArmsCacheTest, ACacheOfArmsStandsAgainAfterEachWaitAndTheSquirePaysOnlyForWhatItWorks) {
    Load(SpawnerAt("Tree", 4, "health: 1, reward: {Wood: 10}, delay: 30", "", "Obstacle")
         + SpawnerAt("Cache", 7, "health: 1, reward: {Wood: 10}, delay: 30",
                     "isItemDrop: true, itemDropPreset: EqualFourBattle, age: BronzeAge", "Obstacle"));
    DataManager::Instance()->researchesConfig->researches.At("bronze_food_income")->SetLevel(1);
    Step();
    // Inactive loot counts too, so the number does not depend on whether a drop is being shown at
    // the moment.
    const auto loot = [] { return Scenes::FindAll<ItemLoot>(Search::IncludeInactive).size(); };
    Kill("Tree");
    Kill("Cache");
    const std::size_t firstDrops = loot();
    ASSERT_GT(firstDrops, 0u);
    Pass(31 * Clock::second);
    EXPECT_EQ(Alive("Tree"), 0) << "the squire's";
    EXPECT_FALSE(Object("Cache/SquireIcon")->IsActive());
    ASSERT_EQ(Alive("Cache"), 1) << "it stands again";
    // The first drops are still part of the count, so a second lot shows as a larger number.
    Kill("Cache");
    EXPECT_GT(loot(), firstDrops) << "and gives its arms again";
    // The cache also gives 10 Wood every 30 s. Were it counted, the sum would be 80.
    EXPECT_EQ(Squire::Instance()->ComputeSquireReward2Minutes()[Wood], 40) << "the tree's alone";

    // An hour away brings the cache back but does not hand it to the squire: his sum is still 40
    // after loading.
    Relaunch(Clock::hour);
    EXPECT_EQ(Alive("Cache"), 1);
    EXPECT_EQ(Squire::Instance()->ComputeSquireReward2Minutes()[Wood], 40);
}

TEST_F(SquireClocksTest, TheSquiresClocksRunWhileTheGameIsClosed) {
    // Without a payout the time counts from the start: 0 now, and 90 at the end of the test.
    EXPECT_EQ(Squire::Instance()->GetSecondsSinceSquireLastPayout(), 0);
    EXPECT_TRUE(Squire::Instance()->IsSquireLocalCooldownReady());
    Squire::Instance()->StartSquireLocalCooldownSeconds(90);
    Relaunch(89 * Clock::second);
    EXPECT_FALSE(Squire::Instance()->IsSquireLocalCooldownReady());
    // The cooldown is over at its full 90 s, not just after them: 89 s closed and 1 s more.
    Clock::Shift(Clock::second);
    EXPECT_TRUE(Squire::Instance()->IsSquireLocalCooldownReady());
    EXPECT_EQ(Squire::Instance()->GetSecondsSinceSquireLastPayout(), 90);
}

TEST_F(SquireClocksTest, TheSquireBringsTwoMinutesOfObstacleIncomeScaledOnlyByARealCoefficient) {
    // The two incomes differ in their last argument as well as in their good: Wood is added with
    // true, and Stone, added with false, must not appear in the sums below.
    EnemySpawner::KilledObstacles->Add("Tree",
                                       std::make_shared<ObstacleIncome>(Price(Currency::Wood, 10), 30, "Tree", true));
    EnemySpawner::KilledObstacles->Add(
        "Boars", std::make_shared<ObstacleIncome>(Price(Currency::Stone, 10), 30, "Boars", false));
    const auto reward = [&](double coef) {
        DataManager::Instance()->SetRewardCoef(coef);
        return Squire::Instance()->ComputeSquireReward2Minutes();
    };
    EXPECT_EQ(reward(1), Price({{Currency::Wood, 40}}));
    // A coefficient this close to 1 is taken for rounding and leaves the 40 as they are, while 2
    // doubles them to 80.
    EXPECT_EQ(reward(1 + 1e-7), Price({{Currency::Wood, 40}}));
    EXPECT_EQ(reward(2), Price({{Currency::Wood, 80}}));
}

// Incomes that are no round amounts add up as they are, however many obstacles are cleared: each one added rounded the
// sum so far up to the next round amount, and three stores of 1,500 Food a minute paid 7,000 every two minutes.
TEST_F(SquireClocksTest, TheSquiresPayIsTheSumOfTheClearedObstaclesIncomesUnrounded) {
    const std::vector<std::tuple<std::string, Currency, double>> cleared = {{"Stores", Currency::Food, 4980},
                                                                            {"Stores", Currency::Stone, 80},
                                                                            {"Larder", Currency::Food, 2500},
                                                                            {"Vein", Currency::Iron, 150},
                                                                            {"Cache", Currency::Wood, 5}};
    std::map<std::string, Price> paid;
    // Lines of the same name go into one price, so Stores becomes a single obstacle with both Food
    // and Stone.
    for (const auto& [name, currency, amount] : cleared)
        paid[name].Set(currency, amount);
    for (const auto& [name, price] : paid)
        EnemySpawner::KilledObstacles->Add(name, std::make_shared<ObstacleIncome>(price, 300, name, true));
    const Price reward = Squire::Instance()->ComputeSquireReward2Minutes();
    // A wait of 300 s is 5 minutes, so two minutes bring two fifths: (4980 + 2500) * 2 / 5 = 2992
    // Food. Likewise 80 Stone give 32, 150 Iron give 60 and 5 Wood give 2.
    EXPECT_NEAR(reward[Currency::Food], 2 * (4980 + 2500) / 5.0, 1e-6);
    EXPECT_NEAR(reward[Currency::Stone], 2 * 80 / 5.0, 1e-9);
    EXPECT_NEAR(reward[Currency::Iron], 2 * 150 / 5.0, 1e-9);
    EXPECT_NEAR(reward[Currency::Wood], 2 * 5 / 5.0, 1e-9);
}

} // namespace
