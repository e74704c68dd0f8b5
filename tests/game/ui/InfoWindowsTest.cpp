/*
 * Builds sample windows filled with fixed content and tests the texts and callbacks of the info,
 * chances and popup windows. The tests reach each window through its shared Instance(), either
 * filling it directly or tapping a button loaded from a small inline scene. They then read back
 * what is displayed, so a later fill has to replace whatever an earlier one left in the same
 * window.
 */
#include "engine/ui/Graphics.h"
#include "game/core/tools/Tools.h"
#include "game/hero/stats/HeroStats.h"
#include "game/types/StatModifier.h"
#include "game/ui/info/ChancesInfoWindow.h"
#include "game/ui/info/InfoWindow.h"
#include "game/ui/info/PopupWindow.h"
#include "support/GameTest.h"
#include "support/Interface.h"
#include "support/WindowSample.h"

namespace {

using testing::ElementsAre;
using testing::EndsWith;
using testing::HasSubstr;

ChanceList Chances(int count) {
    ChanceList rows;
    // Percentages fall by ten per row, so a count of 5 gives 40% down to 0%, and a sixth row would
    // be negative.
    for (int i = 0; i < count; ++i)
        rows.push_back({fmt::format("Tier {}", i + 1), fmt::format("{}%", 40 - 10 * i), Tools::TiersColor().at(i)});
    return rows;
}

WINDOW_SAMPLE(InfoWindow, Power) {
    window.SetData(infoTopic::Power);
}
WINDOW_SAMPLE(InfoWindow, Counter) {
    window.SetData(infoTopic::Cumsum);
}
WINDOW_SAMPLE(InfoWindow, Merge) {
    window.SetDataWithElement(infoTopic::NotUpgraded, ElementType::Fire);
}
WINDOW_SAMPLE(ChancesInfoWindow, TwoLists) {
    window.SetData("Tier", Chances(5), "Second tier", Chances(3));
}
WINDOW_SAMPLE(PopupWindow, Message) {
    window.Open("All done", "Your purchases have been restored.", "Great");
}

class InfoWindowsTest : public GameTest {
protected:
    static std::string Description() { return Get<Label>("InfoWindow/Description")->Text(); }
};

TEST_F(InfoWindowsTest, PowerGetsAnExampleOnceItMakesADifference) {
    LoadScene("- {name: Top, Canvas: {order: 50}, children: [{name: Why, prefab: windows/parts/InfoButton}]}");
    // Adding 100 percent doubles the coefficient, hence the 2 expected in the description.
    HeroStats::OnFoot()[StatType::BonusPowerCoef].AddModifier(
        std::make_shared<StatModifier>(StatType::BonusPowerCoef, ModifierType::PercentAdd, 100, "pet"));
    Tap("Why");
    EXPECT_TRUE(InfoWindow::Instance()->IsVisible());
    EXPECT_THAT(Description(), HasSubstr("multiplier of <color=#FFAA00>2<"));

    // At 1.01 the text stops before the worked example; at 2.5 it compares 25 (10 * 2.5) with the
    // plain 10.
    EXPECT_THAT(InfoWindow::PowerDescription(10, 1.01), EndsWith("> of your Elementies"));
    EXPECT_THAT(InfoWindow::PowerDescription(10, 2.5), testing::ContainsRegex("is <.*>25<.*>2.5<.*would be <.*>10<"));
}

TEST_F(InfoWindowsTest, AMergeRecipeNamesThePartnersOfBaseElementsOnly) {
    InfoWindow::Instance()->SetDataWithElement(infoTopic::NotUpgraded, ElementType::Fire);
    EXPECT_THAT(Description(), testing::ContainsRegex("with .*Water.*Wind.*Level 1.*Earth.*Lightning.*Level 2"));
    InfoWindow::Instance()->SetDataWithElement(infoTopic::NotUpgraded2, ElementType::Lava);
    EXPECT_THAT(Description(), EndsWith("you might create a new element"));
}

TEST_F(InfoWindowsTest, ShorterListsOfChancesHideTheSpareRows) {
    LoadScene("- {name: Top, Canvas: {order: 50}, children: [{name: Odds, prefab: windows/parts/ChancesButton}]}");
    // Filling both lists with more rows first leaves old rows, and a second list, that the
    // button's two rows must hide.
    ChancesInfoWindow::Instance()->SetData("Old", Chances(5), "Older", Chances(2));
    Get<ChancesInfoWidget>("Odds")->SetData("Tiers", Chances(2));
    Tap("Odds");
    Run(0.3);
    EXPECT_THAT(VisibleTexts("ChancesInfoWindow/Content"), ElementsAre("Tiers", "Tier 1", "40%", "Tier 2", "30%"));
}

TEST_F(InfoWindowsTest, APopupRunsItsOwnCallbackWhileItsOwnerLastsAndCloses) {
    LoadScene("- {name: Asker}");
    const Ref<SceneObject> asker = Object("Asker");
    int calls = 0;
    PopupWindow::Instance()->Open("A", "B", "Yes", {asker, [&] { ++calls; }});
    Tap("Yes");
    // Opened with no callback, so this tap would raise the count if the previous one were kept.
    PopupWindow::Instance()->Open("A", "B", "No");
    Tap("No");
    PopupWindow::Instance()->Open("A", "B", "Gone", {asker, [&] { ++calls; }});
    // The owner goes away while the popup is open: its callback must be skipped, yet the tap must
    // still close the window.
    asker->Destroy();
    Step();
    Tap("Gone");
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(PopupWindow::Instance()->IsVisible());
}

} // namespace
