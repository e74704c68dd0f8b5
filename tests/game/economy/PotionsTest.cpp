/*
 * Follows a potion from its purchase in the window to the timer on the hud, with the wallet's
 * essence as the price. The window offers half of the balance, and the price a minute turns that
 * amount into the potion's time. The tests move the clock by hand, relaunch, or restart from what
 * each commit had saved, and then compare the wallet with the widget.
 */
#include "engine/data/Codec.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/Graphics.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/Slider.h"
#include "game/balance/hero/RewardBalance.h"
#include "game/core/tools/Formatting.h"
#include "game/economy/inventory/Inventory.h"
#include "game/economy/potions/PotionWidget.h"
#include "game/economy/potions/PotionsWindow.h"
#include "support/GameTest.h"
#include "support/Interface.h"

namespace {

using enum KorvCurrencies;
using testing::Contains;

class PotionsTest : public GameTest {
protected:
    static Inventory& Wallet() { return *Inventory::Instance(); }
    void OpenPotions() {
        // The half second after opening lets the window come to rest before a test taps in it.
        Get<AWindow>("PotionsWindow")->Open();
        Run(0.5);
    }
    void ClosePotions() {
        Get<AWindow>("PotionsWindow")->Close();
        Run(0.5);
    }
};

TEST_F(PotionsTest, ABoughtPotionShowsItsTimeOnTheHudUntilItEndsAlsoAcrossARestart) {
    const std::string widget = "Hud/Top/Below/LeftColumn/Potion";
    const auto fill = [&] { return Get<Panel>(widget + "/Timer/Bar/Fill")->FillAmount(); };
    EXPECT_FALSE(IsVisible(widget + "/Timer"));
    // Half of 250 buys a minute and a quarter.
    Wallet().AddCurrency(FireEssence, 250);
    OpenPotions();
    Tap("PotionsWindow/Buy");
    Run(0.2);
    EXPECT_TRUE(IsVisible(widget + "/Timer"));
    EXPECT_TRUE(IsVisible(widget + "/Timer/Bar/Fill"));
    EXPECT_THAT(VisibleTexts(widget), Contains("[Fire]"));
    EXPECT_THAT(VisibleTexts(widget), Contains("1m 15s"));
    EXPECT_NEAR(fill(), 1, 0.01);

    Clock::Shift(Clock::FromSeconds(30));
    Run(0.2);
    // 45 of the 75 seconds are left, and 45 / 75 is 0.6.
    EXPECT_NEAR(fill(), 0.6, 0.01);
    // Another of the same element adds its minutes, and the bar measures the whole again.
    OpenPotions();
    Tap("PotionsWindow/Buy");
    Run(0.2);
    // Half of the remaining 125 is 62.5, which rounds to 62. At 100 essence a minute that is 37.2
    // seconds on top of the 45 still running.
    EXPECT_NEAR(Get<PotionWidget>(widget)->SecondsLeft(), 45 + 37.2, 2);
    EXPECT_NEAR(fill(), 1, 0.01);

    // About 82 seconds less 60 leaves some 22, so the potion survives the relaunch and the next 23
    // seconds end it.
    Relaunch(Clock::FromSeconds(60));
    Run(0.2);
    EXPECT_EQ(Get<PotionWidget>(widget)->ActiveElement(), ElementType::Fire);
    EXPECT_TRUE(IsVisible(widget + "/Timer"));
    Clock::Shift(Clock::FromSeconds(23));
    Run(0.2);
    EXPECT_FALSE(IsVisible(widget + "/Timer"));
    EXPECT_EQ(Get<PotionWidget>(widget)->ActiveElement(), ElementType::None);
}

TEST_F(PotionsTest, APotionOfAnotherElementTakesTheMarksPlaceAndTheCrossEndsIt) {
    const std::string widget = "Hud/Top/Below/LeftColumn/Potion";
    Get<PotionWidget>(widget)->StartPotion(ElementType::Water, 600);
    Get<PotionWidget>(widget)->StartPotion(ElementType::Earth, 60);
    Run(0.2);
    EXPECT_THAT(VisibleTexts(widget), Contains("[Earth]"));
    // The new element replaces the time as well as the mark: 60 seconds, not 660.
    EXPECT_NEAR(Get<PotionWidget>(widget)->SecondsLeft(), 60, 0.5);
    Tap(widget + "/Timer/Cancel");
    Run(0.2);
    EXPECT_FALSE(IsVisible(widget + "/Timer"));
    EXPECT_EQ(Get<PotionWidget>(widget)->ActiveElement(), ElementType::None);
}

TEST_F(PotionsTest, AReopenedWindowPricesTheBalanceAsItIsNow) {
    Wallet().AddCurrency(FireEssence, 250);
    OpenPotions();
    EXPECT_THAT(VisibleTexts("PotionsWindow"), Contains("[FireEssence]125"));
    // The minutes come from the balance's price a minute, which the hud's timer also spends.
    EXPECT_THAT(
        VisibleTexts("PotionsWindow"),
        Contains(fmt::format("{} min of [Fire]", Tools::FormatNumber(125.0 / KorvathBalance::PotionCostPerMinute()))));
    ClosePotions();
    // Leaves 100 in the wallet, so the reopened window must offer 50 and not the 125 it showed
    // before.
    Wallet().SubCurrency(FireEssence, 150);
    OpenPotions();
    EXPECT_THAT(VisibleTexts("PotionsWindow"), Contains("[FireEssence]50"));
    std::vector<double> spent;
    PotionsWindow::PotionBought->Subscribe(&*Object("PotionsWindow"),
                                           [&](ElementType, double amount) { spent.push_back(amount); });
    Tap("PotionsWindow/Buy");
    EXPECT_THAT(spent, testing::ElementsAre(50));
    EXPECT_EQ(Wallet().GetCurrency(FireEssence), 50);
}

TEST_F(PotionsTest, AKillAfterAnyCommitOfAPurchaseKeepsTheEssenceOrThePotionNeverBothNorNeither) {
    const std::string widget = "Hud/Top/Below/LeftColumn/Potion";
    Wallet().AddCurrency(FireEssence, 250);
    OpenPotions();
    // Writes the 250 essence out first, so that the commits recorded from here on belong to the
    // purchase.
    Preferences::Flush();
    KeepRemainsOfEachCommit();
    Tap("PotionsWindow/Buy");
    Run(0.5);
    ASSERT_EQ(Wallet().GetCurrency(FireEssence), 125);
    // Without any remains the checks below would have nothing to run on and the test would prove
    // nothing.
    ASSERT_GE(remains.size(), 1u);

    RelaunchFromRemains([&] {
        Run(0.2);
        // The wallet decides which outcome is expected: 125 goes with a running Fire potion, 250
        // with none. Any other pairing means that payment and potion were saved apart.
        const bool isPaid = Wallet().GetCurrency(FireEssence) == 125;
        EXPECT_TRUE(isPaid || Wallet().GetCurrency(FireEssence) == 250) << Wallet().GetCurrency(FireEssence);
        EXPECT_EQ(Get<PotionWidget>(widget)->ActiveElement(), isPaid ? ElementType::Fire : ElementType::None);
        if (isPaid)
            EXPECT_NEAR(Get<PotionWidget>(widget)->SecondsLeft(), 75, 2);
    });
}

TEST_F(PotionsTest, AHalfOfTheBalanceRoundsToEvenAndNothingToPayBuysNothingOnAGreyButton) {
    // The halves are 0.5, 1.5, 2.5 and 0, which round to 0, 2, 2 and 0. Plain rounding up would
    // give 1 and 3 for the first and third. The first pair names its type so that the braced ones
    // can follow it.
    for (const auto [balance, price] : {std::pair(1.0, 0.0), {3.0, 2.0}, {5.0, 2.0}, {0.0, 0.0}}) {
        Wallet().SetCurrency(FireEssence, balance);
        OpenPotions();
        EXPECT_EQ(PotionsWindow::Instance()->Amount(), price) << balance;
        EXPECT_EQ(Get<Button>("PotionsWindow/Buy")->IsInteractable(), price >= 1) << balance;
        // A button that takes no tap looks it.
        EXPECT_EQ(Get<Panel>("PotionsWindow/Buy")->GetColor(), Palette::Get(price >= 1 ? "green" : "grey")) << balance;
        ClosePotions();
    }
}

} // namespace
