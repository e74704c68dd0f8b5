/*
 * Plays the exchanger from the outside: a test puts tickets or gold into the inventory, drives the
 * window with scripts, and compares the coins held before and after. The drawn coin is not known
 * in advance, so a win is measured as the growth of a whole generation's sum. The coins arrive
 * when the reward is collected, so the starting sum has to be read before that step. A draw that
 * is still owed waits in Preferences, for the second generation under keys ending in 2, and a
 * relaunch settles it.
 */
#include "engine/base/Random.h"
#include "engine/ui/controls/Button.h"
#include "game/shop/exchanger/ExchangeWindow.h"
#include "game/shop/exchanger/ExchangerBlock.h"
#include "support/OffersTest.h"

using enum KorvCurrencies;

namespace {

class ExchangerTest : public OffersTest {
protected:
    static ExchangeWindow& Window() { return *ExchangeWindow::Instance(); }
    static ExchangerBlock& Block(int gen) { return *Get<ExchangerBlock>(fmt::format("ExchangeWindow/Gen{}", gen)); }
    static double Sum(std::initializer_list<KorvCurrencies> coins) {
        double sum = 0;
        for (const KorvCurrencies coin : coins)
            sum += Held(coin);
        return sum;
    }
    static double Gen1Coins() { return Sum({UniversalGen1, WaterCoin, FireCoin, WindCoin, LightningCoin, EarthCoin}); }
    static double Gen2Coins() {
        return Sum({UniversalGen2, BoilCoin, ExplosionCoin, WoodCoin, ScorchCoin, MagnetCoin});
    }
};

TEST(Exchanger, ResetsAtNoonAndMidnightAndCountsDownInTwoDigits) {
    // A whole multiple of a day is a midnight, so adding 11 hours gives 11:00, whose next reset is
    // noon.
    constexpr Ticks day = 20'605 * Clock::day;
    EXPECT_EQ(ExchangeWindow::NextReset(day + 11 * Clock::hour), day + 12 * Clock::hour);
    // A reset's own moment counts as past: from noon exactly, the next one is midnight, not noon
    // again.
    EXPECT_EQ(ExchangeWindow::NextReset(day + 12 * Clock::hour), day + Clock::day);
}

TEST_F(ExchangerTest, TheCountdownHasTwoBlanksBeforeTheHoursAndOneBeforeEachOtherPart) {
    EXPECT_EQ(ExchangeWindow::CountdownText(3 * 3600 + 7 * 60 + 9), "Spin cost updates in  03: 07: 09");
    // Hours do not wrap into days, and two digits are a minimum width: 360000 seconds stay 100
    // hours.
    EXPECT_EQ(ExchangeWindow::CountdownText(100 * 3600), "Spin cost updates in  100: 00: 00");
}

TEST_F(ExchangerTest, ATicketSpinPaysItsCoinsOnceTheRewardIsTaken) {
    Inventory::Instance()->AddCurrency(RollTicket1Gen, 1);
    std::vector<bool> used;
    ExchangerBlock::Used->Subscribe(&Window(), [&](bool isGold) { used.push_back(isGold); });
    Window().Open();
    Play("wait-visible ExchangeWindow\nexpect-text 1/1 ExchangeWindow/Gen1/Spin\naudit\ntap ExchangeWindow/Gen1/Spin");
    EXPECT_EQ(Held(RollTicket1Gen), 0);
    // Read after the tap on purpose: coins paid by the tap would already be counted here, and the
    // growth checked below would be 0, which is none of the allowed amounts.
    const double before = Gen1Coins();
    Play("wait-visible RewardWindow 20");
    EXPECT_EQ(Gen1Coins(), before) << "the coins come with the tap";
    CollectRewards();
    EXPECT_THAT(Gen1Coins() - before, testing::AnyOf(1, 2, 5, 10));
    EXPECT_THAT(used, testing::ElementsAre(false));
    EXPECT_FALSE(Block(1).CanBuyForTickets());
}

TEST_F(ExchangerTest, GoldSpinsGrowDearerUntilTheNextResetAndTicketsNeverChangeTheirPrice) {
    Inventory::Instance()->AddCurrency(Gold, 1e8);
    Inventory::Instance()->AddCurrency(RollTicket3Gen, 1);
    Play("wait 0.5");
    Window().Open();
    Play("wait-visible ExchangeWindow\ntap ExchangeWindow/GoldTab\nwait-visible ExchangeWindow/Refresh\naudit");
    EXPECT_EQ(Block(2).Price(), 1e7);
    EXPECT_EQ(Block(3).Price(), 1e13);
    Play("tap Skip/Switch\ntap ExchangeWindow/Gen2/Spin");
    CollectRewards();
    // The spin is charged at the old price and raises the next one by a factor of 1.8, from 1e7 to
    // 1.8e7.
    EXPECT_DOUBLE_EQ(Block(2).Price(), 1.8e7);
    EXPECT_EQ(Held(Gold), 1e8 - 1e7);

    // At 1e13 this block's gold price is far above the gold held, so the ticket is what pays.
    Play("tap ExchangeWindow/TicketsTab\ntap ExchangeWindow/Gen3/Spin");
    CollectRewards();
    Play("tap ExchangeWindow/GoldTab");
    EXPECT_EQ(Block(3).Price(), 1e13) << "a ticket spin leaves the gold price";

    // The next reset is at noon or midnight; from then on the first gold spin is cheap again.
    Clock::Shift(ExchangeWindow::NextReset(Clock::UtcNow()) - Clock::UtcNow() - 30 * Clock::second);
    // The shift leaves 30 seconds, so after one more the countdown is in the twenties; leaving out
    // the last digit tolerates a frame more or less.
    Play("wait 1\nexpect-text \"00: 00: 2\" ExchangeWindow/Refresh");
    Play("wait 31");
    EXPECT_EQ(Block(2).Price(), 1e7);
}

TEST_F(ExchangerTest, ClosingTheWindowInMidSpinShowsTheRewardAtOnce) {
    Inventory::Instance()->AddCurrency(RollTicket2Gen, 1);
    Window().Open();
    Play("wait-visible ExchangeWindow\ntap ExchangeWindow/Gen2/Spin\nwait 0.3");
    ASSERT_TRUE(Block(2).IsSpinning());
    Window().Close();
    // Two seconds, against the 20 granted to a spin left to run: the close has to bring the reward
    // forward.
    Play("wait-visible RewardWindow 2");
    const double before = Gen2Coins();
    CollectRewards();
    EXPECT_GT(Gen2Coins(), before);
}

TEST_F(ExchangerTest, AKillAfterAnyCommitOfASpinDeliversItsDrawnCoinsExactlyOnce) {
    Inventory::Instance()->AddCurrency(RollTicket2Gen, 1);
    Window().Open();
    Play("wait-visible ExchangeWindow");
    // Puts the ticket's grant on disk first, so that the commits kept from here on belong to the
    // spin.
    Preferences::Flush();
    const double before = Gen2Coins();
    KeepRemainsOfEachCommit();
    Get<Button>("ExchangeWindow/Gen2/Spin")->Clicked.Raise();
    Play("wait-visible RewardWindow 20");
    CollectRewards();
    Step();
    const double won = Gen2Coins() - before;
    ASSERT_THAT(won, testing::AnyOf(1, 2, 5, 10));
    ASSERT_GE(remains.size(), 2u);

    RelaunchFromRemains([&] {
        CollectRewards();
        // Either the spin never reached the disk, or it did with the coins that it drew.
        const bool isPaid = Held(RollTicket2Gen) == 0;
        // The ticket tells which state was saved. Once it is gone, the amount must equal that of
        // the uninterrupted run, so the draw has to be stored with the spending and not made again
        // at the start.
        EXPECT_EQ(Gen2Coins() - before, isPaid ? won : 0);
        if (!isPaid)
            return;
        Relaunch();
        CollectRewards();
        EXPECT_EQ(Gen2Coins() - before, isPaid ? won : 0) << "a second start pays again";
    });
}

TEST_F(ExchangerTest, ADamagedPendingDrawPaysNothing) {
    // No second-generation spin draws a first-generation coin, nor 7 of anything. The warning names the key, as the
    // saves' own do, so that the damaged start makes no copy.
    for (const auto& [currency, amount] : {std::pair(WaterCoin, "1"), {BoilCoin, "7"}}) {
        SCOPED_TRACE(EnumName(currency));
        const double before = Gen1Coins() + Gen2Coins();
        Preferences::SetInt("exchanger_pending_currency2", static_cast<int>(currency));
        Preferences::SetString("exchanger_pending_amount2", amount);
        Relaunch();
        Play("wait 2");
        EXPECT_FALSE(IsVisible("RewardWindow"));
        EXPECT_EQ(Gen1Coins() + Gen2Coins(), before);
        // -1 stands for no pending draw, so the bad one is dropped and cannot return at a later
        // start.
        EXPECT_EQ(Preferences::GetInt("exchanger_pending_currency2"), -1);
        EXPECT_EQ(LogWatch::TakeWarnings("'exchanger_pending_amount2'"), 1);
    }
}

} // namespace
