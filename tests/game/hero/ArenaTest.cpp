/*
 * Plays arena fights from the entrance pad to the payout in a scene with a single arena, Ring.
 * StepOnPad brings up the popup, Begin confirms it, AwaitWave runs until a spawner has units, and
 * DieAndCollect ends the try and takes the reward. The tests then read the iron in the bag, the
 * gates by way of path finding, and the income from a static list. An ASSERT inside a helper
 * leaves only that helper, so the test itself goes on after such a failure.
 */
#include "game/hero/arena/Arena.h"

#include "engine/navigation/Navigation.h"
#include "engine/ui/Graphics.h"
#include "game/core/DataManager.h"
#include "game/economy/bag/Bag.h"
#include "game/hero/controllers/MountPlayer.h"
#include "game/hero/enemies/Enemy.h"
#include "game/hero/spawners/EnemySpawner.h"
#include "support/HeroTest.h"
#include "support/Interface.h"

using testing::Contains;
using testing::HasSubstr;
using testing::IsEmpty;

namespace {

// Has to match the position of Ring in SetUp.
constexpr Vec3 middle{0, 0, 12};

class ArenaTest : public HeroTest {
protected:
    void SetUp() override {
        LoadLocation("- {name: Ring, prefab: prefabs/arena/Arena, position: [0, 0, 12]}");
        SetStat(StatType::Health, 5000);
    }
    void StepOnPad() {
        // Two steps at the origin take the hero off the pad, so he enters it anew even if he was
        // standing on it.
        Hero().PlaceAt({});
        Step(2);
        Hero().PlaceAt(Object("Entrance")->Position());
        Run(0.5);
    }
    void Begin() {
        StepOnPad();
        Tap("PopupWindow/Fight!");
        ASSERT_TRUE(IsRunning());
    }
    void AwaitWave(std::string_view name) {
        ASSERT_TRUE(RunUntil([&] { return !Units(name).empty(); }, 60)) << name;
    }
    void DieAndCollect() {
        Hero().SetCurrentHealth(0);
        Run(2);
        ASSERT_FALSE(IsRunning());
        Tap("RewardWindow/Collect");
        Run(2);
    }

    static bool IsRunning() { return Get<Arena>("Ring")->IsStarted(); }
    static const std::vector<Ref<Enemy>>& Units(std::string_view name) {
        return Get<EnemySpawner>(name)->CurrentEnemies();
    }
    static double Iron() { return Bag::Instance()->GetCurrency(Currency::Iron); }
    // A path may end short of its goal, so its last corner is measured against the middle: closer
    // than 1 counts as inside.
    static bool CanWalkIn() { return glm::distance(Navigation::FindPath({}, middle).corners.back(), middle) < 1; }
    /// Iron a minute, for each entry.
    static std::vector<double> Income() {
        std::vector<double> amounts;
        for (const auto& entry : *EnemySpawner::KilledObstacles)
            if (entry->name == "Arena Champion")
                amounts.push_back(entry->incomePerMin[Currency::Iron]);
        return amounts;
    }
};

TEST_F(ArenaTest, AHeroWhoOnlyStandsAndFightsWinsTheWholePrizeAndOpensTheGates) {
    EXPECT_FALSE(CanWalkIn());
    SetStat(StatType::Attack, 5000);
    DataManager::Instance()->SetRewardCoef(2);
    MountPlayer::Instance()->CallHorse();
    Step();
    SteerTo(Object("Entrance")->Position() - 1.2f * Math::forward);
    Play("key W 0.2");
    Tap("PopupWindow/Fight!");
    EXPECT_TRUE(Hero().IsActive());
    Run(1);
    EXPECT_TRUE(IsVisible("ArenaProgress"));

    AwaitWave("Wave5");
    EXPECT_THAT(Get<Label>("ArenaProgress/Bar/Prize")->Text(),
                testing::MatchesRegex(R"([0-9.]+K?<sprite="Iron" index=0> /[0-9.]+K?<sprite="Iron" index=0> )"));
    EXPECT_EQ(Hero().CurrentHealth(), 5000);
    EXPECT_THAT(Bag::Instance()->GetAllItems(), IsEmpty());
    // The champion already stands there during the waves and must be unhurt until his turn.
    EXPECT_TRUE(Units("Champion").at(0)->IsEnemyAtFullHP());
    ASSERT_TRUE(RunUntil([] { return !IsRunning(); }, 60));
    // The coefficient of 2 set above doubles the full prize: 2 * 1030 = 2060.
    EXPECT_EQ(Iron(), 2 * 1030);
    EXPECT_EQ(Bag::Instance()->GetAllItems().size(), 1);
    Tap("RewardWindow/Collect"); // the item
    Run(1);
    EXPECT_THAT(VisibleTexts(), Contains(HasSubstr("[Iron]")));
    EXPECT_THAT(Income(), IsEmpty());

    Run(2);
    // The win has to last: a day later the gates are still open, and neither the entrance nor the
    // champion is back.
    Relaunch(Clock::day);
    EXPECT_TRUE(CanWalkIn());
    EXPECT_FALSE(Object("Entrance")->IsActive());
    EXPECT_THAT(Units("Champion"), IsEmpty());
    EXPECT_THAT(Income(), IsEmpty());
}

TEST_F(ArenaTest, ALossPaysItsShareAndTheNextTryGoesOnFromThereAfterTheCooldown) {
    SetStat(StatType::Attack, 5000);
    Begin();
    AwaitWave("Wave3");
    DieAndCollect();
    // A fall in the third wave pays a fixed 30 plus 1000 * 200 / 4100, about 48.78, which makes
    // about 78.78.
    const double prize = 30 + 1000 * (80 + 120) / 4100.0;
    EXPECT_NEAR(Iron(), prize, 1e-6);
    EXPECT_THAT(Units("Wave3"), IsEmpty());
    EXPECT_FALSE(IsVisible("ArenaProgress"));

    // After 29 minutes one is still left, and the shift by another minute further down opens the
    // arena again.
    Clock::Shift(29 * Clock::minute);
    StepOnPad();
    EXPECT_THAT(VisibleTexts(), Contains(HasSubstr("Come back in 01 min")));
    Tap("PopupWindow/OK");
    EXPECT_FALSE(IsRunning());
    Clock::Shift(Clock::minute);
    Begin();
    Run(3.2);
    // The second try passes over Wave1 and stands at Wave3, where the first one ended.
    EXPECT_THAT(Units("Wave1"), IsEmpty());
    EXPECT_EQ(Units("Wave3").size(), 1);

    // A quit in the ring must not leave the hero walled in.
    SteerTo(middle + 3.f * Math::right, 2);
    Relaunch();
    EXPECT_LT(Hero().Object().Position().z, 5);
    // The prize counts as spread over thirty minutes: 78.78 / 30 is about 2.63 iron a minute.
    EXPECT_THAT(Income(), testing::ElementsAre(testing::DoubleNear(prize / 30, 1e-6)));
    // The list of entries is static, so the arena has to take its own entry out when it goes.
    Object("Ring")->Destroy();
    Step();
    EXPECT_THAT(Income(), IsEmpty());
}

TEST_F(ArenaTest, ADeathBeforeTheFirstFightStartsNothing) {
    StepOnPad();
    Hero().SetCurrentHealth(0);
    Tap("PopupWindow/Fight!");
    EXPECT_FALSE(IsRunning());
    Run(3);

    // Begin succeeds without a wait, so the start that came to nothing cost no cooldown. With no
    // wave beaten, only the fixed 30 is paid.
    Begin();
    DieAndCollect();
    EXPECT_THAT(Units("Wave1"), IsEmpty());
    EXPECT_EQ(Iron(), 30);
}

TEST_F(ArenaTest, AChampionWhoFellBeforeHisTurnIsAWalkover) {
    StepOnPad();
    SetStat(StatType::Attack, 5000);
    Tap("PopupWindow/Fight!");
    AwaitWave("Wave1");
    // With the champion dead this early, the last round must not wait for him, so the fight has to
    // end within the 90 seconds.
    Units("Champion").at(0)->SetCurrentHealth(0);
    ASSERT_TRUE(RunUntil([] { return !IsRunning(); }, 90));
    EXPECT_TRUE(Hero().IsAlive());
    EXPECT_TRUE(CanWalkIn());
}

} // namespace
