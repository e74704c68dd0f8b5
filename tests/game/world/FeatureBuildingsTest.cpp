/*
 * Puts feature buildings up with ForceBuild and checks what the player then sees: decorations at
 * built spots, and windows that open from a pad. The first fixture starts the whole game itself
 * and compares objects before building, after it and after a restart. The second writes small
 * locations as text, where each spot names its building class and its window, then steers the hero
 * onto a pad and off it again. Building comes before steering, and a short run lies between them
 * so that the new state can settle.
 */
#include "engine/platform/Preferences.h"
#include "game/creatures/merging/ItemMerging.h"
#include "game/economy/coins/CoinsExchanger.h"
#include "game/economy/equipment/ItemSmallCard.h"
#include "game/economy/inventory/Inventory.h"
#include "game/economy/loot/DropManager.h"
#include "game/world/buildings/ABuilding.h"
#include "support/GameTest.h"
#include "support/HeroTest.h"
#include "support/Interface.h"

namespace {

class FeatureBuildingsTest : public GameTest {
protected:
    // Leaves out the base class's set-up, so a test of this fixture has to call Boot before it
    // looks up any object.
    void SetUp() override {}
    static bool IsShown(const std::string& path) { return Object(path)->IsActive(); }
};

TEST_F(FeatureBuildingsTest, TheSecondHomesteadsBuiltSpotsShowTheirCrystalsBottlesAndMark) {
    Boot();
    // Written between the two starts, so that the second one reads it as it loads.
    Preferences::SetInt("Prestige", 2);
    Relaunch();
    const std::vector<std::string> shown = {"Breeder/Building/FParent",       "Breeder/Building/MParent",
                                            "Breeder/Building/Child",         "Potions/Building/Bottles/Fire",
                                            "Potions/Building/Bottles/Water", "GoblinsMarket/Building/Exclamation"};
    for (const std::string& path : shown)
        EXPECT_FALSE(IsShown(path)) << path << " stands in a ruin";
    for (const char* spot : {"Breeder", "Potions", "GoblinsMarket"})
        Get<ABuilding>(spot)->ForceBuild();
    Run(1);
    for (const std::string& path : shown)
        EXPECT_TRUE(IsShown(path)) << path;
    // Nothing is built again after this start, so what still shows must come from the save.
    Relaunch();
    EXPECT_TRUE(IsShown("Breeder/Building/Child")) << "after a restart too";
}

class FeatureSpotsTest : public HeroTest {};

TEST_F(FeatureSpotsTest, TheItemsCombinerAndTheCoinExchangerOpenTheWindowsThatTheirFieldsName) {
    // The spots lie 6 units to either side of the origin, which leaves the origin clear of both
    // pads as a place to put the hero between visits.
    LoadLocation(
        "- {name: Combiner, prefab: prefabs/world/Spot, position: [0, 0, 6], with: {class: CombineItemsBuilding, "
        "price: 100}, CombineItemsBuilding: {itemsWindow: /CombineItemsWindow}}\n"
        "- {name: Exchanger, prefab: prefabs/world/Spot, position: [0, 0, -6], rotation: [0, 180, 0], with: "
        "{class: CoinsExchangerBuilding, price: 100}, CoinsExchangerBuilding: {coinsExchangerWindow: "
        "/CoinsExchangerWindow}}");
    for (const char* spot : {"Combiner", "Exchanger"})
        Get<ABuilding>(spot)->ForceBuild();
    Run(1);
    SteerTo(Object("Combiner/Pad"), 0.5f);
    EXPECT_TRUE(RunUntil([] { return CombineItemsWindow::Instance()->IsVisible(); }, 5));
    Hero().PlaceAt({0, 0, 0});
    Run(0.5);
    EXPECT_FALSE(CombineItemsWindow::Instance()->IsVisible()) << "closed as the hero stepped off its pad";
    SteerTo(Object("Exchanger/Pad"), 0.5f);
    EXPECT_TRUE(RunUntil([] { return CoinsExchangerWindow::Instance()->IsVisible(); }, 5));
}

// Each bench shows the items of its own type only; the ring bench opens the ring drop as it is built, and the glove
// bench leaves every drop as it was.
TEST_F(FeatureSpotsTest, TheGloveAndRingBenchesListTheirOwnTypeAndOnlyTheRingOneOpensItsDrop) {
    LoadLocation(
        "- {name: GloveBench, prefab: prefabs/world/Spot, position: [0, 0, 6], with: {class: MergeItemsBuilding, "
        "price: 100}, MergeItemsBuilding: {itemsWindow: /MergeItemsWindow, mergingType: Glove}}\n"
        "- {name: RingBench, prefab: prefabs/world/Spot, position: [0, 0, -6], rotation: [0, 180, 0], with: "
        "{class: MergeItemsBuilding, price: 100}, MergeItemsBuilding: {itemsWindow: /MergeItemsWindow, "
        "mergingType: Ring}}");
    Inventory& wallet = *Inventory::Instance();
    // Two gloves against one ring give the benches lists that differ in length as well as in type.
    for (int i = 0; i < 2; ++i)
        wallet.CreateItem(KorvathItemType::Glove, ElementType::Fire, ItemRarity::Rare, 1);
    wallet.CreateItem(KorvathItemType::Ring, ElementType::Fire, ItemRarity::Rare, 1);
    DropManager& drops = *DropManager::Instance();
    // The glove drop's state is remembered, not assumed, since the test needs it unchanged
    // whichever it is. The ring drop must start shut, or its opening later would prove nothing.
    const bool gloveDrop = drops.IsGlovesDropOpen();
    ASSERT_FALSE(drops.IsRingDropOpen());

    Get<ABuilding>("GloveBench")->ForceBuild();
    EXPECT_FALSE(drops.IsRingDropOpen());
    EXPECT_EQ(drops.IsGlovesDropOpen(), gloveDrop);
    Get<ABuilding>("RingBench")->ForceBuild();
    EXPECT_TRUE(drops.IsRingDropOpen());
    Run(1);

    // Reads the types off the cards on show, passing over inactive cards and those without an
    // item. A multiset keeps duplicates, so two gloves count as two.
    const auto listed = [] {
        std::multiset<KorvathItemType> types;
        for (const Ref<ItemSmallCard>& card : Object("MergeItemsWindow")->GetAllInChildren<ItemSmallCard>())
            if (card->Object().IsActive() && card->Item())
                types.insert(card->Item()->korvathItemType);
        return types;
    };
    const Ref<AWindow> window = Get<AWindow>("MergeItemsWindow");
    SteerTo(Object("GloveBench/Pad"), 0.5f);
    ASSERT_TRUE(RunUntil([&] { return window->IsVisible(); }, 5));
    EXPECT_EQ(listed(), (std::multiset{KorvathItemType::Glove, KorvathItemType::Glove}));
    // Both benches share one window, so it has to close here before its next opening can be put
    // down to the ring bench.
    Hero().PlaceAt({0, 0, 0});
    Run(0.5);
    EXPECT_FALSE(window->IsVisible()) << "closed as the hero stepped off its pad";
    SteerTo(Object("RingBench/Pad"), 0.5f);
    ASSERT_TRUE(RunUntil([&] { return window->IsVisible(); }, 5));
    EXPECT_EQ(listed(), std::multiset{KorvathItemType::Ring});
}

} // namespace
