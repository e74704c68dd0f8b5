#include "engine/platform/Preferences.h"
#include "game/world/buildings/ABuilding.h"
#include "support/GameTest.h"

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

} // namespace
