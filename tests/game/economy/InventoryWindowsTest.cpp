/*
 * Plays the inventory window and the windows for an item's details, merging and refund, from a bag
 * that the helpers fill. Samples put single windows into a given state, while the tests walk the
 * path of a player: open the list, open an item, then equip, upgrade, merge or refund it. After
 * each step the shown text is compared with the bag and the hero's stats, so the two sides have to
 * agree. Levels count from 0 in the code and from 1 on the screen, which matters to nearly all the
 * numbers expected here.
 */
#include "engine/data/Codec.h"
#include "engine/ui/Graphics.h"
#include "engine/ui/controls/Button.h"
#include "game/core/DataManager.h"
#include "game/core/tools/Formatting.h"
#include "game/economy/bag/Bag.h"
#include "game/economy/bag/InventoryItemView.h"
#include "game/economy/bag/windows/InventoryWindow.h"
#include "game/economy/bag/windows/ItemTexts.h"
#include "game/economy/bag/windows/ItemWindows.h"
#include "game/hero/skins/Equipment.h"
#include "game/types/StatModifier.h"
#include "game/ui/widgets/NotificationTag.h"
#include "support/HeroTest.h"
#include "support/Interface.h"
#include "support/WindowSample.h"

namespace {

using enum ItemType;
using enum Age;
using testing::ElementsAre;

std::shared_ptr<Item> Give(ItemType type, Age age, int level = 0, int merged = 0) {
    return Bag::Instance()->CreateItem(type, age, ItemSetTag::Battle, level, merged);
}

// The copies are made at level 0 and unmerged, whatever the main item has, and come on top of it:
// ten copies put eleven items in the bag. The main item is returned, and the copies are what it
// can be merged with.
std::shared_ptr<Item> GiveWithCopies(ItemType type, Age age, int copies, int level = 0, int merged = 0) {
    const auto item = Give(type, age, level, merged);
    while (copies-- > 0)
        Give(type, age);
    return item;
}

WINDOW_SAMPLE(InventoryWindow, Empty) {}

WINDOW_SAMPLE(InventoryWindow, Full) {
    Bag::Instance()->AddItems();
    Bag::Instance()->GetItemSlot(Weapon)->SetEquippedItem(GiveWithCopies(Weapon, IronAge, 3, 4));
    Bag::Instance()->GetItemSlot(Armor)->SetEquippedItem(Give(Armor, MedievalAge, 12));
}

WINDOW_SAMPLE(ItemInfoWindow, TwoStats) {
    const auto item = GiveWithCopies(Weapon, StoneAge, 3, 4);
    // The bag gets exactly the upgrade's price, so the sample shows the upgrade as one that can be
    // paid.
    Bag::Instance()->RewardPrice(item->UpgradePrice());
    window.Open(item);
}

WINDOW_SAMPLE(ItemInfoWindow, NoStats) {
    window.Open(Give(Armor, EarlyMedievalAge));
}

WINDOW_SAMPLE(MergeItemWindow, Shoes) {
    window.Open(GiveWithCopies(Shoes, BronzeAge, 4));
}

WINDOW_SAMPLE(RefundItemWindow, Merged) {
    window.Open(Bag::Instance()->CreateItem(Weapon, IceAge, ItemSetTag::Economical, 6, 2));
}

class InventoryWindowsTest : public HeroTest {
protected:
    // The tests need the hero and the display's buttons, which come with the location.
    void SetUp() override { LoadLocation(); }

    bool HasBadge(const std::string& owner) {
        return Object(owner + "/Badge")->Require<NotificationTag>()->State() == NotificationTag::TagState::Main;
    }
    bool CanPress(const std::string& path) { return Object(path)->Require<Button>()->IsInteractable(); }
    std::string TextOf(const std::string& path) { return Object(path)->Require<Label>()->Text(); }
    static double Attack() { return HeroStats::OnFoot()[StatType::Attack].GetValueByCurrentLevel(); }
    static std::size_t ItemCount() { return Bag::Instance()->GetAllItems().size(); }

    // The items are read from the views in the order in which the list holds them, so comparing
    // the result also checks the sorting.
    Bag::Items Listed() {
        Bag::Items items;
        for (const auto& view : Object("InventoryWindow/List")->GetAllInChildren<InventoryItemView>())
            items.push_back(view->Item());
        return items;
    }
    static void OpenFirstItem() {
        Tap("InventoryButton");
        Tap("InventoryWindow/List/ItemCell#1");
    }
};

TEST_F(InventoryWindowsTest, AWeaponIsEquippedLevelledAndTakenOff) {
    const double bareAttack = Attack();
    // Counted on the hero before and after, because the bare hero may already hold pieces of
    // equipment.
    const auto piecesHeld = [] { return Hero().Object().GetAllInChildren<EquipmentObject>().size(); };
    const std::size_t barePieces = piecesHeld();
    EXPECT_FALSE(HasBadge("InventoryButton"));
    const auto spear = Give(Weapon, StoneAge);
    EXPECT_TRUE(HasBadge("InventoryButton"));

    OpenFirstItem();
    // What cannot be tapped yet looks grey, as a price that cannot be paid does.
    for (const char* button : {"ItemInfoWindow/Merge", "ItemInfoWindow/Refund"}) {
        EXPECT_FALSE(CanPress(button)) << button;
        EXPECT_EQ(Get<Panel>(button)->GetColor(), Palette::Get("grey")) << button;
    }
    // The value shown before equipping is kept, to check that putting the spear on does not change
    // what was promised.
    const std::string promised = TextOf("FirstStat/Value");
    Tap("ItemInfoWindow/Actions/Equip");
    EXPECT_EQ(TextOf("ItemInfoWindow/Equip/Text"), "Unequip");
    EXPECT_EQ(TextOf("FirstStat/Value"), promised);
    EXPECT_GT(Attack(), bareAttack);
    EXPECT_EQ(piecesHeld(), barePieces + 1);
    EXPECT_FALSE(HasBadge("InventoryButton"));
    // An item that is worn leaves the list and shows in its slot instead.
    EXPECT_TRUE(Listed().empty());

    const double wornAttack = Attack();
    DataManager::Instance()->GetResIncomeBy1Min(Currency::Food, 10);
    // The price is not covered yet, so the tap brings up the window for what is missing, and the
    // level stays 0.
    Tap("Upgrading/Upgrade");
    Tap("ShopNotEnoughWindow/Close");
    EXPECT_EQ(spear->Level(), 0);

    // With exactly the price in the bag, the upgrade becomes worth a badge on both the button and
    // the slot, and paying it brings Stone back to 0.
    Bag::Instance()->RewardPrice(spear->UpgradePrice());
    EXPECT_TRUE(HasBadge("InventoryButton") && HasBadge("WeaponSlot/Worn"));
    // The display's counters are hidden behind the window, which shows the balances that the upgrade asks for.
    for (const auto& [currency, amount] : spear->UpgradePrice())
        EXPECT_THAT(VisibleTexts("ItemInfoWindow/Wallet"),
                    testing::Contains(Tools::FormatNumber(Bag::Instance()->GetCurrency(currency))))
            << EnumName(currency);
    Tap("Upgrading/Upgrade");
    // After one upgrade Level() is 1, which is shown as Level 2.
    EXPECT_EQ(TextOf("ItemInfoWindow/Progress"), "Level 2 of 6");
    EXPECT_GT(Attack(), wornAttack);
    EXPECT_EQ(Bag::Instance()->GetCurrency(Currency::Stone), 0);

    Tap("ItemInfoWindow/Close");
    Tap("WeaponSlot/Worn");
    Tap("ItemInfoWindow/Unequip");
    Step();
    EXPECT_EQ(piecesHeld(), barePieces);
    // With the spear off, the total is back at the bare hero's attack.
    EXPECT_EQ(TextOf("InventoryWindow/Totals/Attack/Value"), "10");
    EXPECT_THAT(Listed(), ElementsAre(spear));
}

TEST_F(InventoryWindowsTest, MergesAndLevelsAreRefunded) {
    const auto bow = GiveWithCopies(Weapon, IronAge, 10, 2);
    OpenFirstItem();
    EXPECT_EQ(Get<Panel>("ItemInfoWindow/Merge")->GetColor(), Palette::Get("blue"));
    // The shown limit is one above MaxLevel(): 11 now and 13 after a merge, which is the 12
    // checked below.
    EXPECT_EQ(TextOf("ItemInfoWindow/NextMaxLevel/Change"), "11<color=#FFA500>>13</color>");
    EXPECT_FALSE(Object("SecondStat")->IsActiveSelf()) << "its second modifier is its reach";

    Tap("ItemInfoWindow/Merging/Merge");
    Tap("MergeItemWindow/Once/Merge");
    EXPECT_EQ(bow->MaxLevel(), 12);
    // A merge uses up three copies, so eleven items become eight.
    EXPECT_EQ(ItemCount(), 8);
    Tap("ItemInfoWindow/Merging/Merge");
    Tap("MergeItemWindow/MergeAll");
    // Two more merges take six of the seven copies left and raise the shown limit from 13 to 17.
    // The one copy that remains is too few for another merge, so the button is disabled.
    EXPECT_EQ(TextOf("ItemInfoWindow/Progress"), "Level 3 of 17");
    EXPECT_EQ(ItemCount(), 2);
    EXPECT_FALSE(CanPress("ItemInfoWindow/Merge"));

    // Read before the refund, since the refund resets the level that this price is worked out
    // from.
    const double iron = bow->RefundedPrice()[Currency::Iron];
    Tap("ItemInfoWindow/Actions/Refund");
    // Three merges of three copies each make the 9 that are to be returned.
    Play("wait 0.5\nexpect-text 9 Return3");
    EXPECT_FALSE(IsVisible("Return4"));
    Tap("RefundItemWindow/Actions/Refund");
    EXPECT_EQ(Bag::Instance()->GetCurrency(Currency::Iron), iron);
    // The plain refund gives back the levels and keeps the merges, so the limit is still 17.
    EXPECT_EQ(TextOf("ItemInfoWindow/Progress"), "Level 1 of 17");

    Tap("ItemInfoWindow/Actions/Refund");
    // At the first level there is nothing left for the plain refund to return. The full refund
    // still has the merges to undo.
    EXPECT_FALSE(CanPress("RefundItemWindow/Refund"));
    EXPECT_EQ(Get<Panel>("RefundItemWindow/Refund")->GetColor(), Palette::Get("grey"));
    Tap("RefundItemWindow/FullRefund");
    // The bow, its one spare copy and the nine returned ones make eleven. The iron stays the same
    // because the levels were paid back before.
    EXPECT_EQ(Listed().size(), 11);
    EXPECT_EQ(Bag::Instance()->GetCurrency(Currency::Iron), iron);
}

TEST_F(InventoryWindowsTest, TheListSortsByAgeOrByLevelAndKeepsTiesInOrder) {
    const auto old = Give(Weapon, StoneAge, 4), twin = Give(Weapon, StoneAge, 4), shoes = Give(Shoes, StoneAge);
    const auto modern = Give(Weapon, WW2Age, 2);
    Tap("InventoryButton");
    // The list starts sorted by age, newest first. Within the Stone Age the shoes come before the
    // weapons although they were given later, and the two equal weapons keep the order in which
    // they were given.
    EXPECT_THAT(Listed(), ElementsAre(modern, shoes, old, twin));
    // The button names the order in use, and a tap changes to the other one. Tapping By age
    // therefore sorts by level, as 4, 4, 2 and 0, and tapping By level goes back to age.
    Tap("InventoryWindow/By age");
    EXPECT_THAT(Listed(), ElementsAre(old, twin, modern, shoes));
    Tap("InventoryWindow/By level");
    EXPECT_THAT(Listed(), ElementsAre(modern, shoes, old, twin));

    Tap("MoreStats");
    Play("wait-visible StatsWindow 1");
}

/// A thin bar shows at the list's edge once the items fill more rows than are in view, so that the row cut by the edge
/// is seen to scroll.
TEST_F(InventoryWindowsTest, TheListShowsAScrollBarWhileItemsAreOutOfView) {
    const std::string bar = "InventoryWindow/List/Bar/Handle";
    for (int item = 0; item < 4; ++item)
        Give(Weapon, StoneAge);
    Tap("InventoryButton");
    Run(0.5);
    EXPECT_FALSE(IsVisible(bar)) << "one row, all in view";
    Tap("InventoryWindow/Close");
    // Together with the first four these are sixteen items, at four to a row. The window is closed
    // and opened again around the change.
    for (int item = 0; item < 12; ++item)
        Give(Shoes, BronzeAge);
    Tap("InventoryButton");
    Run(0.5);
    EXPECT_TRUE(IsVisible(bar)) << "four rows, the last cut by the list's edge";
    EXPECT_THAT(AuditInterface(), testing::IsEmpty());
}

TEST_F(InventoryWindowsTest, AnItemWithoutModifiersShowsNoStatRow) {
    // The test rests on this kind of item having no modifiers, so it stops here if that changes.
    ASSERT_TRUE(Give(Armor, EarlyMedievalAge)->StatModifiers().empty());
    OpenFirstItem();
    Run(0.5);
    // Shows that the window is up; otherwise the missing stat row would prove nothing.
    EXPECT_TRUE(IsVisible("ItemInfoWindow/Upgrading"));
    EXPECT_FALSE(IsVisible("ItemInfoWindow/FirstStat"));
}

TEST_F(InventoryWindowsTest, TheSecondLineOfAStatIsTheHerosTotal) {
    using enum ModifierType;
    // An empty total means that the stat gets no second line.
    const struct {
        StatType stat;
        ModifierType kind;
        const char* postfix;
        const char* total;
    } cases[] = {
        {StatType::Health, FlatAddBefore, "", "(120 <color=#35FB2B>> 130</color>)"},
        {StatType::Health, PercentAdd, "%", "(120 <color=#35FB2B>> 130</color>)"},
        {StatType::FoodIncome, PercentAdd, "%", "(120% <color=#35FB2B>> 130%</color>)"},
        {StatType::Defence, FlatAddBefore, "", ""},
        {StatType::MoveSpeed, PercentAdd, "%", ""},
    };
    for (const auto& [stat, kind, postfix, total] : cases) {
        // The modifier is worth 20 at level 0 and 30 at level 1. On a base of 100 health, 20 flat
        // and 20 percent both give 120, which is why the first two cases expect the same text.
        const StatModifier modifier(
            stat, kind, 20, [](double value, int level) { return value + 10 * level; }, postfix, "+", "item");
        const std::string lines = ItemTexts::StatLines(modifier, false);
        const std::size_t lineBreak = lines.find('\n');
        // Without a line break there is no second line, and that counts as an empty total.
        EXPECT_EQ(lineBreak == lines.npos ? "" : lines.substr(lineBreak + 1), total) << EnumName(stat);
    }
}

} // namespace
