/*
 * Plays task chains through what the player sees of them: the task panel, the task window, the
 * counter's button, the camera, the compass and the hints. Each case loads a chain, mostly of spin
 * tasks with a destination, then spins, taps and reads the texts and visibility that follow. A
 * spin counts for every spin task of the chain at once, not just the current one, and many of the
 * expected numbers rest on that. The compass and camera cases use a boar placed far along x, so
 * that a direction can be read from one component.
 */
#include "engine/audio/Audio.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/controls/Button.h"
#include "game/core/localization/LocalizationDataTable.h"
#include "game/hero/camera/CameraStateController.h"
#include "game/progression/tasks/views/TaskWindow.h"
#include "support/TaskTest.h"

namespace {

// It stands 20 along x with z = 0, so a Forward().x near 1 means that something points straight at
// it from the middle of the scene.
constexpr const char* farBoar =
    "- {name: Boar, prefab: prefabs/spawners/Spawner, position: [20, 0, 0], with: {zone: 0}}\n";
constexpr const char* killBoar = "type: KillSpawnTaskObjective, enemySpawners: [Boar]";

using TaskViewsTest = TaskTest;

TEST_F(TaskViewsTest, ThePanelLeadsThroughTheChainAndCountsTowardsTheNextAge) {
    LoadChain({"isQuintaraTask: true", "destination: 5", "isQuintaraTask: true, isAutoCollect: true, destination: 6"});
    Play("expect-text \"Evolve into an ape\" TaskPanel");
    EXPECT_FALSE(IsVisible("TaskPanel/Progress"));
    // The panel can be tapped before its task is done, but that must not collect it.
    Tap("TaskPanel");
    EXPECT_FALSE(TaskOf("01").IsCollected());

    Spin();
    Spin();
    EXPECT_TRUE(IsVisible("TaskPanel/Claim") && IsVisible("TaskPanel/Pointer"));
    // Two spins, one sound: the task was finished by the first, and the second must not announce
    // it again.
    EXPECT_EQ(Audio::TimesPlayed("newquest"), 1);
    Play("tap TaskPanel\ntap AgeWindow/Continue");
    TakeReward();
    // Both spins also counted for the second task while it waited, hence 2/5 the moment it comes
    // up.
    Play("expect-text 1/2 TaskPanel/Counter\nexpect-text 2/5 TaskPanel/Progress\nwait 2\naudit");
    EXPECT_FALSE(IsVisible("TaskPanel/Claim") || IsVisible("TaskPanel/Pointer"));

    // Brings the second task from 2 to its 5. The third stands at 5 of 6 then, so one more spin
    // finishes it, and it collects itself.
    for (int i = 0; i < 3; ++i)
        Spin();
    Claim();
    Play("expect-text \"Begins a new age\" TaskPanel");
    Spin();
    Play("expect-text \"All done!\" TaskPanel\nexpect-text \"coming soon\" TaskPanel\ntap TaskPanel");
}

TEST_F(TaskViewsTest, ThePanelPulsesAndPunchesWithinTheScreen) {
    LoadChain({"", ""});
    Spin();
    Play("wait-visible TaskPanel/Claim 2");
    const auto watch = [this] {
        float largest = 1;
        // Looks at every 0.05 s instead of at the end, because a pulse is back at its normal size
        // between its peaks, and an overflow of the screen would show just at a peak.
        for (double waited = 0; waited < 1.2; waited += 0.05) {
            Run(0.05);
            largest =
                std::max({largest, Object("TaskPanel")->LocalScale().x, Object("TaskPanel/Claim")->LocalScale().x});
            // A flying reward shrinks on its way by design.
            EXPECT_THAT(AuditInterface(), testing::Each(testing::Not(testing::StartsWith("/Hud/"))));
        }
        return largest;
    };
    EXPECT_GT(watch(), 1.1f) << "the claim button does not pulse";
    Claim();
    EXPECT_GT(watch(), 1.1f) << "the panel does not punch";
}

TEST_F(TaskViewsTest, ThePanelFollowsTheLanguage) {
    AddAsset("text/TestTasks", "TestGoal: {EN: Spin, DE: Drehe}");
    LoadChain({"customDescription: TestGoal"});
    // Changed after the chain is loaded, so the panel has to rewrite a text that it already shows;
    // the window is opened afterwards.
    LocalizationDataTable::SetCurrentLanguage(SystemLanguage::German);
    Play("expect-text Drehe TaskPanel\ntap TasksButton\nwait 0.5\nexpect-text Drehe TaskWindow");
}

TEST_F(TaskViewsTest, TheCameraShowsTheNextTargetAfterACollectOrATapButNotAtTheStart) {
    LoadChain({"", killBoar}, farBoar);
    const auto isFocused = [] { return CameraStateController::Instance()->IsFocused(); };
    Spin();
    Claim();
    EXPECT_TRUE(isFocused());
    // The boar's task is the current one from the first frame of this run, which alone must not
    // move the camera.
    Relaunch();
    for (int tap = 0; tap < 2; ++tap) {
        Run(0.5);
        EXPECT_FALSE(isFocused());
        Tap("TaskPanel");
        EXPECT_TRUE(isFocused());
        // Waits until the camera has let go, so that the second round shows that a later tap
        // focuses it again.
        ASSERT_TRUE(RunUntil(std::not_fn(isFocused)));
    }
}

TEST_F(TaskViewsTest, TheWindowShowsTheNextTwoTasksAndCollectsOnlyFinishedOnes) {
    LoadChain({"destination: 1", "destination: 20", "destination: 30"});
    Play("tap TasksButton\nwait 0.5\nexpect-text 0/1 TaskWindow\nexpect-text 0/20 TaskWindow");
    // The chain has three tasks, but the window shows two cards.
    EXPECT_EQ(Object("TaskWindow/Content")->GetAllInChildren<TaskCard>().size(), 2);
    // Raises the click itself, past any state of the button that would stop a tap: the unfinished
    // task must still pay nothing.
    Get<Button>("TaskCard/Claim")->Clicked.Raise();
    EXPECT_EQ(Gems(), 0);
    Spin();
    Tap("TaskCard/Claim");
    TakeReward();
    // The one spin counted for all three tasks, so the two left show 1 each.
    Play("expect-text 1/20 TaskWindow\nexpect-text 1/30 TaskWindow\naudit\ntap TaskWindow/Close\nwait 0.5");
    EXPECT_FALSE(IsVisible("TaskPanel/Pointer"));
}

TEST_F(TaskViewsTest, TheCountersButtonDoesNothingUntilItHasATask) {
    // The second task opens the tasks button as it comes up; the counter's task comes after it.
    LoadChain({"", "type: CollectPrestigeRewardTaskObjective", ""});
    Spin(); // finishes the first and the third
    Claim();
    // The counter has no task yet. Its click must not fail, nor count as a collected reward for
    // the second task.
    Get<Button>("ClaimGoal")->Clicked.Raise();
    Step();
    EXPECT_EQ(TaskOf("02").Progress(), 0);

    Scenes::FindFirst<TaskCounter>(Search::IncludeInactive)->SetPrestigeTask(&TaskOf("03"));
    Tap("TasksButton");
    Tap("ClaimGoal");
    // 10 for the first task and 10 for the third, which the counter's button collected; that
    // collecting is also what finishes the second.
    EXPECT_EQ(Gems(), 20);
    EXPECT_TRUE(TaskOf("02").IsFinished());
}

TEST_F(TaskViewsTest, TheCompassPointsRoundAWallAndOnlyForTasksWithAPlace) {
    LoadChain({"isAutoCollect: true", killBoar},
              std::string(farBoar)
                  + "- {name: Wall, position: [5, 0, -10], BoxCollider: {size: [1, 2, 36]}, NavObstacle: }");
    const Ref<SceneObject> compass = Object("Compass");
    // The first task has no place to lead to, so there is nothing to point at.
    EXPECT_FALSE(compass->IsActive());
    Spin();
    Run(2);
    ASSERT_TRUE(compass->IsActive());
    // The wall is 36 long around z = -10, so it reaches from -28 to 8. The shorter way round is
    // past z = 8, and the compass must turn there and not straight along x to the boar.
    EXPECT_GT(compass->Forward().z, 0.8f) << "towards the wall's near end";

    Hero().PlaceAt({20, 0, 20});
    Run(2);
    // From z = 20 the boar lies straight down the z axis, with the wall out of the way; the
    // compass has moved along with the hero.
    EXPECT_LT(compass->Forward().z, -0.99f);
    EXPECT_NEAR(compass->Position().z, 20, 0.01);
}

TEST_F(TaskViewsTest, TheCompassLeadsToWhereATargetStandsWhileItIsNotLoaded) {
    LoadChain({"isAutoCollect: true", killBoar}, farBoar);
    // As when its island lies beyond the hero's reach.
    Object("Boar")->Destroy();
    Step();
    Spin();
    Run(2);
    ASSERT_TRUE(Object("Compass")->IsActive());
    // The boar's object is gone, yet the direction is still that of its place at x = 20.
    EXPECT_GT(Object("Compass")->Forward().x, 0.99f);
}

TEST_F(TaskViewsTest, TheSeventhTaskLeadsToTheIceAgePortIfThereIsOne) {
    // Six tasks that a single spin finishes and collects, so that the boar's task, the seventh, is
    // current right after it.
    std::vector<std::string> tasks(6, "isAutoCollect: true");
    tasks.push_back(killBoar);
    LoadChain(tasks, std::string(farBoar)
                         + "- {name: Port, active: false, prefab: prefabs/world/Port, position: [-20, 0, 0], with: "
                           "{age: IceAge}}");
    Spin();
    Run(2);
    EXPECT_GT(Object("Compass")->Forward().x, 0.9f);
    // The port was in the scene all along, but inactive, and the compass kept to the boar at x =
    // 20. Once active, the port at x = -20 takes over, so the sign turns.
    Object("Port")->SetActive(true);
    Run(2);
    EXPECT_LT(Object("Compass")->Forward().x, -0.9f);
}

TEST_F(TaskViewsTest, HintsGoOnceTheirLessonIsLearned) {
    LoadChain({"isAutoCollect: true", "isAutoCollect: true, destination: 2"});
    Run(1);
    EXPECT_TRUE(IsVisible("MoveHint"));
    SteerTo(Vec3(2, 0, 0));
    EXPECT_FALSE(IsVisible("MoveHint"));
    // The hero has not moved in this run, so the hint stays away because the lesson was saved.
    Relaunch();
    EXPECT_FALSE(IsVisible("MoveHint") || IsVisible("ArrowHint"));
    Spin();
    EXPECT_TRUE(IsVisible("ArrowHint"));
    // The second spin fills the destination of 2 and ends the lesson; after the first one the task
    // stood at 1 of 2.
    Spin();
    EXPECT_FALSE(IsVisible("ArrowHint"));
}

} // namespace
