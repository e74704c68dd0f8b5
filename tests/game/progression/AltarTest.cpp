/*
 * Drives the altar building and its window through a real location. LoadAltar places a Fire emblem
 * chain and an altar spot, then each test either walks the hero onto the pad or opens the window
 * directly with OpenAltar. The window is a single shared instance, so its generation and page
 * carry over from one opening to the next within a test. Emblem progress and the coin variant come
 * from Preferences, which are written before the location loads.
 */
#include "engine/platform/Preferences.h"
#include "game/economy/inventory/Inventory.h"
#include "game/hero/camera/CameraStateController.h"
#include "game/progression/elemental/AltarWindow.h"
#include "game/progression/elemental/ElementalUpgrade.h"
#include "game/ui/widgets/TabsWidget.h"
#include "support/HeroTest.h"
#include "support/Interface.h"

namespace {

using testing::Contains;

class AltarTest : public HeroTest {
protected:
    /// An altar of that generation, and the fire emblem chain with so many of its bosses down.
    void LoadAltar(std::string_view generation, int firesDown = 0) {
        // The key carries the chain's position, so it must match the [0, 0, 14] in the location
        // below. A chain moved without its key would start with no bosses counted as down.
        Preferences::SetInt("emblembossesindex_(0.00, 0.00, 14.00)", firesDown);
        LoadLocation(
            fmt::format("- {{name: Chain, prefab: prefabs/bosses/EmblemChain, position: [0, 0, 14]}}\n"
                        "- {{name: Altar, prefab: prefabs/world/Spot, position: [0, 0, 6], with: {{class: "
                        "AltarBuilding, price: 100}}, AltarBuilding: {{window: /AltarWindow, generation: {}}}}}",
                        generation));
        Run(0.3);
    }
    static AltarWindow& Altar() { return *AltarWindow::Instance(); }
    void OpenAltar() {
        // Skips the pad and the building, so the generation has to be set by hand here; it
        // overrides whatever LoadAltar gave the building.
        Altar().SetGeneration(ElementGeneration::First);
        Altar().Open();
        Run(0.5);
    }
    void CloseAltar() {
        Altar().Close();
        Run(0.5);
    }
};

TEST_F(AltarTest, ABuiltAltarOpensOnItsPadWithAPageForEachElementOfItsGeneration) {
    LoadAltar("Second");
    // 500 gold covers the spot's price of 100, so standing on the pad is enough to build the
    // altar.
    Inventory::Instance()->SetCurrency(KorvCurrencies::Gold, 500);
    SteerTo(Object("Altar/Pad"), 0.5f);
    ASSERT_TRUE(RunUntil([] { return Altar().IsVisible(); }, 5));
    Run(0.5);
    EXPECT_EQ(Altar().Generation(), ElementGeneration::Second);
    const TabsWidget& tabs = *Get<TabsWidget>("AltarWindow/Tabs");
    std::vector<std::string> names;
    for (int i = 0; i < 5; ++i)
        names.push_back(tabs.GetTabName(i));
    EXPECT_THAT(names, testing::ElementsAre(R"(<sprite="WoodButton" index=0>)", R"(<sprite="BoilButton" index=0>)",
                                            R"(<sprite="ScorchButton" index=0>)", R"(<sprite="MagnetButton" index=0>)",
                                            R"(<sprite="ExplosionButton" index=0>)"));
    // No Wood chain stands here, so none of the three that the page needs is down.
    EXPECT_TRUE(IsVisible("AltarWindow/Page/Veil"));
    EXPECT_THAT(VisibleTexts("AltarWindow/Page/Veil"), Contains("[WoodEmblem] 0/3"));
    EXPECT_FALSE(IsVisible("AltarWindow/Page/Veil/Column/Show"));
    // Leaving the pad closes the window without a call to Close().
    Hero().PlaceAt({0, 0, -5});
    Run(0.5);
    EXPECT_FALSE(Altar().IsVisible());
}

TEST_F(AltarTest, APageOpensWithItsEmblemBossSellsItsUpgradesAndIsTheNextOpeningsPage) {
    LoadAltar("First", 3);
    Inventory::Instance()->SetCurrency(KorvCurrencies::FireCoin, 25);
    OpenAltar();
    EXPECT_FALSE(IsVisible("AltarWindow/Page/Veil"));
    Tap("AltarWindow/Page/Cards/Items/fire_attack_flat_boostCard/Upgrade");
    EXPECT_EQ(ElementalUpgrades::Instance()->Find("fire_attack_flat_boost")->Level(), 1);
    // The first level costs 20, so 25 - 20 leaves 5.
    EXPECT_EQ(Inventory::Instance()->GetCurrency(KorvCurrencies::FireCoin), 5);

    Tap("AltarWindow/Tabs/Tab2");
    EXPECT_THAT(VisibleTexts("AltarWindow/Page/Veil"), Contains("[WindEmblem] 0/4"));
    CloseAltar();
    OpenAltar();
    // Tab2 is index 1, since the tab names count from 1. OpenAltar sets the generation again
    // before opening, and that must not throw the page back to index 0.
    EXPECT_EQ(Altar().CurrentIndex(), 1);
    EXPECT_THAT(VisibleTexts("AltarWindow/Page/Veil"), Contains("[WindEmblem] 0/4"));
}

TEST_F(AltarTest, TheVeilsButtonShowsTheNextBossOfThePagesChainAndClosesTheAltar) {
    LoadAltar("First", 2);
    OpenAltar();
    EXPECT_THAT(VisibleTexts("AltarWindow/Page/Veil"), Contains("[FireEmblem] 2/3"));
    Tap("AltarWindow/Page/Veil/Column/Show");
    Run(0.5);
    EXPECT_FALSE(Altar().IsVisible());
    // The button hands the view over to the camera, so the altar has to be out of the way by then.
    EXPECT_TRUE(CameraStateController::Instance()->IsFocused());
}

TEST_F(AltarTest, UnderTheTestOfOneUniversalCoinAPageShowsOnlyThatCoin) {
    Preferences::SetString("abtest_ElementalCoins_variant", "B");
    LoadAltar("First", 3);
    OpenAltar();
    EXPECT_FALSE(IsVisible("AltarWindow/Page/Coins/Main"));
    EXPECT_TRUE(IsVisible("AltarWindow/Page/Coins/Universal"));
}

} // namespace
