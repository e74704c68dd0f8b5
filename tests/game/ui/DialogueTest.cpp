/*
 * Plays dialogues and cutscenes by tapping and letting time run, then looks at what the player can
 * see and do. The Greeting is played in the real game, the rules of the cutscene handler are tried
 * in a small location of made-up cutscenes, and typing and data checks need just a bare engine.
 * Control passes from the dialogue window to cutscenes and back, so the tests keep asking whether
 * time, display, joystick and camera have been released.
 */
#include "engine/animation/Animator.h"
#include "engine/data/Checker.h"
#include "engine/platform/Preferences.h"
#include "engine/render/CameraRig.h"
#include "engine/ui/Graphics.h"
#include "engine/ui/Rect.h"
#include "game/core/localization/LocalizationDataTable.h"
#include "game/hero/camera/CameraStateController.h"
#include "game/ui/cutscenes/BackpackStateController.h"
#include "game/ui/dialogue/DialogueWindow.h"
#include "game/ui/dialogue/IncrementalText.h"
#include "game/ui/windows/AWindow.h"
#include "support/GameTest.h"
#include "support/HeroTest.h"
#include "support/Interface.h"
#include "support/WindowSample.h"

WINDOW_SAMPLE(DialogueWindow, Greeting) {
    window.SetDialogue(Asset<DialogueInstance>("data/dialogues/Greeting"), 1);
}

namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;

void Begin(const std::string& dialogue) {
    DialogueWindow::Instance()->SetDialogue(Asset<DialogueInstance>(dialogue), 0);
    DialogueWindow::Instance()->Open();
}

void TapOnward() {
    Tap("DialogueWindow/Screen");
}

// All four signs must hold together, because a cutscene takes each of them away: time at normal
// speed, the display, the joystick and a camera with no focus.
bool HasThePlayerControl() {
    return Time::Scale() == 1 && IsVisible("Hud") && Scenes::FindObject("Joystick")->IsActive()
           && !CameraStateController::Instance()->IsFocused();
}

using GreetingTest = GameTest;

TEST_F(GreetingTest, EndsTheSameWayWhetherItIsWatchedOrSkipped) {
    for (const bool isSkipped : {false, true}) {
        SCOPED_TRACE(isSkipped);
        // A fresh launch for each pass keeps the watched run from leaving progress behind for the
        // skipped one. The subscription comes after it, so it is made on the window of the new
        // run.
        Relaunch();
        int finishes = 0;
        DialogueWindow::Instance()->DialogueFinished.Subscribe(Lifetime::OfRun(), [&] { ++finishes; });
        const auto sitThroughCutscene = [&] {
            EXPECT_FALSE(IsVisible("DialogueWindow/Bubble"));
            EXPECT_EQ(Time::Scale(), 0);
            // Skipping needs one tap, while watching needs three seconds, long enough for the
            // cutscene to end by itself. The checks after either branch are the same.
            if (isSkipped)
                Tap("SkipCutscene");
            else
                Run(3);
            EXPECT_FALSE(IsVisible("SkipCutscene"));
        };

        Begin("data/dialogues/Greeting");
        sitThroughCutscene();
        EXPECT_TRUE(Object("Backpack/SmileTeeth")->IsActive());
        for (const char* ending : {"for a hero.", "Hardly ever.", "Catch me!"}) {
            // The first tap completes the line that is still being typed, and the second moves on.
            // After the third line that second tap starts the closing cutscene.
            TapOnward();
            EXPECT_THAT(VisibleTexts(), Contains(HasSubstr(ending)));
            TapOnward();
        }
        // The last line is gone, yet the dialogue counts as finished only once its closing
        // cutscene is over.
        EXPECT_EQ(finishes, 0);
        sitThroughCutscene();

        Run(1.5);
        EXPECT_EQ(finishes, 1);
        EXPECT_TRUE(HasThePlayerControl());
        EXPECT_EQ(Get<CameraRig>("Cameras/Camera")->Live()->Object().Name(), "DefaultCamera");
        EXPECT_FALSE(Object("Greeting/Backpack")->IsActive());
        // The companion is hidden at the end but must lie where the hero stands, within a tenth of
        // a unit.
        EXPECT_LT(glm::distance(Object("Greeting/Backpack")->Position(), Object("Hero")->Position()), 0.1);
    }
}

TEST_F(GreetingTest, TheCompanionSpeaksThePlayersLanguage) {
    LocalizationDataTable::SetCurrentLanguage(SystemLanguage::German);
    Begin("data/dialogues/Greeting");
    Tap("SkipCutscene");
    TapOnward(); // the whole line at once
    EXPECT_THAT(VisibleTexts(), Contains("Taschi"));
    EXPECT_THAT(VisibleTexts(), Contains(HasSubstr("Ich bin Taschi")));
}

// Auto and Held both last two seconds and differ in isAutoStop, so Held keeps the screen after its
// end. Held's cue at 1.5 seconds shows Prop, which tells whether the end of its timeline was
// reached.
class StoryTest : public HeroTest {
protected:
    StoryTest() {
        // Prize refers to this asset, so it is added before the location is loaded. The replica
        // names a cutscene but does not set isPlayCutscene, which leaves that cutscene switched
        // off.
        AddAsset("data/Chat", R"(
type: DialogueInstance
replicas: [{actingCharacter: data/dialogues/Backpack, emotion: Sad, text: Hi, beforeCutsceneKey: Held}])");
        LoadLocation(R"(
- {name: Prize, position: [1, 0, -2.5], DialogueLockedObject: {instance: data/Chat}}
- {name: OtherPrize, DialogueLockedObject: {instance: data/dialogues/Greeting}}
- {name: Pocket, prefab: prefabs/story/Backpack}
- {name: Prop, active: false}
- {name: Auto, Timeline: {duration: 2}, CutscenePlayer: {director: ., focusTarget: Prop, isAutoStop: true}}
- name: Held
  Timeline: {duration: 2, cues: [{at: 1.5, do: [Prop.Show]}]}
  CutscenePlayer: {director: ., focusTarget: Prop}
- {name: Handler, CutscenesHandler: {cutscenePlayers: {Auto: Auto, Held: Held}}}
)");
        // Control is sampled inside the event, so each entry tells whether the player was already
        // free when the end was reported, as in "Auto free" or "Held held".
        Handler().CutsceneEnded.Subscribe(Lifetime::OfRun(), [this](const std::string& key) {
            ends.push_back(key + (HasThePlayerControl() ? " free" : " held"));
        });
    }

    static CutscenesHandler& Handler() { return *CutscenesHandler::Instance(); }

    std::vector<std::string> ends;
};

TEST_F(StoryTest, OnlyAnAutoStopCutsceneGivesTheScreenBackByItself) {
    Handler().Play("Auto", false);
    Run(2.5);
    Handler().Play("Held", false);
    // Held is over after two seconds and reports its end, but its curtains stay at their full
    // height of 210 until somebody stops it.
    Run(5);
    EXPECT_THAT(ends, ElementsAre("Auto free", "Held held"));
    EXPECT_EQ(Get<Rect>("TopCurtain")->Height(), 210);

    // An unknown key throws and leaves Held as the current cutscene, so StopCurrent still has
    // something to release.
    EXPECT_ANY_THROW(Handler().Play("Unknown", false));
    Handler().StopCurrent();
    // The curtains take about a second to withdraw, so control is checked after that.
    Run(1.1);
    EXPECT_TRUE(HasThePlayerControl());
    EXPECT_EQ(Get<Rect>("TopCurtain")->Height(), 0);
}

TEST_F(StoryTest, AnInterruptedCutsceneLeavesItsEndBehindAndReportsNothing) {
    Handler().Play("Held", true);
    Run(0.5);
    // Held is cut off at 0.5 seconds, before its cue at 1.5. Prop is active all the same, because
    // an interrupted timeline is brought to its end state, while its CutsceneEnded event is left
    // out.
    Handler().Play("Auto", false);
    EXPECT_TRUE(Object("Prop")->IsActive());
    EXPECT_FALSE(IsVisible("SkipCutscene"));
    Run(5);
    EXPECT_THAT(ends, ElementsAre("Auto free"));
    EXPECT_TRUE(HasThePlayerControl());
}

TEST_F(StoryTest, SkipButtonsWaitUnderAWindowThatAsksForATap) {
    const Ref<AWindow> window = Object("SettingsWindow")->Get<AWindow>();
    Handler().Play("Held", true);
    Run(0.5);
    EXPECT_TRUE(IsVisible("SkipCutscene"));
    window->Open();
    // Runs past the fade, since a button on its way out may still count as visible.
    Run(0.6);
    EXPECT_FALSE(IsVisible("SkipCutscene"));
    Tap("SettingsWindow/Close");
    Run(0.6);
    EXPECT_TRUE(IsVisible("SkipCutscene"));
    Handler().StopCurrent();
    Run(1.1);

    CameraStateController::Instance()->FocusOnIgnoring(Object("Prize"), {}, 5, false, true, "");
    Run(1.5);
    EXPECT_TRUE(IsVisible("SkipTour"));
    window->Open();
    Run(0.6);
    EXPECT_FALSE(IsVisible("SkipTour"));
}

TEST_F(StoryTest, ADialogueUnlocksItsOwnObjectForGood) {
    EXPECT_FALSE(Object("Prize")->IsActive());
    Begin("data/Chat");
    Run(0.5);
    EXPECT_EQ(Time::Scale(), 1) << "its cutscene is switched off";
    // One tap is enough here: half a second has already typed out the two letters of "Hi", so the
    // tap ends the dialogue instead of completing the line.
    TapOnward();
    EXPECT_FALSE(DialogueWindow::Instance()->IsVisible());
    EXPECT_TRUE(Object("Prize")->IsActive());
    // The key is built from the object's position with two decimals, so moving a locked object in
    // its location makes it lose what was saved for it.
    EXPECT_TRUE(Preferences::HasKey("dialogue_locked_object_state(1.00, 0.00, -2.50)"));

    Relaunch();
    EXPECT_TRUE(Object("Prize")->IsActive());
    EXPECT_FALSE(Object("OtherPrize")->IsActive());
}

TEST_F(StoryTest, ADialogueMayBeginWhereAnotherEnds) {
    // The next dialogue begins inside the event that ends the first, so the window's closing must
    // not wipe out what the handler has just opened.
    DialogueWindow::Instance()->DialogueFinished.Subscribe(Lifetime::OfRun(), [] { Begin("data/Chat"); });
    Begin("data/Chat");
    Run(0.5);
    TapOnward();
    Run(0.5);
    EXPECT_THAT(VisibleTexts(), Contains("Hi"));
}

TEST_F(StoryTest, TheCompanionHasEveryStateAndIsNotRestartedByItsRefresh) {
    BackpackStateController& pocket = *Get<BackpackStateController>("Pocket");
    for (const BackpackBodyAnim body : EnumValues<BackpackBodyAnim>())
        for (const BackpackFaceAnim face : EnumValues<BackpackFaceAnim>())
            for (const BackpackEmotion emotion : EnumValues<BackpackEmotion>())
                pocket.SetState(body, face, emotion);

    pocket.SetState(BackpackBodyAnim::Glad, BackpackFaceAnim::Anger, BackpackEmotion::O);
    Object("Pocket")->SetActive(false);
    // A state set while the object is inactive does not take hold, so Glad and the O mouth from
    // before must come back with it.
    pocket.SetState(BackpackBodyAnim::Fear, BackpackFaceAnim::Fear, BackpackEmotion::Sad);
    Object("Pocket")->SetActive(true);
    Run(4);
    EXPECT_EQ(Get<Animator>("Pocket")->CurrentState(), "Glad");
    // The whole part of the normalized time counts finished plays. More than three within four
    // seconds means that the refresh did not start the face over on the way.
    EXPECT_GT(Get<Animator>("Pocket/Face")->NormalizedTime(), 3);
    for (const Ref<SceneObject>& mouth : Object("Pocket/Mouth")->Children())
        EXPECT_EQ(mouth->IsActive(), mouth->Name() == "O");
}

using DialogueTest = EngineTest;

TEST_F(DialogueTest, TypingRevealsWholeTagsAndWholeCharactersWhileTimeStandsStill) {
    // The delay is a sixteenth of a second, which a float holds exactly, so each step below
    // reveals one unit without rounding drift.
    LoadScene("- {name: Line, Canvas: , Label: , IncrementalText: {textField: ., charsDelay: 0.0625}}");
    Time::SetScale(0);
    Get<IncrementalText>("Line")->SetText("aé<b>c🔥<d");
    // The tag appears whole at its first step and uses up three, one for each of its characters.
    // The flame also takes two steps but appears at the second, never in half. The last "<" has no
    // closing bracket and is typed as plain text, so the tenth step, with "d", ends the writing.
    for (const char* shown : {"a", "aé", "aé<b>", "aé<b>", "aé<b>", "aé<b>c", "aé<b>c", "aé<b>c🔥", "aé<b>c🔥<"}) {
        Step(1, 0.0625f);
        EXPECT_EQ(Get<Label>("Line")->Text(), shown);
    }
    EXPECT_TRUE(Get<IncrementalText>("Line")->IsWriting());
    Step(1, 0.0625f);
    EXPECT_FALSE(Get<IncrementalText>("Line")->IsWriting());
}

TEST_F(DialogueTest, TheCheckFindsWhatWouldHangADialogue) {
    AddAsset("data/Faulty", R"(
type: DialogueInstance
replicas:
  - {actingCharacter: data/dialogues/Backpack, emotion: Smug, text: A, afterCutsceneKey: SwitchedOff}
  - {actingCharacter: data/dialogues/Backpack, emotion: O, text: B, isPlayCutscene: true, parallelCutsceneKey: Lost,
     beforeCutsceneKey: GreetingLeap, afterCutsceneKey: GreetingLeap})");
    Checker::CheckAll();
    // The repeated key is a fault because the second replica plays GreetingLeap both before and
    // after itself.
    for (const char* fault : {"no emotion 'Smug'", "cutscene 'Lost'", "'GreetingLeap' plays twice"})
        EXPECT_EQ(LogWatch::TakeErrors(fault), 1) << fault;
    // Two errors, one for each of the lines A and B.
    EXPECT_EQ(LogWatch::TakeErrors("has no RU, DE, FR, JA, KO, ES, IT, TR, ZH, UK text"), 2)
        << "lines in English alone";
}

} // namespace
