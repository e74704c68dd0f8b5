/*
 * Plays the roadmap window through the interface and through its button's own calls, with the
 * inventory and the saved marks as witnesses. The fixture opens the window and counts Eternal
 * elementies; its restart puts the data folder back to a copy taken before the quit. The cases
 * follow one reward from the tap on Collect through the confirmation to the saved mark, then turn
 * to the map's panning, zooming and settling. The task cases raise the game's static events
 * themselves and check which objectives count them.
 */
#include "engine/platform/Input.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Rect.h"
#include "engine/ui/controls/Button.h"
#include "game/economy/inventory/Inventory.h"
#include "game/progression/elemental/ElementalUpgradeWindows.h"
#include "game/progression/roadmap/RoadmapWindow.h"
#include "support/GameTest.h"
#include "support/Interface.h"
#include "support/TaskTest.h"
#include "support/TemporaryFolder.h"

#include <filesystem>

namespace {

using enum ElementType;
using testing::Contains;

class RoadmapTest : public GameTest {
protected:
    static Inventory& Wallet() { return *Inventory::Instance(); }
    void OpenRoadmap() {
        Get<AWindow>("RoadmapWindow")->Open();
        Run(0.5);
    }
    // Goes through Wallet() at each call, so after a relaunch it counts what the new run has
    // loaded and not what the old one held.
    static std::size_t EternalElementies(ElementType element) {
        return std::ranges::count_if(Wallet().ElementieItemList(), [&](const auto& entry) {
            return entry.second->elementType == element && entry.second->gender == Gender::Eternal;
        });
    }
    /// Comes back with only what had reached the disk, as after a kill.
    void CrashAndRestart() {
        namespace fs = std::filesystem;
        // Nothing here flushes the preferences: what the game has not saved by itself in these
        // frames is meant to be lost.
        Run(0.6);
        // The commit runs beside the frames, and a kill may lose the one on its way.
        Preferences::AwaitCommit();
        // The copy has to be taken before Quit, so that whatever quitting still writes is missing
        // from it, as after a kill.
        const TemporaryFolder disk;
        fs::copy(dataFolder.Path(), disk.Path(), fs::copy_options::recursive);
        Quit();
        // Emptied first, since a copy over the old folder would leave behind any file that
        // quitting had added.
        fs::remove_all(dataFolder.Path());
        fs::copy(disk.Path(), dataFolder.Path(), fs::copy_options::recursive);
        Launch();
        Boot();
    }
};

TEST_F(RoadmapTest, AKnownElementGivesOneEternalElementieOnceAndTheEventWaitsForTheConfirmation) {
    // One Fire elementie makes the element known. Wind has none, so its Collect button must refuse
    // below.
    Wallet().CreateElementy(Fire, PolyhedronTier::A, Gender::Male);
    int gathered = 0;
    ElementRoadmapButton::RewardGathered->Subscribe(&*Object("RoadmapWindow"), [&](ElementType) { ++gathered; });
    OpenRoadmap();
    Tap("RoadmapWindow/Map/Content/Wind");
    EXPECT_FALSE(Get<Button>("RoadmapWindow/Info/Actions/Collect")->IsInteractable());
    Tap("RoadmapWindow/Map/Content/Fire");
    Tap("RoadmapWindow/Info/Actions/Collect");
    Run(0.5);
    // The elementie is in the inventory at the tap on Collect, while the event is held back until
    // the reward window is confirmed: one owned, none announced.
    EXPECT_EQ(EternalElementies(Fire), 1U);
    EXPECT_EQ(gathered, 0);
    Tap("RewardWindow/Collect");
    Run(0.5);
    EXPECT_EQ(gathered, 1);
    EXPECT_TRUE(IsVisible("RoadmapWindow/Info/Actions/Collected"));
    EXPECT_FALSE(IsVisible("RoadmapWindow/Info/Actions/Collect"));

    Get<AWindow>("RoadmapWindow")->Close();
    Run(0.5);
    OpenRoadmap();
    EXPECT_THAT(VisibleTexts("RoadmapWindow"), Contains("Collected 1/15"));
    // The window hides Collect by now, so Gather is called directly: the reward itself has to
    // refuse the second time, not just its button.
    Get<ElementRoadmapButton>("RoadmapWindow/Map/Content/Fire")->Gather();
    EXPECT_EQ(EternalElementies(Fire), 1U);
}

TEST_F(RoadmapTest, AKillBeforeTheConfirmationKeepsTheRewardAndGivesItNoSecondTime) {
    Wallet().CreateElementy(Water, PolyhedronTier::A, Gender::Male);
    OpenRoadmap();
    Tap("RoadmapWindow/Map/Content/Water");
    Tap("RoadmapWindow/Info/Actions/Collect");
    // The kill falls between Collect and the confirmation, with the reward window not yet tapped.
    CrashAndRestart();
    EXPECT_EQ(EternalElementies(Water), 1U);
    EXPECT_TRUE(ElementRoadmapButton::IsGathered(Water));
    // The mark and the elementie were both saved; had the elementie alone survived, this call
    // would make it two.
    Get<ElementRoadmapButton>("RoadmapWindow/Map/Content/Water")->Gather();
    EXPECT_EQ(EternalElementies(Water), 1U);
}

TEST_F(RoadmapTest, AGatheredMarkThatIsNoFlagIsDamageAndGathersNothing) {
    const std::string key = std::string(ElementRoadmapButton::AwardedSaveKey) + "Fire";
    Preferences::SetString(key, "garbage");
    // A mark that cannot be read counts as not gathered, and its one warning names the key in
    // quotes. Taking the warning also asserts that it was logged exactly once.
    EXPECT_FALSE(ElementRoadmapButton::IsGathered(Fire));
    EXPECT_EQ(LogWatch::TakeWarnings("'" + key + "'"), 1);
}

TEST_F(RoadmapTest, TheMapPansWithinItsZoomAndTheWheelZoomsIt) {
    OpenRoadmap();
    const Ref<ScrollAndZoomArea> map = Get<ScrollAndZoomArea>("RoadmapWindow/Map");
    const Ref<Rect> content = Get<Rect>("RoadmapWindow/Map/Content");
    Drag("RoadmapWindow/Map", Vec2(300, -200));
    // The content moves the way it is dragged, right and down. The bounds are well short of the
    // drag's 300 and 200, so they test the direction and not an exact distance.
    EXPECT_GT(content->Offset().x, 100);
    EXPECT_LT(content->Offset().y, -50);
    // At the smallest size there is no room to pan.
    Input::SendHover(Screen::ToPixels(Get<Rect>("RoadmapWindow/Map")->ScreenBounds().Center()));
    // The hover before it puts the pointer on the middle of the map, and ten notches are more than
    // enough to reach the lower limit of 0.5.
    Input::SendWheel(-10);
    Run(0.1);
    EXPECT_FLOAT_EQ(map->Zoom(), 0.5f);
    // The earlier drag had left the content off centre, so zooming out must also bring it back to
    // zero.
    EXPECT_EQ(content->Offset(), Vec2(0));
    Drag("RoadmapWindow/Map", Vec2(300, 0));
    EXPECT_EQ(content->Offset(), Vec2(0));
}

TEST_F(RoadmapTest, AChosenButtonSettlesInSightBetweenTheMapsTopEdgeAndTheInfoPanel) {
    // The highest and the lowest of the map, and one in the middle.
    for (const std::string element : {"Ice", "Scorch", "Fire", "Explosion"}) {
        // The window is opened and closed again for each element, so that every choice settles
        // after an opening of its own.
        OpenRoadmap();
        Tap("RoadmapWindow/Map/Content/" + element);
        Run(0.6);
        const Box2 map = Get<Rect>("RoadmapWindow/Map")->ScreenBounds();
        const Box2 button = Get<Rect>("RoadmapWindow/Map/Content/" + element)->ScreenBounds();
        // Screen y grows upwards here: the button's top may not pass the map's top, and its bottom
        // may not sink below the top of the info panel.
        EXPECT_LE(button.max.y, map.max.y) << element;
        EXPECT_GE(button.min.y, Get<Rect>("RoadmapWindow/Info")->ScreenBounds().max.y) << element;
        Get<AWindow>("RoadmapWindow")->Close();
        Run(0.5);
    }
}

class RoadmapTaskTest : public TaskTest {};

TEST_F(RoadmapTaskTest, ATaskForOneElementCatchesUpWithARewardTakenBeforeAQuit) {
    // Written before the chain is loaded, so the task finds the mark as it starts; no event is
    // raised for Earth at all.
    Preferences::SetString(std::string(ElementRoadmapButton::AwardedSaveKey) + "Earth", "True");
    LoadChain({"type: CollectRoadmapRewardTaskObjective, isSpecificElement: true, element: Earth",
               "type: CollectRoadmapRewardTaskObjective, isSpecificElement: true, element: Fire"});
    EXPECT_TRUE(TaskOf("01").IsFinished());
    Claim();
    EXPECT_FALSE(TaskOf("02").IsFinished());
    // The second task wants Fire, so a reward of another element must leave it unfinished.
    ElementRoadmapButton::RewardGathered->Raise(Wind);
    EXPECT_FALSE(TaskOf("02").IsFinished());
    ElementRoadmapButton::RewardGathered->Raise(Fire);
    EXPECT_TRUE(TaskOf("02").IsFinished());
}

TEST_F(RoadmapTaskTest, ClosingAnUpgradePageAfterTheLastTaskLooksForNoTask) {
    LoadChain({"type: CollectRoadmapRewardTaskObjective"});
    ElementRoadmapButton::RewardGathered->Raise(Wind);
    Claim();
    // The chain has one task, so after its claim there is no current one. The check below is worth
    // something only in that state.
    ASSERT_FALSE(TasksManager::Instance()->GetCurrentTask());
    EXPECT_NO_THROW(Get<RoadmapInfoPanel>("RoadmapWindow/Info")->CheckNotification());
}

TEST_F(RoadmapTaskTest, AnUpgradeTaskCountsOnlyItsUpgradeAndSaysWhatItWantsUnprompted) {
    LoadChain({"type: MakeElementalUpgradeTaskObjective, upgradeId: fire_attack_flat_boost"});
    EXPECT_THAT(TaskOf("01").GetDescription(), testing::StartsWith("Make an elemental upgrade"));
    // The two ids differ in one word, flat against percent, so a match by element or by prefix
    // would finish the task too early.
    ElementalUpgradeCard::Upgraded->Raise(ElementalUpgradeID("fire_attack_percent_boost"));
    EXPECT_FALSE(TaskOf("01").IsFinished());
    ElementalUpgradeCard::Upgraded->Raise(ElementalUpgradeID("fire_attack_flat_boost"));
    EXPECT_TRUE(TaskOf("01").IsFinished());
}

} // namespace
