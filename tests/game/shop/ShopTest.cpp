/*
 * Runs the shop against the local store and a scripted backend: gem packs, resource packs, the
 * no-ads offer and the VIP experience that purchases bring. A purchase starts from a card or by
 * its product id, is confirmed in the local store's dialog, grants its goods by the time the
 * reward window shows, and adds its experience afterwards. The fixture waits until the store has
 * prices and closes the windows of the launch, since a tap on a covered button would miss. Many
 * tests then relaunch or change location and check that nothing is lost or granted twice. The
 * window samples at the top fill single windows with typical and extreme data.
 */
#include "engine/platform/PrivateFile.h"
#include "game/balance/estimates/IncomeEstimate.h"
#include "game/core/DataManager.h"
#include "game/core/locations/LocationsHandler.h"
#include "game/economy/bag/Bag.h"
#include "game/economy/inventory/Inventory.h"
#include "game/economy/rewards/RewardWindow.h"
#include "game/services/payments/DeliveryJournal.h"
#include "game/services/payments/local/LocalStore.h"
#include "game/shop/ads/Advertising.h"
#include "game/shop/store/NoAdsWindow.h"
#include "game/shop/store/ShopWindows.h"
#include "game/shop/store/StoreFront.h"
#include "game/shop/vip/VipManager.h"
#include "game/shop/vip/VipPopup.h"
#include "game/ui/windows/WindowsController.h"
#include "support/AnalyticsLog.h"
#include "support/Backend.h"
#include "support/GameTest.h"
#include "support/Interface.h"
#include "support/WindowSample.h"

using enum Currency;
using testing::Contains, testing::ElementsAre, testing::StartsWith, testing::HasSubstr;

// The body fills the window that the macro passes in as window. Asking for 1e9 shows the item at
// its upper limit, not at a size fitted to the need.
WINDOW_SAMPLE(ShopConfirmationWindow, Wood) {
    window.SetData(ShopWindow::Instance()->GetRequiredItem(ShopItemType::Wood, 1e9));
}
WINDOW_SAMPLE(ShopBuyGemsWindow, Few) {
    window.SetData(25);
}
WINDOW_SAMPLE(ShopBuyGemsWindow, Many) {
    // More gems than the largest pack holds, so no single offer covers the need.
    window.SetData(1e9);
}
WINDOW_SAMPLE(ShopNotEnoughWindow, Food) {
    window.SetData(ShopItemType::Food, 100);
}
WINDOW_SAMPLE(ShopNotEnoughWindow, HeroGold) {
    window.SetData(ShopItemType::Gold, 3000, Wallet::Hero);
}

namespace {

class ShopTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        Settle();
    }

    /// Until the store has answered and nothing is in the way.
    void Settle() {
        // A price for the first gem pack is the sign that the store has answered; before that, a
        // purchase cannot start.
        ASSERT_TRUE(RunUntil([] { return StoreFront::PriceOf("gems_pack_01").has_value(); }));
        for (const Ref<AWindow>& window : WindowsController::Instance()->Windows())
            window->Close();
        Run(0.5);
    }
    // Expects a purchase already started. Returns with the goods granted and the reward still on
    // screen, so that a test can check the balance before collecting.
    void Pay() {
        Play("wait-visible LocalStore/Pay\ntap LocalStore/Pay");
        ASSERT_TRUE(RunUntil([] { return RewardWindow::Instance()->IsVisible(); }));
    }
    /// Says how many there were.
    int CollectRewards() {
        // Rewards can follow one another in the same window, so it is tapped until it stays
        // closed; with none open the result is 0.
        int count = 0;
        for (; RewardWindow::Instance()->IsVisible(); ++count)
            Play("wait 0.3\ntap RewardWindow/Collect");
        return count;
    }
    void Prestige() {
        // The Ref does not keep the old bag alive: it turns false once that bag is destroyed,
        // which shows that the old location is gone.
        const Ref<Bag> oldBag = Bag::Instance();
        LocationsHandler::Instance()->LoadNext();
        ASSERT_TRUE(RunUntil([&] { return !oldBag; }));
        AwaitLocation();
    }

    static double Held(Currency currency) { return Bag::Instance()->GetCurrency(currency); }
    static double VipExp() { return VipManager::Instance()->CurrentExp(); }
    // Sets the rate from which packs and bundles are sized, so that the tests can expect exact
    // amounts.
    static void SetIncome(Currency currency, double perMinute) {
        DataManager::Instance()->GetResIncomeBy1Min(currency, perMinute);
    }
};

// Uses GameTest directly, because ShopTest's setup waits for a store price and would fail during
// the outage.
TEST_F(GameTest, WithTheBackendFailingTheShopSaysPurchasesAreUnavailableAndATapStartsNothing) {
    EngineTest::Relaunch();
    const auto outage = BackendProbe::Install();
    // Sign-in replies whose fields have the wrong types.
    for (const char* path : {"/api/auth/login/guest", "/api/auth/refresh"})
        outage->Answer(path, 200, R"({"authToken":5,"refreshToken":[],"userId":{}})", BackendProbe::always);
    // The bad replies have to be in place before this, as the sign-in happens during the boot.
    Boot();
    Run(3);
    for (const Ref<AWindow>& window : WindowsController::Instance()->Windows())
        window->Close();
    Play("wait 0.5\ntap ShopButton\nwait-visible ShopWindow/Unavailable\ntap Gems1/Buy\nwait 1");
    EXPECT_FALSE(IsVisible("LocalStore/Pay"));

    outage->Heal();
    // The shop recovers in the same launch, without a restart.
    EXPECT_TRUE(RunUntil([] { return StoreFront::PriceOf("gems_pack_01").has_value(); }));
    Play("wait-hidden ShopWindow/Unavailable");
    LogWatch::TakeWarnings();
}

TEST_F(ShopTest, GemsArePaidShownAndFollowedByTheVipPopupOnce) {
    const double gems = Held(Gem);
    Play("tap ShopButton\ntap Gems2/Buy");
    Pay();
    EXPECT_EQ(Held(Gem), gems + 275);
    Play("wait 3\nexpect-text 275 RewardWindow");
    // Three seconds on, the popup still waits: it may not come before the reward is taken.
    EXPECT_FALSE(VipPopup::Instance()->IsActive());

    EXPECT_EQ(CollectRewards(), 1);
    Play("wait 2.6\nexpect-text \"VIP 1\" VipPopup/Level\nexpect-text 50/80\naudit\nwait-hidden VipPopup/Root\nwait "
         "0.5");
    // An empty reward window opened and closed again must not bring the popup back or add to the
    // 50 experience.
    RewardWindow::Instance()->Open();
    CollectRewards();
    EXPECT_FALSE(VipPopup::Instance()->IsActive());
    EXPECT_EQ(VipExp(), 50);
}

TEST_F(ShopTest, PaidExperienceSurvivesAQuitBeforeItsPopup) {
    Play("tap ShopButton\ntap Gems1/Buy");
    Pay();
    const double gems = Held(Gem);
    // The first launch has to settle the 20 experience left owing, the second must not add it
    // again and make 40.
    for (int launch = 0; launch < 2; ++launch) {
        Relaunch();
        Run(4);
        EXPECT_EQ(VipExp(), 20);
        EXPECT_EQ(Held(Gem), gems);
    }
}

TEST_F(ShopTest, ExperienceOfAPurchaseFinishedAtRelaunchIsSettledInThatLaunch) {
    using namespace Vandrel::Payments;
    using enum StoreFaults::Fault;
    double exp = 0;
    // Each quit comes while a step of the purchase is under way, and the next launch finishes it.
    const auto quitWhile = [&](const std::function<void()>& spoil) {
        // The fault is set before the purchase starts, so that it strikes the step under way at
        // the quit.
        spoil();
        Play("tap ShopButton\ntap Gems1/Buy\nwait-visible LocalStore/Pay\ntap LocalStore/Pay\nwait 1");
        // Read after the payment but before the quit: the stuck purchase has granted nothing yet,
        // so the next launch must add the pack's 100 exactly.
        const double gems = Held(Gem);
        Relaunch();
        ASSERT_TRUE(RunUntil([] { return RewardWindow::Instance()->IsVisible(); }));
        EXPECT_EQ(Held(Gem), gems + 100);
        // Whether or not the player takes the reward before the next quit.
        exp += 20;
        EXPECT_TRUE(RunUntil([&] { return VipExp() == exp; })) << VipExp();
        // The journal must be empty as well, or a later launch could add the same experience
        // again.
        EXPECT_TRUE(DeliveryJournal::ExperienceOwed().empty());
        CollectRewards();
        Settle();
    };
    quitWhile([] { StoreFaults::Set(StoreStep::Confirm, Hang); });
    quitWhile([] { StoreFaults::Set(StoreStep::Confirm, LoseAnswer); });
    quitWhile([] { StoreFaults::Set(StoreStep::Pay, LoseAnswer); });
    quitWhile([] { BackendProbe::Install()->Hang("/api/orders/set-client-status"); });
    // The local store's currency is read at a launch, hence the relaunch before the first fault is
    // tried again with the other currency.
    PrivateFile("services.yaml").Write("localStoreCurrency: RUB");
    Relaunch();
    Settle();
    quitWhile([] { StoreFaults::Set(StoreStep::Confirm, Hang); });
}

TEST_F(ShopTest, APurchaseThatArrivesBetweenLocationsIsGrantedInTheNext) {
    // With its card gone, nobody takes the purchase.
    Object("ShopWindow/Gems3")->Destroy();
    // Started by its product id, as there is no card left to tap.
    GameServices::StartPurchase("gems_pack_03");
    Play("wait-visible LocalStore/Pay\ntap LocalStore/Pay\nwait 3");
    EXPECT_LT(Held(Gem), 600);

    Prestige();
    ASSERT_TRUE(RunUntil([] { return RewardWindow::Instance()->IsVisible(); }));
    // The new location has a bag of its own, so the pack's 600 is its whole balance.
    EXPECT_EQ(Held(Gem), 600);
}

TEST_F(ShopTest, AShortfallIsCoveredByWayOfTheGemOffer) {
    const auto log = AnalyticsLog::Install();
    // Without gems, the purchase of stone has to lead through the gem offer first.
    Bag::Instance()->SubCurrency(Gem, Held(Gem));
    SetIncome(Stone, 0.5);
    SetIncome(Coal, 1);
    PriceHelpers::OpenNotEnoughWindow(Price(Gem, 10));
    EXPECT_FALSE(ShopNotEnoughWindow::Instance()->IsVisible());

    // At the incomes set above, the coal is 5 minutes' worth and the stone 200; stone is what gets
    // sold.
    PriceHelpers::OpenNotEnoughWindow({{Coal, 5}, {Stone, 100}});
    Play("tap ShopNotEnoughWindow/Buy\ntap ShopBuyGemsWindow/Offer1/Buy");
    Pay();
    EXPECT_EQ(CollectRewards(), 1);
    EXPECT_EQ(Held(Gem), 100) << "the offer's copy must not grant as well";

    // The same button now leads to the confirmation, because the 100 gems just bought cover the
    // price exactly.
    Play("wait 0.5\ntap ShopNotEnoughWindow/Buy\ntap ShopConfirmationWindow/Confirm");
    CollectRewards();
    EXPECT_EQ(Held(Stone), 250);
    EXPECT_EQ(Held(Gem), 0);
    EXPECT_FALSE(WindowsController::Instance()->IsAnyWindowOpened());
    EXPECT_THAT(log->events, Contains(AllOf(StartsWith("AppMetrica Shop Lot Purchase"), HasSubstr("Stone_100"))));
}

TEST_F(ShopTest, AnOfferForTheHerosGoldPaysTheHerosWallet) {
    const auto heroGold = [] { return Inventory::Instance()->GetCurrency(KorvCurrencies::Gold); };
    // Gold is held in two places: the bag's is the settlement's and the inventory's is the hero's.
    // Each purchase below must change one and leave the other.
    const double bagBefore = Held(Gold), heroBefore = heroGold();
    Bag::Instance()->AddCurrency(Gem, 1000);
    constexpr const char* buy = "wait 0.5\ntap ShopNotEnoughWindow/Buy\ntap ShopConfirmationWindow/Confirm";

    ShopNotEnoughWindow::Instance()->OfferHeroGold(600);
    Play(buy);
    CollectRewards();
    // A need is met with a whole pack, so 600 missing brings 2500; likewise, 1 missing brings the
    // bag 500.
    EXPECT_EQ(heroGold(), heroBefore + 2500);
    EXPECT_EQ(Held(Gold), bagBefore);

    ShopNotEnoughWindow::Offer(ShopItemType::Gold, 1);
    Play(buy);
    CollectRewards();
    EXPECT_EQ(Held(Gold), bagBefore + 500);
}

TEST_F(ShopTest, PacksFollowTheIncomeAndOffersTheShortfall) {
    ShopWindow& shop = *ShopWindow::Instance();
    const auto offered = [&](double gems) {
        std::vector<double> amounts;
        for (const auto& pack : shop.GetGemItems(gems))
            amounts.push_back(pack->Value());
        return amounts;
    };
    // The list starts at the pack that covers the need, 275, goes on to the next and ends with the
    // largest. For 5000, covered by 8000 alone, and for 1e9, covered by none, it falls back to the
    // same three large packs.
    EXPECT_THAT(offered(275), ElementsAre(275, 600, 8000));
    EXPECT_THAT(offered(5000), ElementsAre(1300, 3500, 8000));
    EXPECT_THAT(offered(1e9), ElementsAre(1300, 3500, 8000));

    SetIncome(Stone, 100);
    EXPECT_EQ(shop.GetRequiredItem(ShopItemType::Stone, 5000)->Value(), 5000);
    // The limit follows the income: at 100 a minute, 100,000 is 1000 minutes' worth, while the
    // 5000 above fits below it and is met exactly.
    EXPECT_EQ(shop.GetRequiredItem(ShopItemType::Stone, 1e9)->Value(), 100'000);
    Tap("ShopButton");
    EXPECT_TRUE(Object("ShopWindow/Stone")->IsActive());
    EXPECT_FALSE(Object("ShopWindow/Oil")->IsActive());

    // With gems to spare, an unchanged balance proves that an item of value 0 charges nothing, not
    // that the player could not pay.
    Bag::Instance()->AddCurrency(Gem, 1000);
    const double gems = Held(Gem);
    const auto empty = shop.GetRequiredItem(ShopItemType::Food, 0);
    empty->SetValue(0);
    empty->Buy();
    EXPECT_EQ(Held(Gem), gems);
}

TEST_F(ShopTest, NoAdsFromItsWindowIsTheShopsOfferGrantedOnceAndOutlastsARelaunchAndAPrestige) {
    const double food = Held(Food);
    SetIncome(Food, 1001);
    Play("tap ShopButton\nwait 0.5");
    const std::vector<std::string> card = VisibleTexts("ShopWindow/NoAds/Gifts");
    Play("tap ShopWindow/Close\ntap NoAdsButton\nwait 0.5");
    EXPECT_EQ(VisibleTexts("NoAdsWindow/Gifts"), card);
    EXPECT_THAT(card, Contains(HasSubstr("[Vip]")));
    Play("tap NoAdsWindow/Buy");
    Pay();
    CollectRewards();
    Run(4);
    // A share is 240 minutes of income, here 240,240 food. Where wood is not available yet, its
    // share goes to food as well, so the bundle brings 720,720 instead of 480,480.
    const int shares = Balance::GDStuff::isAvailable(Wood) ? 2 : 3;
    EXPECT_EQ(Held(Food), food + shares * 1001 * 240);
    EXPECT_EQ(VipExp(), 400);

    // Holds in three situations: right after the purchase, after a relaunch and in a new location.
    // Settling first clears the windows that each of them leaves open.
    const auto expectOwned = [&] {
        Settle();
        EXPECT_TRUE(Advertising::Instance()->IsNoAds());
        EXPECT_FALSE(IsVisible("NoAdsButton"));
        Play("tap ShopButton\nwait-visible NoAdsOwned\ntap ShopWindow/Close");
    };
    expectOwned();
    Relaunch();
    expectOwned();
    Prestige();
    expectOwned();
}

TEST_F(ShopTest, NoAdsFromTheShopBringsItsBundleEvenAfterACancelInTheWindow) {
    // The cancelled attempt in the window must not stay attached to the product and take the
    // bundle from the later purchase in the shop.
    Play("tap NoAdsButton\ntap NoAdsWindow/Buy\nwait-visible LocalStore/Cancel\ntap LocalStore/Cancel");
    Play("tap NoAdsWindow/Close\nwait 0.5");
    const double gems = Held(Gem);
    SetIncome(Stone, 7);
    Play("tap ShopButton\ntap ShopWindow/NoAds/Buy");
    Pay();
    CollectRewards();
    Run(4);
    EXPECT_EQ(Held(Stone), 7 * 240);
    EXPECT_EQ(Held(Gem), gems);
    EXPECT_EQ(VipExp(), 400);
    EXPECT_FALSE(NoAdsOpenButton::Instance());
}

TEST_F(ShopTest, NoAdsThatNobodyClickedBringsTheBundleOfAShopNeverOpened) {
    const double food = Held(Food);
    SetIncome(Food, 1001);
    // Nothing has opened the shop or tapped a card, so the bundle has to be worked out from the
    // income on delivery.
    GameServices::StartPurchase("no_ads");
    Pay();
    const int shares = Balance::GDStuff::isAvailable(Wood) ? 2 : 3;
    EXPECT_EQ(Held(Food), food + shares * 1001 * 240);
}

TEST_F(ShopTest, ThePopupTakesRequestsInTurnAndAlwaysLeaves) {
    using Step = VipPopup::Step;
    // Adding 200 to 50 is split at the level borders: 30 fills level 1 to 80, 120 fills level 2 to
    // 200, and the last 50 leaves level 3 at 250 of 350.
    EXPECT_THAT(VipPopup::BuildSteps(1, 50, 200),
                ElementsAre(Step{1, 50, 80, 80, true}, Step{2, 80, 200, 200, true}, Step{3, 200, 250, 350, false}));
    // Ending exactly on the border gives one full step with its flag false, and no empty step for
    // level 2.
    EXPECT_THAT(VipPopup::BuildSteps(1, 50, 30), ElementsAre(Step{1, 50, 80, 80, false}));

    for (const double exp : {0, 8000, 100})
        VipPopup::Instance()->Show(exp, "cheat");
    Run(3.5);
    // The request for 0 is still on show, so the 8000 behind it has not been counted yet.
    EXPECT_EQ(VipExp(), 0);
    Play("wait 4\nexpect-text \"VIP MAX\"");
    EXPECT_TRUE(RunUntil([] { return !VipPopup::Instance()->IsActive(); }));
    EXPECT_EQ(VipExp(), 8000) << "the last level takes no more";
}

} // namespace
