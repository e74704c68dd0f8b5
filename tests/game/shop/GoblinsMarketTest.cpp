/*
 * Checks what the market locks, what it charges and how a purchase is saved. The fixture chooses
 * the generation with SetData before it opens the window, then waits for the lots. Tests look at
 * lots by index for prices and locks, buy through the named buttons, and judge the result by the
 * doubloons and the equipment left in the inventory.
 */
#include "engine/platform/Preferences.h"
#include "game/economy/inventory/AEquipmentItem.h"
#include "game/economy/loot/DropManager.h"
#include "game/shop/market/GoblinsMarketWindow.h"
#include "support/OffersTest.h"

using enum KorvCurrencies;

namespace {

class GoblinsMarketTest : public OffersTest {
protected:
    static GoblinsMarketWindow& Market() { return *GoblinsMarketWindow::Instance(); }
    static GoblinsMarketLot& Lot(int index) { return *Market().Lots().at(index); }
    void OpenMarket(ElementGeneration generation = ElementGeneration::First) {
        Market().SetData(generation);
        Market().Open();
        Play("wait-visible GoblinsMarketWindow\nwait 0.3");
    }
};

TEST_F(GoblinsMarketTest, EmblemsLockRingsAndElementiesButNeverGloves) {
    Inventory::Instance()->AddCurrency(WaterEmblem, 6);
    OpenMarket();
    ASSERT_EQ(Market().Lots().size(), 15u);
    Play("audit\nexpect-text \"[FireEmblem] 0/1\" GoblinsMarketWindow\nexpect-text \"[WaterEmblem] 6/7\"");
    // The 15 lots are five rarities of three, at 3 * rarity plus 0 for the glove, 1 for the ring
    // and 2 for the elementy. With 6 of 7 water emblems and no fire emblem, the last two stay
    // locked at each rarity.
    for (int rarity = 0; rarity < 5; ++rarity) {
        EXPECT_FALSE(Lot(3 * rarity).Object().Find("Lock")->IsActive());
        EXPECT_TRUE(Lot(3 * rarity + 1).Object().Find("Lock")->IsActive());
        EXPECT_TRUE(Lot(3 * rarity + 2).Object().Find("Lock")->IsActive());
    }
    EXPECT_EQ(Lot(0).Price(), 10);
    EXPECT_EQ(Lot(14).Price(), 810);
}

TEST_F(GoblinsMarketTest, AShortfallIsToppedUpWithUniversalDoubloonsThroughTheConvertWindow) {
    Inventory::Instance()->AddCurrency(FireDoubloon, 50);
    Inventory::Instance()->AddCurrency(UniversalGen1Doubloon, 40);
    OpenMarket();
    // The first generation's tabs: Water, Fire, ...
    Play("tap GoblinsMarketWindow/Tab2\nwait 0.3");
    GoblinsMarketLot& rareGlove = Lot(6);
    // 50 fire doubloons fall 40 short of 90, and the 40 universal ones close the gap exactly, so
    // both balances must end at 0.
    ASSERT_EQ(rareGlove.Price(), 90);
    ASSERT_FALSE(rareGlove.IsCanBeBoughtForMain());
    ASSERT_TRUE(rareGlove.IsCanBeBought());
    const std::size_t items = Inventory::Instance()->EquipmentItemList().size();
    Tap("GoblinsMarketWindow/RareGlove/Buy");
    Play("wait-visible ConvertCoinsWindow\naudit\ntap ConvertCoinsWindow/Use\nwait-visible RewardWindow");
    EXPECT_EQ(Held(FireDoubloon), 0);
    EXPECT_EQ(Held(UniversalGen1Doubloon), 0);
    EXPECT_EQ(Inventory::Instance()->EquipmentItemList().size(), items + 1);
    EXPECT_TRUE(DropManager::Instance()->IsGlovesDropOpen());
}

TEST_F(GoblinsMarketTest, AKillAfterAnyCommitOfABuyKeepsTheDoubloonsAndTheGoodsTogether) {
    // Exactly the price of the common glove, so a saved purchase leaves 0 and an unsaved one
    // leaves 10.
    Inventory::Instance()->SetCurrency(WaterDoubloon, 10);
    const std::size_t items = Inventory::Instance()->EquipmentItemList().size();
    OpenMarket();
    Preferences::Flush();
    KeepRemainsOfEachCommit();
    Tap("GoblinsMarketWindow/CommonGlove/Buy");
    Run(1);
    ASSERT_EQ(Inventory::Instance()->EquipmentItemList().size(), items + 1);
    ASSERT_GE(remains.size(), 1u);

    RelaunchFromRemains([&] {
        const std::size_t bought = Inventory::Instance()->EquipmentItemList().size() - items;
        EXPECT_EQ(bought, Held(WaterDoubloon) == 0 ? 1u : 0u) << Held(WaterDoubloon);
        // Rules out a partial charge: 5 doubloons and no glove would pass the check above but not
        // this one.
        EXPECT_TRUE(bought == 1 || Held(WaterDoubloon) == 10);
    });
}

} // namespace
