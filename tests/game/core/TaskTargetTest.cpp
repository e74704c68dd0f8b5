/*
 * Exercises the markers that point a player at a task: the bobbing pointer object, the record that
 * a show-once marker was already shown, and the lookup of a target by its type. Each test builds a
 * small scene from text, shows the pointer and steps time or relaunches before it looks at the
 * result.
 */
#include "game/core/targets/TaskTarget.h"

#include "engine/ui/Rect.h"
#include "game/core/saves/SavesManager.h"
#include "support/CoreTest.h"

namespace {

using TaskTargetTest = CoreTest;

TEST_F(TaskTargetTest, MarkersBobFromTheirRestPlaceInTheWorldAndOnTheScreen) {
    LoadScene(R"(
- {name: Hut, TaskTarget: {pointerObject: Arrow, moveOffset: [0, 1, 0]}, children: [{name: Arrow, position: [0, 3, 0]}]}
- name: Menu
  Canvas:
  TaskTarget: {pointerObject: Hand, moveOffset: [0, 30, 0]}
  children: [{name: Hand, Rect: {anchor: Bottom, size: 100, offset: [0, 20]}}]
)");
    EXPECT_FALSE(Object("Arrow")->IsActive());
    // The second show begins again from the rest height: three steps take the arrow from 3 to 4
    // once more, where a bob that ran on would be back at 3 and a rest place read anew would give
    // 5.
    for (int show = 0; show < 2; ++show) {
        Get<TaskTarget>("Hut")->TryShowPointer();
        Get<TaskTarget>("Menu")->TryShowPointer();
        Step(3, 0.25f);
        EXPECT_NEAR(Object("Arrow")->Position().y, 4, 1e-4);
        EXPECT_NEAR(Get<Rect>("Hand")->Offset().y, 50, 1e-3);
    }
    Step(3, 0.25f);
    EXPECT_NEAR(Object("Arrow")->Position().y, 3, 1e-4);
}

TEST_F(TaskTargetTest, AShowOnceMarkerStaysHiddenAfterAPrestigeAndARestart) {
    const auto showsMarker = [this] {
        LoadScene(
            "- {name: Hut, TaskTarget: {pointerObject: Arrow, isShowOnce: true, guid: g}, children: [name: Arrow]}");
        Get<TaskTarget>("Hut")->TryShowPointer();
        return Object("Arrow")->IsActive();
    };
    EXPECT_TRUE(showsMarker());
    Get<TaskTarget>("Hut")->HidePointer();
    // Clears what a prestige clears. The record of the shown marker has to outlive both this and
    // the relaunch.
    SavesManager::Instance()->DeleteAllUnpersistent();
    Relaunch();
    EXPECT_FALSE(showsMarker());
}

TEST_F(TaskTargetTest, TheLatestTargetWithAMarkerStandsForItsType) {
    LoadScene(R"(
- {name: Old, TaskTarget: {targetType: StoreUI, pointerObject: ./Arrow}, children: [name: Arrow]}
- {name: New, TaskTarget: {targetType: StoreUI, pointerObject: ./Arrow}, children: [name: Arrow]}
- {name: Bare, TaskTarget: {targetType: StoreUI}}
)");
    Step();
    // Bare comes last but has no pointer, so New keeps the type, and Old has lost its component to
    // New.
    EXPECT_EQ(TaskTarget::GetUITarget(TaskTargetType::StoreUI), Get<TaskTarget>("New"));
    EXPECT_FALSE(Object("Old")->Get<TaskTarget>());
    EXPECT_FALSE(TaskTarget::GetUITarget(TaskTargetType::PetsUI));
}

} // namespace
