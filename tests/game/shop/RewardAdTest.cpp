/*
 * Follows a rewarded advertisement from the offer to the paid gold, with a fixed amount or with a
 * roulette. A test hands the window its amounts and chances through SetData, opens it, and injects
 * a random value where the draw has to be known. The gold is held as soon as the reward window
 * shows, so balances are compared without collecting it first. The later tests interrupt the
 * payment or plant a pending draw in Preferences, and check that a start pays what is owed once
 * and then clears it.
 */
#include "engine/base/Random.h"
#include "engine/ui/controls/Button.h"
#include "game/balance/hero/LiveBalance.h"
#include "game/hero/controllers/Player.h"
#include "game/hero/stats/HeroStats.h"
#include "game/shop/ads/RewardAdApplyWindow.h"
#include "support/OffersTest.h"

namespace {

class RewardAdTest : public OffersTest {
protected:
    void SetUp() override {
        OffersTest::SetUp();
        // Until the advertisements have loaded.
        Run(6);
    }
    static RewardAdApplyWindow& Window() { return *RewardAdApplyWindow::Instance(); }
    // Needs the offer open. Returns with the reward on screen and not yet collected, so a caller
    // that needs a clear screen collects it itself.
    void WatchAd() {
        Play("tap RewardAdApplyWindow/Get\nwait-visible LocalAd/Placeholder\nwait-visible RewardWindow 20");
    }
};

TEST_F(RewardAdTest, OneAmountIsPaidAfterTheAdAndHealsTheHero) {
    // Nearly dead, so that the healing shows: the health must end at the full value for the
    // current level.
    Player::Instance()->SetCurrentHealth(1);
    Window().SetData(true, {{50, 1}});
    Window().Open();
    Play("wait-visible RewardAdApplyWindow\nexpect-text 50 RewardAdApplyWindow/Offer\naudit");
    EXPECT_FALSE(IsVisible("RewardAdApplyWindow/Roulette"));
    const double gold = Held(KorvCurrencies::Gold);
    WatchAd();
    EXPECT_EQ(Held(KorvCurrencies::Gold), gold + 50);
    EXPECT_EQ(Player::Instance()->CurrentHealth(), HeroStats::OnFoot()[StatType::Health].GetValueByCurrentLevel());
    EXPECT_FALSE(Window().IsVisible());
}

TEST_F(RewardAdTest, ARouletteOfAtMostFiveShowsItsRangeAndPaysTheDrawnAmount) {
    // Six amounts go in and the first five stay, so the offer reads 100-800 and 900 is left out.
    Window().SetData(true, {{100, 0.5f}, {200, 0.3f}, {500, 0.1f}, {700, 0.05f}, {800, 0.04f}, {900, 0.01f}});
    Window().Open();
    Play("wait-visible RewardAdApplyWindow\nexpect-text 100-800 RewardAdApplyWindow/Offer\naudit");
    const double gold = Held(KorvCurrencies::Gold);
    // Counting the chances up, 100 reaches to 0.5 and 200 to 0.8, so 0.6 lands on 200. Scaling it
    // by the 0.99 that the five chances add up to gives 0.594 and the same amount.
    Random::Inject([] { return 0.6; });
    WatchAd();
    EXPECT_EQ(Held(KorvCurrencies::Gold), gold + 200);
}

TEST_F(RewardAdTest, AQuitWhileThePointerRunsStillPaysTheDrawnAmountOnce) {
    Window().SetData(true, {{100, 0.5f}, {200, 0.5f}});
    Window().Open();
    const double gold = Held(KorvCurrencies::Gold);
    Random::Inject([] { return 0.7; });
    Play("wait-visible RewardAdApplyWindow\ntap RewardAdApplyWindow/Get\nwait-visible LocalAd/Placeholder");
    // Cancel going dead is the sign that the advertisement is over and the pointer runs; the kill
    // has to fall into that stretch.
    ASSERT_TRUE(RunUntil([] { return !Get<Button>("RewardAdApplyWindow/Cancel")->IsInteractable(); }, 20));
    EXPECT_EQ(Held(KorvCurrencies::Gold), gold) << "the pointer is still on its way";
    KillAndLaunch();
    Boot();
    EXPECT_TRUE(RunUntil([] { return RewardWindow::Instance()->IsVisible(); }));
    EXPECT_EQ(Held(KorvCurrencies::Gold), gold + 200);
    // The reward was shown but not collected, and this second start still must not pay it again.
    CrashAndRelaunch();
    EXPECT_EQ(Held(KorvCurrencies::Gold), gold + 200);
}

TEST_F(RewardAdTest, AKillAfterAnyCommitOfARouletteSpinPaysTheDrawnAmountOnceOrNothing) {
    Window().SetData(true, {{100, 0.5f}, {200, 0.5f}});
    Window().Open();
    const double gold = Held(KorvCurrencies::Gold);
    Random::Inject([] { return 0.7; });
    Play("wait-visible RewardAdApplyWindow");
    Preferences::Flush();
    KeepRemainsOfEachCommit();
    WatchAd();
    CollectRewards();
    Step();
    ASSERT_EQ(Held(KorvCurrencies::Gold), gold + 200);
    ASSERT_GE(remains.size(), 1u);

    RelaunchFromRemains([&] {
        // Not asserted, because a state saved before the draw owes nothing and opens no reward;
        // the two seconds just give an owed one time to appear.
        if (RunUntil([] { return RewardWindow::Instance()->IsVisible(); }, 2))
            CollectRewards();
        const double paid = Held(KorvCurrencies::Gold) - gold;
        // 100 is not allowed: it would mean that the start drew anew instead of paying the stored
        // 200.
        EXPECT_THAT(paid, testing::AnyOf(0, 200));
        if (paid == 0)
            return;
        CrashAndRelaunch();
        CollectRewards();
        EXPECT_EQ(Held(KorvCurrencies::Gold) - gold, paid) << "a second start pays again";
    });
}

// A draw owed at a start that the roulette never makes, as a damaged save holds, pays nothing from nothing: another
// currency pays nothing, and an amount far past the roulette's reach its most, each with one warning naming the key.
TEST_F(RewardAdTest, ADamagedDrawOwedAtTheStartPaysNoneOfWhatTheRouletteNeverDraws) {
    const RewardAdApplyWindow::Chances offer = KorvathBalance::GetRewardedGoldChances();
    ASSERT_FALSE(offer.empty());
    // Relies on the offer's last amount being its largest. The ceiling tested below is ten times
    // it: a top of 900 would cap 1e30 at 9000.
    const double top = offer.back().first;
    struct Case {
        KorvCurrencies currency;
        double amount, paidGold, paidGems;
        std::string warned;
    };
    const Case cases[] = {
        {KorvCurrencies::Gem, 1e30, 0, 0, "rewarded_ad_pending_currency"},
        {KorvCurrencies::Gold, 1e30, 10 * top, 0, "rewarded_ad_pending_amount"},
        {KorvCurrencies::Gold, top, top, 0, ""},
    };
    for (const Case& saved : cases) {
        SCOPED_TRACE(saved.amount);
        const double gold = Held(KorvCurrencies::Gold), gems = Held(KorvCurrencies::Gem);
        Preferences::SetInt("rewarded_ad_pending_currency", static_cast<int>(saved.currency));
        Preferences::SetString("rewarded_ad_pending_amount", fmt::format("{}", saved.amount));
        // The crash that follows keeps what is on disk, so the planted draw has to be written out
        // first.
        Preferences::Flush();
        CrashAndRelaunch();
        EXPECT_DOUBLE_EQ(Held(KorvCurrencies::Gold) - gold, saved.paidGold);
        EXPECT_EQ(Held(KorvCurrencies::Gem) - gems, saved.paidGems);
        EXPECT_EQ(Preferences::GetInt("rewarded_ad_pending_currency"), -1);
        if (!saved.warned.empty())
            EXPECT_EQ(LogWatch::TakeWarnings("'" + saved.warned + "'"), 1);
        // The expected warning has been taken by now, so anything left is an extra one; for the
        // valid draw this means no warning at all.
        EXPECT_EQ(LogWatch::TakeWarnings(), 0);
    }
}

TEST_F(RewardAdTest, ItsCancelClosesItAndPaysNothing) {
    Window().SetData(true, {{50, 1}});
    Window().Open();
    const double gold = Held(KorvCurrencies::Gold);
    Play("wait-visible RewardAdApplyWindow\ntap RewardAdApplyWindow/Cancel\nwait-hidden RewardAdApplyWindow");
    EXPECT_EQ(Held(KorvCurrencies::Gold), gold);
}

} // namespace
