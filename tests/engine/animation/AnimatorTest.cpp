/*
 * Tests Animator on a body with a single part, and Timeline on a scene of its own. The fixture
 * adds a set of clips and a set of states that includes it, loads the body and collects the names
 * of clip events in `events`, each followed by a space. The clips hold the arm at plain offsets, 2
 * in Walk and 6 in Run, so that the expected poses can be worked out by hand. Step moves the
 * frames on, and a test reads the pose after it.
 */
#include "engine/animation/Animator.h"

#include "engine/animation/Timeline.h"
#include "support/EngineTest.h"

namespace {

class AnimatorTest : public EngineTest {
protected:
    AnimatorTest() {
        // Both sets must be added before the scene is loaded, because the scene names TestBody and
        // that includes TestClips. Run also has a track for Tail, a part which the body lacks, so
        // playing it must cope with a missing object.
        AddAsset("animations/TestClips", R"(
type: AnimationSet
clips:
  Rest: {length: 1, loop: true}
  Walk: {length: 1, loop: true, tracks: {Arm: {position: {0: [2, 0, 0]}}}, events: {0: Left, 0.5: Right}}
  Run: {length: 1, loop: true, tracks: {Arm: {position: {0: [6, 0, 0]}}, Tail: {scale: {0: 2}}}}
  Swing: {length: 2, tracks: {Arm: {position: {0: 0, 1: [8, 0, 0]}, ease: Linear}}, events: {0.5: Hit, 1: Done}}
)");
        AddAsset("animations/TestBody", R"(
type: AnimationSet
include: [animations/TestClips]
states:
  Move: {blend: {0: Walk, 1: Run}, blendParameter: Pace}
  Swing: {speedParameter: Haste}
transitions:
  - {to: Swing, trigger: Attack, fadeSeconds: 0}
  - {from: [Swing], to: Rest, after: 1, fadeSeconds: 0}
  - {from: [Rest], to: Move, when: {Mode: 1}, fadeSeconds: 0.5}
)");
        LoadScene("[{name: Body, Animator: {set: animations/TestBody}, children: [{name: Arm, position: [1, 0, 0]}]}]");
        animator = Get<Animator>("Body");
        animator->ClipEvent.Subscribe(animator, [this](const std::string& name) { events += name + " "; });
    }

    // The arm rests at x = 1, so an offset of 0 means the rest pose, and a clip's position adds to
    // it.
    static float ArmOffset() { return Object("Arm")->LocalPosition().x - 1; }

    Ref<Animator> animator;
    std::string events;
};

TEST_F(AnimatorTest, FadesAndBlendsOnTopOfTheRestPose) {
    animator->SetInteger("Mode", 1);
    // Halfway between Walk at 2 and Run at 6, the blend gives 4.
    animator->SetFloat("Pace", 0.5f);
    Step(1, 0.25f);
    // The fade takes 0.5 seconds, and Rest stays the current state until it is over. Halfway
    // through, the arm is halfway from 0 to 4.
    EXPECT_EQ(animator->CurrentState(), "Rest");
    EXPECT_NE(animator->NextClip(), nullptr);
    EXPECT_EQ(ArmOffset(), 2);
    Step(1, 0.25f);
    EXPECT_EQ(animator->CurrentState(), "Move");
    EXPECT_EQ(ArmOffset(), 4);

    animator->Rebind();
    // A step of no length is enough to show the pose after Rebind.
    animator->Advance(0);
    EXPECT_EQ(ArmOffset(), 0);
    EXPECT_THROW(animator->Play("Dance"), AssetError);
}

TEST_F(AnimatorTest, NoEventIsSkippedOrRepeatedAtAnySpeed) {
    animator->Play("Walk");
    // One frame of 2 seconds passes the marks at 0, 0.5, 1, 1.5 and 2, which gives the five names
    // below. The short frame after it starts at 2 and must not repeat the Left of that moment.
    Step(1, 2);
    Step(1, 0.25f);
    EXPECT_EQ(std::exchange(events, {}), "Left Right Left Right Left ");

    animator->Play("Rest");
    // At this speed the 2 seconds of Swing pass in 2 milliseconds of frame time. Both events must
    // still come, once and in order, before the state moves on to Rest.
    animator->SetFloat("Haste", 1000);
    animator->SetTrigger("Attack");
    Step(5);
    EXPECT_EQ(events, "Hit Done ");
    EXPECT_EQ(animator->CurrentState(), "Rest");
}

// Poses are worked out only when read, so each read must still see the pose of the last frame, and nothing later.
TEST_F(AnimatorTest, APoseReadLateIsThatOfItsFrame) {
    const Ref<SceneObject> hand = SceneObject::Create("Hand", {.parent = Object("Arm")});
    hand->SetLocalPosition({0, 0, 1});
    animator->Play("Walk");
    Step();
    animator->Play("Run");
    // The arm's rest at 1 plus Walk's 2 gives x = 3. This is the first read since the frame, and
    // it comes after Run was played, so a pose worked out from the present state would give 7.
    EXPECT_EQ(hand->Position(), Vec3(3, 0, 1)) << "a world read below a part";
    EXPECT_EQ(ArmOffset(), 2) << "the state played since shows at the next frame";
    Step();
    Object("Arm")->SetLocalPosition({0, 0, 0});
    // The write puts the arm at 0, which is 1 below its rest.
    EXPECT_EQ(ArmOffset(), -1) << "a write after the frame holds until the next";
    Step();
    EXPECT_EQ(hand->Position(), Vec3(7, 0, 1));
}

TEST_F(AnimatorTest, APartThatAClipSwitchesOffGoesOffInItsFrame) {
    AddAsset("animations/Blink",
             "{type: AnimationSet, clips: {Off: {length: 1, tracks: {Bulb: {active: {0: false}}}}}}");
    // Nothing calls Play: the only clip of the set runs by itself.
    LoadScene("[{name: Lamp, Animator: {set: animations/Blink}, children: [{name: Bulb}]}]");
    Step();
    // No position is read before this, so the switch may not wait for a pose to be asked for.
    EXPECT_FALSE(Object("Bulb")->IsActive());
}

TEST_F(AnimatorTest, ATimelineRunsWhileTheGameIsStoppedAndASkipKeepsItsCues) {
    LoadScene(R"(
- name: Show
  Timeline:
    duration: 4
    tracks: [{object: Star, position: {0: 0, 4: [8, 0, 0]}, ease: Linear}]
    cues: [{at: 3, do: Star.Hide}]
- name: Star
)");
    const Ref<Timeline> timeline = Get<Timeline>("Show");
    timeline->Stopped.Subscribe(timeline, [this] { events += "stopped"; });
    Time::SetScale(0);
    timeline->Play();
    Step(2, 0.5f);
    timeline->Pause();
    Step(2, 0.5f);
    // Two frames of half a second make 1 of the 4 seconds, so the star has gone 2 of its 8 units.
    // The two frames after Pause add nothing.
    EXPECT_EQ(Object("Star")->Position().x, 2);

    timeline->Play();
    // Jumps from second 1 to the end, over the cue at second 3, which must still hide the star.
    timeline->Seek(timeline->Duration());
    Step(2);
    EXPECT_FALSE(Object("Star")->IsActive());
    EXPECT_EQ(events, "stopped");
}

} // namespace
