/*
 * Follows a mine that fills its storage with time, from its building to its second level. Ranks of
 * income and capacity set how fast it fills and how much it holds, Collect moves the storage to
 * the wallet, and both ranks at their top allow a level-up. The tests write saved ranks or storage
 * before the location loads, then act through the window and compare the wallet with the mine.
 * Relaunch shifts the clock or restarts from the save, to show what lasts.
 */
#include "game/world/mines/HeroMine.h"

#include "engine/base/Time.h"
#include "engine/platform/Display.h"
#include "engine/platform/Preferences.h"
#include "game/balance/hero/MineBalance.h"
#include "game/economy/inventory/Inventory.h"
#include "support/HeroTest.h"
#include "support/Interface.h"

namespace {

using enum MineStat;

constexpr const char* mineSpot = "- {name: Mine, prefab: prefabs/world/Spot, position: [0, 0, 6], with: {class: "
                                 "HeroMineBuilding, price: 10, building: models/world/coins/Mine}, HeroMineBuilding: "
                                 "{window: /HeroMineWindow}}";

class HeroMineTest : public HeroTest {
protected:
    // These helpers look the instance up at each call, so no test holds a reference across a
    // Relaunch.
    static HeroMineWindow& Mine() { return *HeroMineWindow::Instance(); }
    static Inventory& Wallet() { return *Inventory::Instance(); }
    static double Coins() { return Wallet().GetCurrency(KorvCurrencies::Gold); }
};

TEST_F(HeroMineTest, ItsPadBuildsItAndOpensItsWindowWhoseCardsBuyRanksForCoins) {
    LoadLocation(mineSpot);
    // Of these 100 coins the building takes 10, leaving 90, and the first rank of income takes 40,
    // leaving 50.
    Wallet().SetCurrency(KorvCurrencies::Gold, 100);
    Play("steer Mine/Pad\nwait 3");
    ASSERT_TRUE(Mine().IsVisible());
    EXPECT_EQ(Coins(), 90);
    EXPECT_EQ(Mine().IncomePerMinute(), 0) << "a new mine makes nothing till its first rank of income";
    Tap("HeroMineWindow/Growing/Income/Buy");
    EXPECT_EQ(Mine().Rank(Income), 1);
    EXPECT_EQ(Coins(), 50);
    EXPECT_EQ(Mine().IncomePerMinute(), 10);
    Play("expect-text \"Rank 1 of 10\" HeroMineWindow/Growing/Income");
    // Short of the next rank's 50, a tap offers coins and takes none.
    Wallet().SetCurrency(KorvCurrencies::Gold, 49);
    Tap("HeroMineWindow/Growing/Income/Buy");
    EXPECT_EQ(Mine().Rank(Income), 1);
    EXPECT_EQ(Coins(), 49);
}

TEST_F(HeroMineTest, ItFillsWhileShutUpToItsCapacityAndAClockSetBackTakesNothing) {
    // With these ranks the mine makes 10 a minute and holds 40, so it is full after 4 minutes.
    Preferences::SetInt("heromine_rank_Income", 1);
    Preferences::SetInt("heromine_rank_Capacity", 1);
    LoadLocation(mineSpot);
    Mine().Open();
    EXPECT_EQ(Mine().Storage(), 40) << "a first look counts from the zero tick";
    Tap("HeroMineWindow/Store/Collect");
    EXPECT_EQ(Coins(), 40);
    Mine().Close();
    // Three minutes at 10 a minute make 30; the tolerance covers the little that comes in while
    // the test itself runs.
    Relaunch(3 * Clock::minute);
    Mine().Open();
    EXPECT_NEAR(Mine().Storage(), 30, 0.5);
    Mine().Close();
    Relaunch(-Clock::day);
    Mine().Open();
    EXPECT_NEAR(Mine().Storage(), 30, 0.5);
    Mine().Close();
    // An hour would make 600 at this rate, so it is the capacity that stops the storage at 40.
    Relaunch(Clock::hour);
    Mine().Open();
    EXPECT_EQ(Mine().Storage(), 40);
    Tap("HeroMineWindow/Store/Collect");
    EXPECT_EQ(Coins(), 80);
    EXPECT_NEAR(Mine().Storage(), 0, 0.5);
}

// A kill after any commit of a rank's purchase or of a collect leaves the coins and what they bought together.
TEST_F(HeroMineTest, AKillAtAnyStepOfARankOrACollectLosesNothingAndGivesNothingTwice) {
    Preferences::SetInt("heromine_rank_Capacity", 1);
    // No rank of income is set, so the storage gains nothing during the test and the total stays
    // at 100 + 15.5.
    Preferences::SetString("heromine_storage", "15.5");
    LoadLocation(mineSpot);
    Wallet().SetCurrency(KorvCurrencies::Gold, 100);
    const double rankPrice = KorvathBalance::GetMineStatUpgradeCost(Currency::Gold, 1, 2);
    // Recording starts before the window opens, so that the commits of both the purchase and the
    // collect are among the remains.
    KeepRemainsOfEachCommit();
    Mine().Open();
    Step();
    Mine().BuyRank(Capacity);
    Step();
    Mine().Collect();
    Step();
    RelaunchFromRemains([&] {
        const bool isRaised = Mine().Rank(Capacity) == 2;
        // The price of a bought rank is added back, so each restart must give the same sum. A
        // collect moves whole coins: 15 go to the wallet and 0.5 stays in the mine.
        EXPECT_DOUBLE_EQ(Coins() + Mine().Storage() + (isRaised ? rankPrice : 0), 115.5);
        EXPECT_TRUE(Mine().Storage() == 15.5 || Mine().Storage() == 0.5) << Mine().Storage();
        EXPECT_TRUE(isRaised || Mine().Storage() == 15.5) << "the collect came after the rank";
    });
}

TEST_F(HeroMineTest, BothTopRanksOpenTheNextLevelForTheCurrencyItsLevelAsks) {
    // Ranks end at 10, so one purchase of capacity separates this mine from its next level.
    Preferences::SetInt("heromine_rank_Income", 10);
    Preferences::SetInt("heromine_rank_Capacity", 9);
    LoadLocation(mineSpot);
    Wallet().SetCurrency(KorvCurrencies::Gold, 1000);
    Mine().Open();
    Run(0.5);
    EXPECT_FALSE(IsVisible("HeroMineWindow/Growing/Level/Upgrade"));
    Tap("HeroMineWindow/Growing/Capacity/Buy");
    ASSERT_TRUE(Mine().CanLevelUp());
    EXPECT_EQ(Mine().LevelPriceCurrency(), KorvCurrencies::UniversalGen1);
    EXPECT_EQ(Mine().LevelPrice(), 30);
    Tap("HeroMineWindow/Growing/Level/Upgrade");
    EXPECT_EQ(Mine().MineLevel(), 1) << "the wallet holds none of them";
    Wallet().SetCurrency(KorvCurrencies::UniversalGen1, 30);
    Play("expect-text 30 HeroMineWindow/Wallet/LevelCurrency");
    // The balances, both cards at their top and the level's button fit every shape of screen.
    for (const glm::ivec2 size : {glm::ivec2{540, 960}, {1080, 2400}, {1280, 720}}) {
        Display::Resize(size);
        Run(0.5);
        EXPECT_THAT(AuditInterface(), testing::IsEmpty()) << size.x << "x" << size.y;
    }
    // Back to the first size before the tap, as the loop ended on a wide screen.
    Display::Resize({540, 960});
    Tap("HeroMineWindow/Growing/Level/Upgrade");
    EXPECT_EQ(Mine().MineLevel(), 2);
    EXPECT_EQ(Wallet().GetCurrency(KorvCurrencies::UniversalGen1), 0);
    // The level-up starts both ranks again from 0, yet a second-level mine earns and stores at
    // that rank, where a new first-level one makes nothing. At 210 a minute its 2100 fill in 10
    // minutes.
    EXPECT_EQ(Mine().Rank(Income), 0);
    EXPECT_EQ(Mine().Rank(Capacity), 0);
    EXPECT_EQ(Mine().IncomePerMinute(), 210);
    EXPECT_EQ(Mine().Capacity(), 2100);
    Relaunch();
    EXPECT_EQ(Mine().MineLevel(), 2);
    EXPECT_EQ(Mine().LevelPriceCurrency(), KorvCurrencies::WindCoin);
}

} // namespace
