/*
 * Plays the coin exchange windows and the coin list of the display as a player would: coins go
 * into the wallet, windows are opened and tapped, and the shown texts, button states and balances
 * are compared with what they should be. The steps of a test share one wallet and build on each
 * other, so a coin added early still counts in a later expectation. Run gives the interface time
 * to follow between the steps. The exchange test also kills the game on both sides of the moment
 * at which the balances are stored.
 */
#include "engine/ui/Graphics.h"
#include "engine/ui/Rect.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/Slider.h"
#include "game/economy/coins/CoinsExchanger.h"
#include "game/economy/coins/CoinsList.h"
#include "game/ui/windows/AWindow.h"
#include "support/ElementiesTest.h"
#include "support/Interface.h"

namespace {

using enum KorvCurrencies;
using testing::Contains;

class CoinsExchangeTest : public ElementiesTest {
protected:
    // The kind is set before the window opens, and the half second lets the window come up before
    // a caller reads or taps it.
    void OpenExchanger(CoinParentsType type) {
        CoinsExchangerWindow::Instance()->SetupCoinParentsType(type);
        CoinsExchangerWindow::Instance()->Open();
        Run(0.5);
    }
    // Views that are inactive are skipped, so a view that the current kind does not use is not
    // counted as a row. A row reads as the coin made and its first parent, such as
    // "WoodCoin<WaterCoin"; the second parent is left out and has to be checked through the price
    // text.
    static std::vector<std::string> ShownRows() {
        std::vector<std::string> rows;
        for (const Ref<CoinExchangeView>& view : CoinsExchangerWindow::Instance()->Views())
            if (view->Object().IsActive())
                rows.push_back(std::string(EnumName(view->Exchange().child)) + "<"
                               + std::string(EnumName(view->Exchange().parentCoin1)));
        return rows;
    }
    // Rows count from 1, and the first has no number in its path: Row(1) ends in
    // "CoinExchangeView", Row(2) in "CoinExchangeView#2".
    static std::string Row(int n) {
        return "CoinsExchangerWindow/CoinExchangeView" + (n > 1 ? fmt::format("#{}", n) : "");
    }
};

TEST_F(CoinsExchangeTest, EachKindOfExchangerListsItsRowsAndEnablesWhatTheWalletPays) {
    Wallet().AddCurrency(WaterCoin, 2);
    Wallet().AddCurrency(EarthCoin, 1);
    OpenExchanger(CoinParentsType::Gen1CoinsAndGen2UniCoins);
    // The five coins come twice, first made from pairs of coins and then from UniversalGen2.
    // ElementsAre holds the order of the rows as well as their number.
    EXPECT_THAT(ShownRows(),
                testing::ElementsAre("WoodCoin<WaterCoin", "BoilCoin<FireCoin", "ScorchCoin<FireCoin",
                                     "MagnetCoin<WindCoin", "ExplosionCoin<LightningCoin", "WoodCoin<UniversalGen2",
                                     "BoilCoin<UniversalGen2", "ScorchCoin<UniversalGen2", "MagnetCoin<UniversalGen2",
                                     "ExplosionCoin<UniversalGen2"));
    EXPECT_THAT(VisibleTexts(Row(1)), Contains("[WaterCoin]2 [EarthCoin]2"));
    // Over the rows, the balance of each coin that they charge, once.
    EXPECT_THAT(VisibleTexts("CoinsExchangerWindow/Wallet"),
                testing::ElementsAre("2[WaterCoin]", "1[EarthCoin]", "0[FireCoin]", "0[WindCoin]", "0[LightningCoin]",
                                     "0[UniversalGen2]"));
    // Wood takes two of Water and two of Earth: one Earth coin is short.
    EXPECT_FALSE(Get<Button>(Row(1) + "/Exchange")->IsInteractable());
    // The window stays open here and no time passes, so the button and the balance have to follow
    // the wallet at once.
    Wallet().AddCurrency(EarthCoin, 1);
    EXPECT_TRUE(Get<Button>(Row(1) + "/Exchange")->IsInteractable());
    EXPECT_THAT(VisibleTexts("CoinsExchangerWindow/Wallet"), Contains("2[EarthCoin]"));
    CoinsExchangerWindow::Instance()->Close();
    Run(0.5);

    // The two Water and two Earth coins of the first half are still held, which is why the Earth
    // row below shows a balance of 2.
    Wallet().AddCurrency(UniversalGen1, 1);
    OpenExchanger(CoinParentsType::Gen1UniCoins);
    EXPECT_THAT(ShownRows(),
                testing::ElementsAre("FireCoin<UniversalGen1", "WindCoin<UniversalGen1", "LightningCoin<UniversalGen1",
                                     "EarthCoin<UniversalGen1", "WaterCoin<UniversalGen1"));
    // A row shows the balance of the coin it makes, and the wallet only what this kind charges.
    EXPECT_THAT(VisibleTexts(Row(4)), Contains("2[EarthCoin]"));
    EXPECT_THAT(VisibleTexts("CoinsExchangerWindow/Wallet"), testing::ElementsAre("1[UniversalGen1]"));
    EXPECT_TRUE(Get<Button>(Row(1) + "/Exchange")->IsInteractable());
}

TEST_F(CoinsExchangeTest, AnExchangeOfTheChosenCountPaysBothParentsAndSurvivesAKill) {
    Wallet().AddCurrency(FireCoin, 7);
    Wallet().AddCurrency(WaterCoin, 9);
    OpenExchanger(CoinParentsType::Gen1CoinsAndGen2UniCoins);
    Tap(Row(2) + "/Exchange");
    Run(0.5);
    // The window opens at a count of one. The most that can be made is set by the scarcer parent:
    // 7 Fire pay for three at two apiece, 9 Water for four, so the count reads 1/3.
    EXPECT_THAT(VisibleTexts("CoinsExchangeWindow"), Contains("[FireCoin]2 [WaterCoin]2 [Swap] [BoilCoin]1"));
    EXPECT_THAT(VisibleTexts("CoinsExchangeWindow"), Contains("1/3"));
    // Beside what it costs, what pays it.
    EXPECT_THAT(VisibleTexts("CoinsExchangeWindow/Wallet"), testing::ElementsAre("7[FireCoin]", "9[WaterCoin]"));
    // Moving the slider multiplies both sides of the shown price: three times two is 6 of either
    // parent for 3 Boil coins.
    Get<Slider>("CoinsExchangeWindow/Share")->SetValue(3);
    EXPECT_THAT(VisibleTexts("CoinsExchangeWindow"), Contains("[FireCoin]6 [WaterCoin]6 [Swap] [BoilCoin]3"));

    // A kill in the frame of the tap keeps the old balances whole; one after it, the exchange, once.
    Tap("CoinsExchangeWindow/Exchange");
    // In memory the exchange is done as soon as the button is tapped. The restart below shows that
    // it was not stored yet, as both parents are back and no Boil coin is left.
    EXPECT_EQ(Wallet().GetCurrency(BoilCoin), 3);
    CrashAndRestart();
    EXPECT_EQ(Wallet().GetCurrency(FireCoin), 7);
    EXPECT_EQ(Wallet().GetCurrency(WaterCoin), 9);
    EXPECT_EQ(Wallet().GetCurrency(BoilCoin), 0);

    // The restart closed the windows and lost the chosen count, so the whole path is walked again.
    OpenExchanger(CoinParentsType::Gen1CoinsAndGen2UniCoins);
    Tap(Row(2) + "/Exchange");
    Run(0.5);
    Get<Slider>("CoinsExchangeWindow/Share")->SetValue(3);
    Tap("CoinsExchangeWindow/Exchange");
    Run(0.5);
    EXPECT_TRUE(IsVisible("RewardWindow"));
    EXPECT_THAT(VisibleTexts("RewardWindow"), testing::IsSupersetOf({"[BoilCoin]", "3"}));
    // The wait for the commit is what sets this kill apart from the first. Without it the old
    // balances could come back. With it 7 - 6 = 1 Fire, 9 - 6 = 3 Water and 3 Boil coins remain.
    AwaitCommit();
    CrashAndRestart();
    EXPECT_EQ(Wallet().GetCurrency(FireCoin), 1);
    EXPECT_EQ(Wallet().GetCurrency(WaterCoin), 3);
    EXPECT_EQ(Wallet().GetCurrency(BoilCoin), 3);
}

TEST_F(CoinsExchangeTest, TheCoinListShowsOnlyWhatTheHeroHasReceivedAndOpensWhereItArrives) {
    const std::string list = "Hud/CoinsList";
    // These look their object up at each call, so they read the state of that moment and hold
    // nothing from before.
    const auto isOpen = [&] { return Object(list)->Require<CoinsList>()->IsExpanded(); };
    const auto panelHeight = [&] { return Object(list + "/Panel")->Require<Rect>()->Height(); };
    const auto buttonIcon = [&] { return Object(list + "/Expand/Icon")->Require<Image>()->GetSprite().Name(); };
    // Before the first coin arrives there is not even a button to unfold the list.
    EXPECT_FALSE(IsVisible(list + "/Expand"));
    Wallet().AddCurrency(WindCoin, 40);
    Run(1);
    EXPECT_TRUE(isOpen()) << "a coin that arrives is shown where it went";
    EXPECT_THAT(VisibleTexts(list + "/Panel"), testing::ElementsAre("40[WindCoin]"));
    // Kept as the measure for the growth that is checked once four rows show.
    const float oneRow = panelHeight();
    const float rowHeight = Object(list + "/Panel/Items")->Children().front()->Require<Rect>()->Height();
    EXPECT_LT(oneRow, 2 * rowHeight) << "one row on a page made for many";
    // Opened by an arrival, the list folds by itself within these three seconds.
    Run(3);
    EXPECT_FALSE(isOpen());
    EXPECT_EQ(buttonIcon(), "WindCoin") << "the folded button shows what it holds";
    Wallet().SubCurrency(WindCoin, 10);
    Run(1);
    EXPECT_FALSE(isOpen()) << "a payment is no arrival";

    // What arrives behind a window waits to be seen until the display is back.
    Object("SettingsWindow")->Require<AWindow>()->Open();
    Run(0.5);
    Wallet().AddCurrency(FireEssence, 3);
    // Five seconds is longer than the list stayed open above, so finding it open after the window
    // closes shows that its time did not run out unseen.
    Run(5);
    Object("SettingsWindow")->Require<AWindow>()->Close();
    Run(1);
    EXPECT_TRUE(isOpen());
    EXPECT_THAT(VisibleTexts(list + "/Panel"), testing::ElementsAre("30[WindCoin]", "3[FireEssence]"));
    Run(3);
    EXPECT_FALSE(isOpen());

    // Opened by a tap, it stays open, and one received meanwhile joins it at once.
    Tap(list + "/Expand");
    Run(1);
    Wallet().AddCurrency(UniversalGen2Doubloon, 5);
    Wallet().AddCurrency(PetsCoin, 2);
    // Again longer than the time after which a list opened by an arrival folds.
    Run(5);
    EXPECT_TRUE(isOpen());
    // The rows do not stand in order of arrival: the doubloon came after the essence and is listed
    // before it.
    EXPECT_THAT(VisibleTexts(list + "/Panel"),
                testing::ElementsAre("30[WindCoin]", "5[UniversalGen2Doubloon]", "3[FireEssence]", "2[PetsCoin]"));
    EXPECT_GT(panelHeight(), oneRow + 2 * rowHeight) << "the panel grows with the rows that join it";
    EXPECT_FALSE(IsVisible(list + "/Panel/Bar")) << "a scroll bar beside rows that all show";

    Tap(list + "/Expand");
    Run(1);
    EXPECT_FALSE(IsVisible(list + "/Panel"));
    EXPECT_EQ(buttonIcon(), "PetsCoin");

    // Past its cap it scrolls, and its edge cuts no row: each is whole in view or out of it.
    Wallet().AddCurrency(UniversalGen1, 1);
    Wallet().AddCurrency(WaterCoin, 1);
    Wallet().AddCurrency(UniversalEssence, 1);
    Run(2);
    // Seven kinds of coin have been received by now, three of them since the list was folded. The
    // view's bounds on the screen are what the rows are measured against.
    const Box2 panel = Object(list + "/Panel/View")->Require<Rect>()->ScreenBounds();
    int whole = 0;
    for (const Ref<SceneObject>& row : Object(list + "/Panel/Items")->Children()) {
        // Inactive rows take no part, and a row wholly outside the view has an empty intersection
        // and is passed over. What remains must be seen at its full height, give or take half a
        // unit.
        if (!row->IsActive())
            continue;
        const Box2 bounds = row->Require<Rect>()->ScreenBounds();
        const Box2 seen = bounds.Intersection(panel);
        if (seen.IsEmpty())
            continue;
        EXPECT_NEAR(seen.Height(), bounds.Height(), 0.5f) << "a row cut at the panel's edge";
        ++whole;
    }
    EXPECT_GE(whole, 3);
    EXPECT_LT(whole, 7) << "seven rows are past the cap";
    EXPECT_THAT(VisibleTexts(list + "/Panel"), Contains("1[UniversalEssence]")) << "the arrival is brought into view";
    // A bar at its edge says that it scrolls, as long as the share of the rows in view.
    ASSERT_TRUE(IsVisible(list + "/Panel/Bar/Handle")) << "nothing says that the list scrolls";
    const float handle = Object(list + "/Panel/Bar/Handle")->Require<Rect>()->ScreenBounds().Height();
    const float track = Object(list + "/Panel/Bar")->Require<Rect>()->ScreenBounds().Height();
    // With three to six of seven rows in view, the share lies between 3/7, about 0.43, and 6/7,
    // about 0.86, which these two bounds enclose.
    EXPECT_GT(handle, track * 0.4f);
    EXPECT_LT(handle, track * 0.9f);
}

} // namespace
