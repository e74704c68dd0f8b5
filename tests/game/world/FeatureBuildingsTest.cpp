#include "engine/platform/Preferences.h"
#include "game/creatures/merging/ItemMerging.h"
#include "game/economy/coins/CoinsExchanger.h"
#include "game/world/buildings/ABuilding.h"
#include "support/GameTest.h"
#include "support/HeroTest.h"
#include "support/Interface.h"

namespace {

class FeatureBuildingsTest : public GameTest {
protected:
    void SetUp() override {}
    static bool IsShown(const std::string& path) { return Object(path)->IsActive(); }
};

TEST_F(FeatureBuildingsTest, TheSecondHomesteadsBuiltSpotsShowTheirCrystalsBottlesAndMark) {
    Boot();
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
    Relaunch();
    EXPECT_TRUE(IsShown("Breeder/Building/Child")) << "after a restart too";
}

class FeatureSpotsTest : public HeroTest {};

TEST_F(FeatureSpotsTest, TheItemsCombinerAndTheCoinExchangerOpenTheWindowsThatTheirFieldsName) {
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

} // namespace
