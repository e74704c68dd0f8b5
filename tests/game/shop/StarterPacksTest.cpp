/*
 * Covers the timed packs offered per age: how they start, how their window shows them, how they
 * expire or are pushed out, and how they are paid. A pack starts through TryStartStarterPackForAge
 * or by crossing a bridge, and stays in ActivePacks until its products are bought or a newer offer
 * takes its place. The purchase itself goes through the local store and puts currencies and items
 * into the bag. Expected amounts are read from the balance tables, so the tests survive a change
 * of those numbers. The last test restarts from each saved state of a payment.
 */
#include "game/shop/starter/StarterPacks.h"

#include "engine/ui/controls/Button.h"
#include "game/balance/age/Offers.h"
#include "game/economy/bag/Bag.h"
#include "game/hero/controllers/Player.h"
#include "game/services/payments/DeliveryJournal.h"
#include "game/shop/store/StoreFront.h"
#include "game/shop/vip/VipManager.h"
#include "support/OffersTest.h"

using enum Age;
using enum Currency;

namespace {

class StarterPacksTest : public OffersTest {
protected:
    void SetUp() override {
        OffersTest::SetUp();
        // Packs are sold through the store, so the tests start once it has a price for the first
        // of them.
        ASSERT_TRUE(RunUntil([] { return StoreFront::PriceOf("age_pack_01").has_value(); }));
    }

    static StarterPacksController& Packs() { return *StarterPacksController::Instance(); }
    static double Bagged(Currency currency) { return Bag::Instance()->GetCurrency(currency); }
    static std::size_t BagItems() { return Bag::Instance()->GetAllItems().size(); }
    static std::vector<Age> Active() {
        std::vector<Age> ages;
        for (const auto& pack : Packs().ActivePacks())
            ages.push_back(pack->age);
        return ages;
    }
    // Gives the amount for one currency of one pack, to be added to a balance taken before the
    // purchase.
    static double PackHolds(Age age, OfferType type, Currency currency) {
        return Balance::Offers::GetStarterPackCurrenciesRewards(age, type)[currency];
    }
    // Expects a purchase already started, and leaves the reward on screen for the caller to
    // collect.
    void Pay() { Play("wait-visible LocalStore/Pay\ntap LocalStore/Pay\nwait-visible RewardWindow"); }
};

TEST_F(StarterPacksTest, TheStoneAgePackIsBoughtFromItsWindowWithItsItemsAndVipExperience) {
    EXPECT_FALSE(Packs().TryStartStarterPackForAge(PrimalAge)) << "no pack";
    EXPECT_FALSE(Packs().TryStartStarterPackForAge(MedievalAge));
    ASSERT_TRUE(Packs().TryStartStarterPackForAge(StoneAge));
    EXPECT_FALSE(Packs().TryStartStarterPackForAge(StoneAge)) << "started once";
    Play("wait-visible StarterPackWindow\nexpect-text 1.99 StarterPackWindow/Cheap\nexpect-text 60m "
         "StarterPackWindow/Timer\naudit");
    EXPECT_FALSE(IsVisible("StarterPackWindow/Cool")) << "the Stone Age sells one pack";
    // Balances are taken before the payment, because the goods are in the bag by the time Pay
    // returns.
    const double food = Bagged(Food);
    const std::size_t items = BagItems();
    Play("tap StarterPackWindow/Cheap/Buy");
    Pay();
    EXPECT_EQ(Bagged(Food), food + PackHolds(StoneAge, OfferType::Cheap, Food));
    EXPECT_EQ(BagItems(), items + 4 * 5);
    CollectRewards();
    // The order matters: the offer's window closes first, and the VIP popup comes after the reward
    // has been collected.
    Play("wait-hidden StarterPackWindow\nwait-visible VipPopup/Root\nwait-hidden VipPopup/Root");
    EXPECT_EQ(VipManager::Instance()->CurrentExp(), 20);
    EXPECT_TRUE(Active().empty());
    EXPECT_FALSE(IsVisible("StarterPackButton"));

    // A new launch must neither grant the pack again nor bring the sold offer back.
    Relaunch();
    EXPECT_EQ(Bagged(Food), food + PackHolds(StoneAge, OfferType::Cheap, Food));
    EXPECT_TRUE(Active().empty());
}

// The Stone Age comes with the old boar's task, which opens the bridge north: its first crossing offers the age's pack,
// where only the ports and the later ages' bridges offered theirs.
TEST_F(StarterPacksTest, TheFirstCrossingOfTheStoneAgeOffersItsPack) {
    for (const char* task : {"01", "02", "03", "04"})
        Preferences::SetInt(std::string("TaskCollected") + task, 1);
    // The age and the collected tasks are read at a start, so they are written before the
    // relaunch.
    Preferences::SetInt("Age", static_cast<int>(StoneAge));
    Relaunch();
    // Reaching the age is not enough to start the offer; the crossing below has to do it.
    ASSERT_TRUE(Active().empty());
    Play("steer ToFire1 1");
    ASSERT_TRUE(RunUntil([] { return !Active().empty(); }, 2));
    EXPECT_THAT(Active(), testing::ElementsAre(StoneAge));
    Play("wait-visible StarterPackWindow/Cheap/Buy");
}

/// How many currencies a card holds picks its layout: a pair with a third under it, or a square of four.
TEST_F(StarterPacksTest, ABridgeOnAnIslandThatLoadsLaterOffersItsAgesPack) {
    Player& hero = *Player::Instance();
    // Loaded after the packs' first frame, as an island that comes within reach.
    LoadScene(fmt::format("- {{name: Late, prefab: prefabs/world/Bridge, position: [{}, 0, {}], with: {{to: Water2}}, "
                          "Bridge: {{unlockedByDefault: true, unlockConditions: [{{type: AgeUnlockCondition, "
                          "requiredAge: 3}}]}}}}",
                          hero.Object().Position().x + 4, hero.Object().Position().z));
    // Lets the new bridge run its first frame before the hero comes to it.
    Step();
    // One unit short of the bridge, near enough to set off its offer. The bridge asks for age 3,
    // and the pack that starts is the Bronze Age's.
    hero.PlaceAt(Object("Late")->Position() - Math::forward);
    ASSERT_TRUE(RunUntil([] { return !Active().empty(); }, 2));
    EXPECT_THAT(Active(), testing::ElementsAre(BronzeAge));
}

TEST_F(StarterPacksTest, ACardLaysOutThreeAndFourCurrenciesEachInTheirOwnWay) {
    // Counts the active children, since a layout keeps its unused widgets in the scene, switched
    // off.
    const auto shown = [](const char* path) {
        int count = 0;
        for (const Ref<SceneObject>& widget : Object(path)->Children())
            count += widget->IsActive();
        return count;
    };
    ASSERT_TRUE(Packs().TryStartStarterPackForAge(StoneAge));
    Play("wait-visible StarterPackWindow/Cheap/Third\naudit");
    EXPECT_EQ(shown("StarterPackWindow/Cheap/Pair"), 2) << "food and wood";
    EXPECT_EQ(shown("StarterPackWindow/Cheap/Third"), 1) << "the VIP experience";
    EXPECT_FALSE(IsVisible("StarterPackWindow/Cheap/Square"));
    // Clears the first offer's window, so that the cards looked up next belong to the Ice Age's.
    CloseAll();

    ASSERT_TRUE(Packs().TryStartStarterPackForAge(IceAge));
    Play("wait-visible StarterPackWindow/Cool/Square\naudit");
    for (const char* card : {"StarterPackWindow/Cheap", "StarterPackWindow/Cool"}) {
        // Four currencies fill the square on both cards, and the pair and the third that the Stone
        // Age used must be gone, or the two layouts would overlap.
        EXPECT_EQ(shown(fmt::format("{}/Square", card).c_str()), 4) << card;
        EXPECT_EQ(shown(fmt::format("{}/Pair", card).c_str()), 0) << card;
        EXPECT_FALSE(IsVisible(fmt::format("{}/Third", card))) << card;
    }
}

// The last age's big pack holds hundreds of copies of each item, and the count fits on the item's card.
TEST_F(StarterPacksTest, TheLastAgesPackShowsHundredsOfCopiesWhole) {
    ASSERT_TRUE(Packs().TryStartStarterPackForAge(WW2Age));
    Play("wait-visible StarterPackWindow/Cool/Items\naudit");
    EXPECT_THAT(VisibleTexts("StarterPackWindow/Cool/Items"), testing::Contains("x600"));
}

TEST_F(StarterPacksTest, AThirdOfferPushesOutTheOldestWhichComesBackOnlyAsAPurchase) {
    for (const Age age : {IceAge, BronzeAge}) {
        ASSERT_TRUE(Packs().TryStartStarterPackForAge(age));
        // Sets the starts a minute apart, so that the Ice Age pack is clearly the oldest when the
        // third one comes.
        Clock::Shift(Clock::minute);
        CloseAll();
    }
    ASSERT_TRUE(Packs().TryStartStarterPackForAge(StoneAge));
    CloseAll();
    // Two offers run at a time: the Stone Age's start has removed the Ice Age's, and there are two
    // buttons to match.
    EXPECT_THAT(Active(), testing::UnorderedElementsAre(StoneAge, BronzeAge));
    EXPECT_EQ(Object("StarterButtons")->Children().size(), 2u);

    // The offers last 60 minutes, so after this hour they have run out; they remain active all the
    // same, and their buttons say so.
    Relaunch(Clock::hour);
    EXPECT_THAT(Active(), testing::UnorderedElementsAre(StoneAge, BronzeAge));
    Play("wait-visible StarterPackButton\nexpect-text \"Soon!\" StarterPackButton");

    // The pushed-out Ice Age pack is still paid for if its product is bought.
    const double stone = Bagged(Stone);
    StoreFront::Buy("age_pack_02");
    Pay();
    // The product id alone leads to the Ice Age's cheap pack, though that offer is no longer
    // active.
    EXPECT_EQ(Bagged(Stone), stone + PackHolds(IceAge, OfferType::Cheap, Stone));
}

TEST_F(StarterPacksTest, AnOfferWhoseHourIsOverStillSellsFromItsButton) {
    ASSERT_TRUE(Packs().TryStartStarterPackForAge(StoneAge));
    CloseAll();
    // Skips the offer's whole hour while the game is closed, so it starts up with the time already
    // over.
    Relaunch(Clock::hour);
    const double food = Bagged(Food);
    Play("wait-visible StarterPackButton\nexpect-text \"Soon!\" StarterPackButton\ntap StarterPackButton\n"
         "wait-visible StarterPackWindow/Cheap/Buy\nexpect-text \"Ends soon!\" StarterPackWindow/Timer\n"
         "tap StarterPackWindow/Cheap/Buy");
    Pay();
    EXPECT_EQ(Bagged(Food), food + PackHolds(StoneAge, OfferType::Cheap, Food));
}

TEST_F(StarterPacksTest, ABigPackKeepsItsWindowOpenUntilBothAreBought) {
    ASSERT_TRUE(Packs().TryStartStarterPackForAge(IceAge));
    Play("wait-visible StarterPackWindow/Cool\ntap StarterPackWindow/Cool/Buy");
    Pay();
    CollectRewards();
    EXPECT_TRUE(IsVisible("StarterPackWindow/Cool/Owned"));
    EXPECT_TRUE(IsVisible("StarterPackWindow"));
    // One of two products is bought, so the offer stays active and its window open; buying the
    // cheap one as well ends both.
    EXPECT_THAT(Active(), testing::ElementsAre(IceAge));
    Play("tap StarterPackWindow/Cheap/Buy");
    Pay();
    CollectRewards();
    Play("wait-hidden StarterPackWindow");
    EXPECT_TRUE(Active().empty());
}

TEST_F(StarterPacksTest, AKillAfterAnyCommitOfAPaymentDeliversThePackExactlyOnce) {
    ASSERT_TRUE(Packs().TryStartStarterPackForAge(IceAge));
    CloseAll();
    const double food = Bagged(Food);
    const double pack = PackHolds(IceAge, OfferType::Cheap, Food);
    StoreFront::Buy("age_pack_02");
    // The dialog has to be up before the flush, so that the commits kept afterwards start with the
    // payment and not with the order before it.
    Play("wait-visible LocalStore/Pay");
    Preferences::Flush();
    KeepRemainsOfEachCommit();
    Get<Button>("LocalStore/Pay")->Clicked.Raise();
    // Waits for the delivery itself, so that the kept states reach from the payment to the granted
    // pack.
    ASSERT_TRUE(RunUntil([&] { return Bagged(Food) > food; }));
    CollectRewards();
    Run(1);
    // Makes sure that several states were kept, as the checks below prove little with fewer.
    ASSERT_GE(remains.size(), 2u);

    // Once the store has taken the money, every start after a kill finishes the purchase, and only once.
    RelaunchFromRemains([&] {
        // Gives the start time to find the unfinished purchase and deliver it; a reward may or may
        // not be there to collect.
        Run(3);
        CollectRewards();
        // An exact amount for every state: one pack missing means a lost purchase, one too many a
        // second delivery.
        EXPECT_EQ(Bagged(Food), food + pack);
        Run(3);
        // The experience has to be settled too before the second start, so that nothing remains
        // owed for it to pay.
        EXPECT_TRUE(Vandrel::Payments::DeliveryJournal::ExperienceOwed().empty());
        Relaunch();
        Run(3);
        CollectRewards();
        EXPECT_EQ(Bagged(Food), food + pack) << "a second start delivers again";
    });
}

} // namespace
