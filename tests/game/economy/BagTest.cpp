/*
 * Checks the bag through its public calls: currencies, cashback, items, the slot that wears one,
 * and what is stored of them. Items made in a test get the ids 0, 1, 2 and so on in order of
 * creation, and many expectations name items by these ids, so the order of the Weapon() calls
 * matters. A relaunch makes the bag read its records again, which is how the stored state is
 * tested; items are then fetched anew from the bag.
 */
#include "game/economy/bag/Bag.h"

#include "engine/platform/Preferences.h"
#include "game/hero/stats/HeroStats.h"
#include "game/types/StatModifier.h"
#include "support/AnalyticsLog.h"
#include "support/CoreTest.h"

#include <set>

namespace {

using enum Currency;
using testing::ElementsAre;

class BagTest : public CoreTest {
protected:
    static Ref<Bag> TheBag() { return Bag::Instance(); }
    static double Attack() { return HeroStats::OnFoot()[StatType::Attack].GetValueByCurrentLevel(); }
    static Ref<ItemSlot> WeaponSlot() { return TheBag()->GetItemSlot(ItemType::Weapon); }

    // Creating an item also puts it into the bag, so tests that need just a copy lying there
    // ignore the result.
    static std::shared_ptr<Item> Weapon(Age age = Age::StoneAge, int level = 0, int merged = 0) {
        return TheBag()->CreateItem(ItemType::Weapon, age, ItemSetTag::Battle, level, merged);
    }
    static std::vector<std::int64_t> Ids() {
        std::vector<std::int64_t> ids;
        for (const auto& item : TheBag()->GetAllItems())
            ids.push_back(item->Id());
        return ids;
    }
    // Adds to what is there and does not set it, so the balance equals the amount just when the
    // bag was empty before.
    static void FillWith(double amount) {
        for (const Currency currency : EnumValues<Currency>())
            TheBag()->AddCurrency(currency, amount);
    }
};

TEST_F(BagTest, PayingIsTheCallersToCheck) {
    std::vector<Currency> changed;
    TheBag()->CurrencyChanged.Subscribe(Lifetime::OfRun(), [&](Currency currency) { changed.push_back(currency); });
    TheBag()->RewardPrice({{Wood, 5}, {Food, 20}});
    // The held amount may equal the price, but each currency has to suffice: 6 Wood against 5
    // fails although Food is covered. An empty price can be paid, while no price at all cannot.
    EXPECT_TRUE(TheBag()->CanWaste(Price{{Food, 20}, {Wood, 5}}));
    EXPECT_FALSE(TheBag()->CanWaste(Price{{Food, 20}, {Wood, 6}}));
    EXPECT_TRUE(TheBag()->CanWaste(Price::Empty()));
    EXPECT_FALSE(TheBag()->CanWaste(std::nullopt));
    EXPECT_THAT(TheBag()->ProgressString(Price(Food, 50)), testing::StartsWith("50(20)<sprite"));

    // WastePrice does not look at the balance: 20 - 50 is stored as -30. Callers have to ask
    // CanWaste first.
    TheBag()->WastePrice(Price(Food, 50));
    EXPECT_EQ(Preferences::GetString("CurrenciesFood"), "-30");
    EXPECT_THAT(changed, ElementsAre(Wood, Food, Food));
}

TEST_F(BagTest, CashbackIsClaimedAtTheFirstStartOfALaterDay) {
    // Called once more after the relaunch below, because this modifier is not stored with the bag.
    const auto earnFivePercent = [] {
        HeroStats::OnFoot().AddModifier(
            std::make_shared<StatModifier>(StatType::Cashback, ModifierType::FlatAddAfter, 5, "VipCashback"));
    };
    EXPECT_FALSE(TheBag()->CheckCashbackOnce());
    TheBag()->AddCurrency(Gold, 1000, true);
    earnFivePercent();
    // Of the three gains just this one counts: the 1000 came before there was a percentage, and
    // the next 100 is passed with false. 5% of 100 makes 5.
    TheBag()->AddCurrency(Gold, 100, true);
    TheBag()->AddCurrency(Gold, 100, false);

    Relaunch(11 * Clock::hour);
    EXPECT_FALSE(TheBag()->CheckCashbackOnce());
    // The day changes here, but this start has already made its check, so the answer stays false
    // until the next launch.
    Clock::Shift(2 * Clock::hour);
    EXPECT_FALSE(TheBag()->CheckCashbackOnce());
    EXPECT_EQ(TheBag()->GetCashback().At(Gold).Value(), 5);

    Relaunch();
    const auto log = AnalyticsLog::Install();
    LoadScene("- {name: Analytics, AnalyticsLoader: {providers: [{type: AppMetrica, provider: {type: "
              "AppMetricaProvider, androidApiKey: key}}]}}");
    earnFivePercent();
    EXPECT_TRUE(TheBag()->CheckCashbackOnce());
    TheBag()->ClaimCashback();
    // 1000 + 100 + 100 of gains and 5 of cashback.
    EXPECT_EQ(TheBag()->GetCurrency(Gold), 1205);
    EXPECT_EQ(TheBag()->GetCashback().At(Gold).Value(), 0);
    EXPECT_EQ(Preferences::GetString("CashbackTime"), "1780358400");
    EXPECT_THAT(log->events, ElementsAre(R"(AppMetrica vip_cashback_claimed {"5%":""})"));
}

TEST_F(BagTest, ItemsKeepTheirStoredFormAndIdsAreNotReused) {
    Weapon();
    const auto removed = Weapon();
    WeaponSlot()->SetEquippedItem(TheBag()->CreateItem(ItemType::Weapon, Age::IronAge, ItemSetTag::Economical));
    TheBag()->RemoveItem(removed);
    // Resetting an item that has left the bag must not store it again, or Items1 would be back
    // after the relaunch.
    removed->Reset();

    Relaunch();
    EXPECT_FALSE(Preferences::HasKey("Items1"));
    EXPECT_EQ(Preferences::GetString("Items2"),
              R"({"id":2,"type":0,"setTag":1,"age":4,"level":0,"merged":0,"isEquipped":true})");
    EXPECT_EQ(Preferences::GetString("ItemSlotsWeapon"), R"({"type":0,"isUnlocked":true,"itemId":2})");
    Weapon();
    // The next id is stored as well, so the new item gets 3 and the freed 1 stays unused.
    EXPECT_THAT(Ids(), ElementsAre(0, 2, 3));
    EXPECT_THROW(TheBag()->GetItem(1), std::out_of_range);
}

TEST_F(BagTest, OnlyTheWornItemCountsAndItCountsOnce) {
    const double bare = Attack();
    const auto stone = Weapon(), iron = Weapon(Age::IronAge);
    WeaponSlot()->SetEquippedItem(stone);
    const double withStone = Attack();
    EXPECT_GT(withStone, bare);
    WeaponSlot()->SetEquippedItem(iron);
    // Going from stone to iron and back must take off what each item gave; a leftover modifier
    // would push the attack above withStone.
    WeaponSlot()->SetEquippedItem(stone);
    Step();
    EXPECT_EQ(Attack(), withStone);
    EXPECT_THAT(TheBag()->GetAllUnequippedItemsList(), ElementsAre(iron));

    FillWith(1e6);
    ASSERT_TRUE(stone->TryUpgrade());
    const double upgraded = Attack();
    EXPECT_GT(upgraded, withStone);
    Relaunch();
    Step();
    EXPECT_EQ(Attack(), upgraded);

    // The item is taken from the slot because the pointers from before the relaunch are not the
    // bag's current items.
    TheBag()->RemoveItem(WeaponSlot()->EquippedItem());
    EXPECT_FALSE(WeaponSlot()->EquippedItem());
    EXPECT_EQ(Attack(), bare);
}

TEST_F(BagTest, ARefundReturnsExactlyWhatTheLevelsCost) {
    EXPECT_FALSE(Weapon()->TryUpgrade());
    constexpr double funds = 1e12;
    FillWith(funds);
    for (const auto& [age, levels] : {std::pair(Age::StoneAge, 5), {Age::IronAge, 10}, {Age::MedievalAge, 12}}) {
        const auto item = Weapon(age);
        // Upgrades until refused. The funds are far more than enough, so what stops it is the
        // highest level of the age: 5, 10 or 12.
        while (item->TryUpgrade()) {
        }
        EXPECT_EQ(item->Level(), levels);
        EXPECT_LT(TheBag()->GetCurrency(Food), funds);
        item->Reset();
        EXPECT_EQ(item->Level(), 0);
        for (const Currency currency : EnumValues<Currency>())
            EXPECT_NEAR(TheBag()->GetCurrency(currency), funds, 0.01) << EnumName(age) << EnumName(currency);
    }
}

TEST_F(BagTest, MergingConsumesTheLowestCopiesAndRefundsTheirLevels) {
    const auto item = Weapon();
    // The copies get ids 1 to 5 with these levels. Ids 6 and 7 differ in age or set and so must
    // not be used up.
    for (const int level : {4, 0, 3, 0, 0})
        Weapon(Age::StoneAge, level);
    Weapon(Age::IceAge);
    TheBag()->CreateItem(ItemType::Weapon, Age::StoneAge, ItemSetTag::Economical);
    WeaponSlot()->SetEquippedItem(TheBag()->GetItem(2));
    // Taken before the merge, since item 3 is gone afterwards and GetItem would throw.
    const Price refund = TheBag()->GetItem(3)->RefundedPrice();
    EXPECT_EQ(item->MaxLevelAllMergePrice(), 4);

    item->TryMergeAll();
    item->TryMerge();
    EXPECT_EQ(item->MaxLevel(), 7);
    // Four copies are used, the lowest first: 2, 4 and 5 at level 0, then 3 at level 3. Item 1 at
    // level 4 is left over. Food therefore equals the refund of item 3 alone, and the slot is
    // empty because it wore item 2.
    EXPECT_THAT(Ids(), ElementsAre(0, 1, 6, 7));
    EXPECT_EQ(TheBag()->GetCurrency(Food), refund[Food]);
    EXPECT_FALSE(WeaponSlot()->EquippedItem());
}

TEST_F(BagTest, AFullRefundUndoesAMerge) {
    const auto item = Weapon(Age::IronAge, 3);
    for (int copy = 0; copy < 7; ++copy)
        Weapon(Age::IronAge);
    item->TryMerge();
    EXPECT_EQ(item->MaxLevel(), 12);
    // Copies 1 to 3 pay for raising the highest level from 10 to 12. The full reset gives three
    // back, so 5 items become 8 again.
    EXPECT_THAT(Ids(), ElementsAre(0, 4, 5, 6, 7));

    item->FullReset();
    Relaunch();
    EXPECT_EQ(Ids().size(), 8u);
    EXPECT_EQ(TheBag()->GetItem(0)->MaxLevel(), 10);
    EXPECT_EQ(TheBag()->GetItem(0)->Level(), 0);
}

TEST_F(BagTest, AnItemLevelledOrMergedPastWhatPlayGivesKeepsTheNearestSoundLevel) {
    Preferences::SetString("NextItemId", "2");
    Preferences::SetString("Items0", R"({"id":0,"type":0,"level":1000000,"merged":-2})");
    Preferences::SetString("Items1", R"({"id":1,"type":0,"level":7,"merged":3})");
    Relaunch();
    EXPECT_EQ(LogWatch::TakeWarnings("'Items0'"), 1);
    EXPECT_EQ(LogWatch::TakeWarnings("'Items1'"), 0);
    EXPECT_THAT(Ids(), ElementsAre(0, 1));
    EXPECT_EQ(TheBag()->GetItem(0)->Level(), 5);
    EXPECT_EQ(TheBag()->GetItem(0)->MaxLevel(), 5);
    EXPECT_EQ(TheBag()->GetItem(1)->Level(), 7);
    Relaunch();
    // No second warning: the corrected level was stored at the first launch, so the record now
    // reads as sound.
    EXPECT_EQ(LogWatch::TakeWarnings("'Items0'"), 0);
    EXPECT_EQ(TheBag()->GetItem(0)->Level(), 5);
}

TEST_F(BagTest, DamagedRecordsAreSetAsideAndTheSoundOnesLeftAlone) {
    // Two item records and the shield slot cannot be read. Item 2 is sound but claims to be worn
    // although no slot names it, and the weapon slot is sound but names the unreadable item 0.
    const OrderedMap<std::string, std::string> stored = {
        {"NextItemId", "3"},
        {"Items0", "{oops"},
        {"Items1", R"({"id":1,"type":0,"age":99})"},
        {"Items2", R"({"id":2,"type":3,"isEquipped":true})"},
        {"ItemSlotsWeapon", R"({"type":0,"isUnlocked":true,"itemId":0})"},
        {"ItemSlotsShield", "[]"}};
    for (const auto& [key, text] : stored)
        Preferences::SetString(key, text);
    Relaunch();
    Step();

    EXPECT_THAT(Ids(), ElementsAre(2));
    EXPECT_THAT(TheBag()->GetAllEquippedItemsList(), testing::IsEmpty());
    for (const Ref<ItemSlot>& slot : TheBag()->GetAllItemSlots())
        EXPECT_FALSE(slot->EquippedItem());
    const std::set<std::string> damaged = {"Items0", "Items1", "ItemSlotsShield"};
    for (const auto& [key, text] : stored) {
        // A damaged text moves to a key with a suffix and its own key reads as empty. Sound
        // records keep their exact text, even where they refer to an item that could not be
        // loaded.
        EXPECT_EQ(Preferences::GetString(key), damaged.contains(key) ? "" : text) << key;
        if (damaged.contains(key))
            EXPECT_EQ(Preferences::GetString(key + ".damaged-1"), text) << key;
    }
}

} // namespace
