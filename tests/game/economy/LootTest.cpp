/*
 * Plays small scenes to check how finds reach the bag and the inventory, how an item is paid for
 * in parts, and how timed drops keep their records. The tests act through the managers or the
 * hero's movement, let game time run, then read the bag, the visible texts and Preferences. Where
 * a relaunch stands between acting and checking, what is read afterwards has come through the
 * save. The drop tests also write raw records into Preferences before a relaunch, because the
 * records are read at start.
 */
#include "game/economy/loot/Loot.h"

#include "engine/base/Random.h"
#include "engine/base/Strings.h"
#include "engine/platform/Preferences.h"
#include "game/core/locations/LocationsHandler.h"
#include "game/economy/bag/Bag.h"
#include "game/economy/inventory/Inventory.h"
#include "game/economy/loot/BuyableItem.h"
#include "game/economy/loot/DropManager.h"
#include "game/economy/rewards/RewardWindow.h"
#include "support/GameTest.h"
#include "support/HeroTest.h"
#include "support/Interface.h"

namespace {

using testing::Contains, testing::IsEmpty, testing::SizeIs;

class Pickups : public HeroTest {
protected:
    static const Bag::Items& Items() { return Bag::Instance()->GetAllItems(); }

    template <class Loot>
    static Loot& Lay(const char* prefab, Vec3 position) {
        // The loot is already active when the caller sets its data. The returned reference
        // outlives this local Ref and relies on the scene keeping the object.
        const Ref<Loot> loot = Prefab<Loot>(prefab).Instantiate({.position = position});
        loot->Activate();
        return *loot;
    }
};

TEST_F(Pickups, OneBesideAStandingHeroComesAtItsTimeoutAndOnlyOnce) {
    LoadLocation();
    // Every roll comes out as 0.6, so the item, and with it the level text checked below, is the
    // same on each run.
    Random::Inject([] { return 0.6; });
    LootManager::Instance()->CreateItemLoot({}, ItemType::Armor, Age::IceAge, ItemSetTag::Battle, 2);
    // The two runs bracket the timeout: nothing in the bag after 5.6 seconds, the item there by
    // 6.1.
    Run(5.6);
    EXPECT_THAT(Items(), IsEmpty());
    Run(0.5);
    ASSERT_THAT(Items(), SizeIs(1));
    EXPECT_FALSE(Scenes::FindFirst<ItemLoot>());
    Run(1);
    EXPECT_THAT(VisibleTexts(), Contains("Lv. 3/6"));
    // A second pickup would have queued another card, and the window would still be open after
    // this tap.
    Tap("RewardWindow/Collect");
    EXPECT_FALSE(RewardWindow::Instance()->IsVisible());
}

TEST_F(Pickups, ARunningHeroTakesTheNearAndTheFarAndLeavesThoseBetween) {
    LoadLocation();
    // The amounts are powers of ten, so the sum tells which heaps were taken: 101 is the first and
    // the third, while 111 would include the one at z 8.
    const std::pair<Vec3, double> heaps[] = {{{0, 1, 1}, 1}, {{0, 1, 8}, 10}, {{0, 1, 18}, 100}};
    for (const auto& [position, amount] : heaps)
        Lay<CurrencyLoot>("prefabs/loot/CurrencyLoot", position).SetData(KorvCurrencies::FireCoin, amount);
    Play("key D 0.6");
    EXPECT_EQ(Inventory::Instance()->GetCurrency(KorvCurrencies::FireCoin), 101);

    Lay<ElementieLoot>("prefabs/loot/ElementieLoot", Hero().Object().Position())
        .SetData(ElementType::Wind, PolyhedronTier::B);
    Play("key D 0.2\nwait 0.8");
    EXPECT_THAT(VisibleTexts(), testing::IsSupersetOf({"[Wind]", "B"}));
    EXPECT_THAT(Inventory::Instance()->ElementieItemList(), SizeIs(1));
}

TEST_F(Pickups, AnEnemysWeaponIsPickedUpAndStaysInTheHerosHand) {
    LoadLocation(R"(
- name: Boss
  prefab: prefabs/spawners/Spawner
  position: [0, 0, 2]
  with: {health: 1, damage: 0, zone: 0, delay: 600, reward: {Food: 1}}
  EnemySpawner: {isItemDrop: true, itemDropPreset: OnlyWeapon, age: StoneAge}
)");
    ASSERT_TRUE(RunUntil([] { return static_cast<bool>(Scenes::FindFirst<ItemLoot>()); }));
    // This has to stop the test on failure, because front() below needs an item in the bag.
    ASSERT_TRUE(RunUntil([] { return !Items().empty(); }));

    const auto held = [] { return Hero().Object().GetAllInChildren<EquipmentObject>(); };
    Bag::Instance()->GetItemSlot(ItemType::Weapon)->SetEquippedItem(Items().front());
    EXPECT_THAT(held(), SizeIs(1));
    // Nothing is equipped again after the relaunch, so the one object counted must come from the
    // saved slot, and a count of two would mean it was put in the hand twice.
    Relaunch();
    Step();
    EXPECT_THAT(held(), SizeIs(1));
    Bag::Instance()->GetItemSlot(ItemType::Weapon)->SetEquippedItem(nullptr);
    Step();
    EXPECT_THAT(held(), IsEmpty());
}

class ItemForSale : public HeroTest {
protected:
    ItemForSale() {
        LoadLocation("- {name: Spot, prefab: prefabs/loot/BuyableItem, position: [0, 0, 9], with: {price: 100}}");
    }

    static Ref<BuyableItem> Spot() { return Scenes::FindFirst<BuyableItem>(); }
    static double Gold() { return Inventory::Instance()->GetCurrency(KorvCurrencies::Gold); }
    static std::size_t ItemCount() { return Inventory::Instance()->EquipmentItemList().size(); }
    // Adds to the gold already held rather than setting it, so what an earlier payment left over
    // still counts.
    static void StepOnWith(double gold) {
        Inventory::Instance()->AddCurrency(KorvCurrencies::Gold, gold);
        SteerTo(Object("Spot/Pad"));
    }
};

TEST_F(ItemForSale, IsPaidInPartsAcrossARestartAndGivenOnce) {
    EXPECT_FALSE(IsVisible("Spot/PriceLabel"));
    StepOnWith(30);
    Run(3);
    EXPECT_THAT(VisibleTexts(), Contains("[Gold] 70"));
    // The record holds what has been paid so far, 30 of 100, while the label shows the 70 still
    // due. Its key starts with the spot's position, which is how the spot finds its payment again
    // after a relaunch.
    EXPECT_EQ(Preferences::GetString("(0.00, 0.00, 9.00)buyableitemreceived"), "30");

    Relaunch();
    // Only 70 is still due, so 30 of these 100 must stay in the wallet.
    StepOnWith(100);
    Run(3);
    EXPECT_EQ(Gold(), 30);
    EXPECT_EQ(ItemCount(), 1);
    EXPECT_TRUE(RewardWindow::Instance()->IsVisible());
    EXPECT_FALSE(Spot());

    Relaunch();
    EXPECT_FALSE(Spot());
    EXPECT_EQ(ItemCount(), 1);
}

TEST_F(ItemForSale, IsGivenAtTheNextStartIfTheLastCoinNeverLanded) {
    StepOnWith(100);
    // Stops at the moment when the wallet is empty but the item is not yet given. The assertion
    // after it proves that the relaunch falls into that gap.
    ASSERT_TRUE(RunUntil([] { return Gold() == 0; }));
    ASSERT_EQ(ItemCount(), 0);
    Relaunch();
    Run(0.5);
    EXPECT_EQ(ItemCount(), 1);
    EXPECT_TRUE(IsVisible("RewardWindow/Collect"));
    EXPECT_FALSE(Spot());
}

using TimedDrops = HeroTest;

TEST_F(TimedDrops, StayOpenAndOutliveADamagedRecord) {
    LoadLocation();
    // A record has three fields: the drops left in this period, the tick of the next refresh, and
    // 1 once the drop is open.
    EXPECT_EQ(Preferences::GetString("RingIceDropData"), "0;0;0");
    DropManager::Instance()->OpenDrop(DropType::Gloves);
    DropManager::Instance()->OpenDrop(DropType::ElementalCoin, ElementType::Fire);
    DropManager::Instance()->OpenDrop(DropType::Ring, ElementType::None);
    Preferences::SetString("GlovesFireDropData", "3;1");
    Preferences::SetString("ElementiesWindDropData", "x;5;1");
    Relaunch();

    const DropManager& drops = *DropManager::Instance();
    EXPECT_TRUE(drops.IsGlovesDropOpen());
    // No call above opens this drop, so the answer comes from the third field of the Wind record
    // alone.
    EXPECT_TRUE(drops.IsElementiesDropOpen());
    EXPECT_FALSE(drops.IsRingDropOpen());
    EXPECT_TRUE(drops.IsElementalCoinDropOpen(ElementType::Fire));
    EXPECT_FALSE(drops.IsElementalCoinDropOpen(ElementType::Water));
    // A record with too few fields is reset whole and its old text kept under a second key. With
    // three fields only the unreadable one becomes 0, so "x;5;1" stays open.
    EXPECT_EQ(Preferences::GetString("GlovesFireDropData"), "0;0;0");
    EXPECT_EQ(Preferences::GetString("GlovesFireDropData.damaged-1"), "3;1");
    EXPECT_EQ(Preferences::GetString("ElementiesWindDropData"), "0;5;1");
}

TEST_F(TimedDrops, HoldNoMoreThanAPeriodGivesAndRefreshNoLaterThanAPeriodFromNow) {
    LoadLocation();
    const Ticks later = Clock::UtcNow() + 3650 * Clock::day;
    Preferences::SetString("GlovesWaterDropData", fmt::format("1e30;{};1", later));
    Preferences::SetString("GlovesFireDropData", "nan;-5;1");
    Preferences::SetString("GlovesWindDropData", "2;5;1");
    Preferences::SetString("GlovesEarthDropData", "2;soon;1");
    Preferences::SetString("GlovesIceDropData", "");
    // The first start repairs each bad record with one warning. The second must find the repaired
    // text and stay silent, which shows that the repair was saved.
    for (const int start : {1, 2}) {
        Relaunch();
        const Ticks now = Clock::UtcNow();
        EXPECT_EQ(LogWatch::TakeWarnings("'GlovesWaterDropData'"), start == 1 ? 1 : 0);
        EXPECT_EQ(LogWatch::TakeWarnings("'GlovesFireDropData'"), start == 1 ? 1 : 0);
        EXPECT_EQ(LogWatch::TakeWarnings("'GlovesEarthDropData'"), start == 1 ? 1 : 0) << "a field that is no number";
        EXPECT_EQ(Preferences::GetString("GlovesEarthDropData"), "2;0;1");
        EXPECT_EQ(LogWatch::TakeWarnings("'GlovesIceDropData'"), start == 1 ? 1 : 0) << "an empty record";
        // A refresh tick long past is a valid value, so this record is neither changed nor
        // reported.
        EXPECT_EQ(LogWatch::TakeWarnings("'GlovesWindDropData'"), 0);
        // Split returns views into this string, so it needs a name that lives as long as they do.
        const std::string record = Preferences::GetString("GlovesWaterDropData");
        const std::vector<std::string_view> water = Strings::Split(record, ';');
        ASSERT_EQ(water.size(), 3u);
        EXPECT_EQ(water[0], "3");
        // If the field does not parse, the fallback lies ten years ahead and fails the check.
        EXPECT_LE(Strings::Parse<Ticks>(water[1]).value_or(later), now + Clock::hour);
        EXPECT_EQ(Preferences::GetString("GlovesFireDropData"), "0;0;1");
        EXPECT_EQ(Preferences::GetString("GlovesWindDropData"), "2;5;1");
    }
    EXPECT_TRUE(DropManager::Instance()->IsGlovesDropOpen());
}

TEST_F(TimedDrops, GrowLikelierAsThePeriodRunsOut) {
    LoadLocation();
    ElementDropData drop(SavedString("Drop", {}, AnyText()), 60);
    const struct {
        int minutesLeft;
        float allowance;
        int percent;
    } cases[] = {{50, 3, 5}, {20, 3, 25}, {5, 1, 50}, {20, 1, 5}, {5, 0, 0}, {-1, 0, 5}};
    for (const auto& [minutesLeft, allowance, percent] : cases) {
        int drops = 0;
        // Tries one roll from the middle of each hundredth, so the number of drops is the chance
        // in percent. Time and allowance are set again before each roll because TryDrop changes
        // them. Counting down leaves roll 0, which drops, as the last one, and the final check
        // relies on that.
        for (int roll = 99; roll >= 0; --roll) {
            drop.SetNextRefreshTime(Clock::UtcNow() + minutesLeft * Clock::minute);
            drop.SetDropByPeriodLeft(allowance);
            Random::Inject([roll] { return (roll + 0.5) / 100; });
            drops += drop.TryDrop();
        }
        EXPECT_EQ(drops, percent) << minutesLeft << " minutes, " << allowance << " left";
    }
    // The last case starts with its refresh overdue and nothing left: the allowance is refilled to
    // 3, the drop takes one, and the next refresh is an hour away. Comparing exact ticks needs a
    // clock that stands still between the two calls.
    EXPECT_EQ(Preferences::GetString("Drop"), fmt::format("2;{};0", Clock::UtcNow() + Clock::hour));
}

using LootAtPrestige = GameTest;

TEST_F(LootAtPrestige, OnlyACompletedPurchaseIsKept) {
    const std::string halfPaid = "(90.00, 0.00, 0.00)buyableitemreceived";
    Preferences::SetString(halfPaid, "40");
    LoadScene(R"(
- {name: HalfPaid, prefab: prefabs/loot/BuyableItem, position: [90, 0, 0]}
- {name: Bought, prefab: prefabs/loot/BuyableItem, position: [80, 0, 0]}
)");
    // Gives the item without any payment, so this spot counts as bought while the other stays at
    // 40 paid.
    Get<BuyableItem>("Bought")->GiveItem();
    DropManager::Instance()->OpenDrop(DropType::Gloves);
    Step();
    LocationsHandler::Instance()->LoadNext();
    AwaitLocation();

    EXPECT_EQ(Preferences::GetString("(80.00, 0.00, 0.00)buyableitemstate"), "True");
    EXPECT_FALSE(Preferences::HasKey(halfPaid));
    EXPECT_FALSE(DropManager::Instance()->IsGlovesDropOpen());
}

} // namespace
