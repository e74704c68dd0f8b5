/*
 * Opens the combining window on a wallet of crafted gloves and rings and reads back which cards it
 * shows, in what order, then runs the two prototype components from a small scene. The list half
 * goes from wallet to window to card objects, and each check compares the visible siblings as
 * text. The prototype half skips windows: the merge acts on the wallet directly, and the rules are
 * asked for the outcome of element pairs.
 */
#include "game/balance/hero/EquipmentBalance.h"
#include "game/devtools/MergePrototypes.h"
#include "game/economy/equipment/ItemsListUI.h"
#include "game/economy/inventory/Inventory.h"
#include "game/ui/windows/AWindow.h"
#include "support/GameTest.h"
#include "support/Interface.h"

namespace {

using enum ElementType;
using enum ItemRarity;
using testing::ElementsAre;
using testing::Optional;

class ItemsListTest : public GameTest {
protected:
    static Inventory& Wallet() { return *Inventory::Instance(); }
    static std::shared_ptr<AEquipmentItem> Glove(ElementType element, ItemRarity rarity, int level = 1) {
        return Wallet().CreateItem(KorvathItemType::Glove, element, rarity, level);
    }
    /// The combining window lists every glove and ring.
    static ItemsListUI& List() {
        // Opening comes first because the list is filled from the wallet then; items created later
        // need the window closed and opened again, as the sorting test does.
        Get<AWindow>("CombineItemsWindow")->Open();
        return *Object("CombineItemsWindow")->GetInChildren<ItemsListUI>();
    }
    // Reads the order from the scene, not from Cards(): the first card only leads to the shared
    // parent, whose children stand in display order. Hidden cards are skipped, so leftovers of an
    // earlier filling do not count. The list must hold at least one card, or front() has nothing
    // to return.
    static std::vector<std::string> Order(const ItemsListUI& list) {
        std::vector<std::string> shown;
        for (const Ref<SceneObject>& card : list.Cards().front()->Object().Parent()->Children())
            if (card->IsActive())
                if (const auto item = card->Require<ItemSmallCard>()->Item())
                    shown.push_back(fmt::format("{} {} {}", EnumName(item->rarity), EnumName(item->elementType),
                                                EnumName(item->korvathItemType)));
        return shown;
    }
};

TEST_F(ItemsListTest, SortsByStateThenTypeThenTheChosenKeys) {
    Glove(Water, Epic);
    Glove(Fire, Epic);
    Glove(Wind, Legendary);
    ItemsListUI& list = List();
    EXPECT_THAT(Order(list), ElementsAre("Legendary Wind Glove", "Epic Water Glove", "Epic Fire Glove"));
    // One call switches the leading key from rarity to element: the Legendary moves from first
    // place to between Water and Fire. The choice outlives closing the window, since the later
    // check still finds Water, Wind, Fire.
    list.Sort();
    EXPECT_THAT(Order(list), ElementsAre("Epic Water Glove", "Legendary Wind Glove", "Epic Fire Glove"));

    // A combined element is locked for combining, and goes after a ring that is not.
    Glove(Lava, Max);
    Wallet().CreateItem(KorvathItemType::Ring, Fire, Common, 1);
    Get<AWindow>("CombineItemsWindow")->Close();
    Run(0.5);
    EXPECT_THAT(Order(List()), ElementsAre("Epic Water Glove", "Legendary Wind Glove", "Epic Fire Glove",
                                           "Common Fire Ring", "Max Lava Glove"));
    // After a refill with fewer items, only theirs are shown.
    List().RemoveAllCards();
    List().CreateCards({Wallet().EquipmentItemList().begin()->second});
    EXPECT_EQ(Order(List()).size(), 1u);
    // The five card objects of the earlier filling stay in the list for reuse, so Cards().size()
    // is no measure of what is shown.
    EXPECT_EQ(List().Cards().size(), 5u);
}

TEST_F(ItemsListTest, ThePrototypesMergeTheLowestGlovesAndDrawFromTheirTable) {
    // The level 5 glove comes first in the wallet, so taking the first three instead of the lowest
    // three would fail the check below.
    const auto kept = Glove(Fire, Rare, 5);
    Glove(Fire, Rare, 1);
    Glove(Fire, Rare, 3);
    Glove(Fire, Rare, 2);
    const Ref<SceneObject> tools =
        LoadScene("- {name: Tools, GlovesMerge: {}, ElementsCombineRules: {}}")->Root().Find("Tools");
    tools->Require<GlovesMerge>()->TryMergeGloves(Rare, Fire);
    std::vector<std::string> left;
    for (const auto& [id, item] : Wallet().EquipmentItemList())
        left.push_back(fmt::format("{} {}", EnumName(item->rarity), item->Level()));
    EXPECT_THAT(left, ElementsAre("Rare 5", "Epic 1"));
    const auto cost = [](int level) {
        return KorvathBalance::GetEquipmentItemCost(KorvathItemType::Glove, Rare, level, Fire);
    };
    // Each consumed glove pays back the levels bought above 1: nothing for level 1, cost(2) for
    // level 2, cost(2) + cost(3) for level 3.
    EXPECT_DOUBLE_EQ(Wallet().GetCurrency(kept->GetPriceCurrency()), 2 * cost(2) + cost(3));

    ElementsCombineRules& rules = *tools->Require<ElementsCombineRules>();
    const auto same = rules.GetOffspringVariantsShare(Fire, Fire);
    ASSERT_TRUE(same);
    EXPECT_EQ(rules.GetRandomChild(*same), Fire);
    const auto windFire = rules.GetOffspringVariantsShare(Wind, Fire);
    ASSERT_TRUE(windFire);
    // A draw could give another child of this pair, so the table's last entry is compared instead.
    // For Fire with Fire the draw itself can be checked, as its result is fixed.
    EXPECT_EQ(windFire->back().element, Scorch);
    EXPECT_FALSE(rules.GetOffspringVariantsShare(Scorch, Fire));
}

} // namespace
