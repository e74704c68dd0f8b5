/*
 * Pins down when component hooks run, by letting components write words into one shared trace and
 * comparing the text. Tracer writes a word for each hook and TracedWidget one for layout, while
 * subscriptions and routines add their own. Tests set up a scene, often empty the trace, step one
 * or more frames and read what was written, so the order of the words is the order of the calls.
 * The last test leaves the trace aside and checks parents and positions.
 */
#include "engine/animation/Animator.h"
#include "engine/animation/Tween.h"
#include "engine/base/Async.h"
#include "engine/base/Global.h"
#include "engine/platform/Input.h"
#include "engine/render/RendererVisibility.h"
#include "engine/scene/Register.h"
#include "engine/scene/Singleton.h"
#include "engine/ui/Widget.h"
#include "support/EngineTest.h"

#include <regex>

namespace {

// Outlives the single test, since components write into it until they are destroyed; the fixture
// empties it at the start.
std::string trace;

/// Writes each of its hooks into the trace.
class Tracer : public Component {
public:
    static void Describe(Fields<Tracer>& fields);

    void Note(std::string_view what) const { trace += fmt::format("{}.{} ", Object().Name(), what); }
    // Shows where in a frame waiting routines go on: after the frame hooks and before the late
    // ones.
    Async<> NoteNextFrame() const {
        co_await NextFrame();
        Note("resumed");
    }

    bool throws = false;
    std::function<void()> onFrame;

private:
    void OnCreate() override { Note("create"); }
    void OnEnable() override { Note("enable"); }
    void OnFirstFrame() override { Note("first"); }
    void OnFixedStep() override { Note("fixed"); }
    void OnFrame() override {
        // Throws before the note, so a failing component leaves no frame word.
        if (throws)
            throw std::runtime_error("tripped");
        Note("frame");
        // Runs after the note, so whatever it sets off stands behind this component's own word in
        // the trace.
        if (onFrame)
            onFrame();
    }
    void OnLateFrame() override { Note("late"); }
    void OnDisable() override { Note("disable"); }
    void OnDestroy() override { Note("destroy"); }
    void OnAppPause(bool) override { Note("pause"); }
    void OnAppQuit() override { Note("quit"); }
};

REGISTER_COMPONENT(Tracer) {
    fields.Optional("throws", &Tracer::throws);
}

/// Writes into the trace when it is laid out.
class TracedWidget : public Widget {
public:
    static void Describe(Fields<TracedWidget>& fields);

private:
    std::optional<SizeHint> Measure(Axis axis) override {
        // Notes one axis only, so that measuring both does not write the word twice.
        if (axis == Horizontal)
            trace += "layout ";
        return std::nullopt;
    }
};

REGISTER_COMPONENT(TracedWidget) {}

class LifecycleTest : public EngineTest {
protected:
    LifecycleTest() { trace.clear(); }
    // Hands over the text and leaves the trace empty, so each reading covers just what happened
    // since the last one.
    static std::string Trace() { return std::exchange(trace, {}); }
};

TEST_F(LifecycleTest, HooksRunInFileOrderThroughTheFrame) {
    // C is inactive and therefore writes nothing, neither here nor on quitting.
    LoadScene("[{name: A, Tracer: , children: [{name: B, Tracer: }]}, {name: C, active: false, Tracer: }]");
    EXPECT_EQ(Trace(), "A.create A.enable B.create B.enable ");

    StartRoutine(Get<Tracer>("A").Get(), Get<Tracer>("A")->NoteNextFrame());
    // Destroying only marks B: it still runs all hooks of this frame and goes at the end.
    Object("B")->Destroy();
    Step();
    EXPECT_EQ(Trace(), "A.first B.first A.fixed B.fixed A.frame B.frame A.resumed A.late B.late B.disable B.destroy ");

    Engine::SetPaused(true);
    Quit();
    EXPECT_EQ(Trace(), "A.pause A.quit A.disable A.destroy ");
}

TEST_F(LifecycleTest, EveryStepOfAFrameComesInItsOrder) {
    AddAsset("animations/Beat", "{type: AnimationSet, clips: {Beat: {length: 1, loop: true, events: {0: event}}}}");
    LoadScene(R"(
- {name: A, Tracer: , Animator: {set: animations/Beat}}
- {name: B, Tracer: }
- {name: Eye, position: [0, 0, -10], Camera: }
- {name: Seen, RendererVisibility: , ModelRenderer: {model: {box: 1}}}
- {name: Screen, Canvas: , Row: , children: [{name: Laid, Rect: , TracedWidget: }]}
)");
    AddAsset("scenes/Later", "[{name: C, Tracer: }]");
    const Ref<Tracer> a = Get<Tracer>("A");
    Input::KeyTyped().Subscribe(a.Get(), [](Key) { trace += "input "; });
    Get<Animator>("A")->ClipEvent.Subscribe(a.Get(), [](const std::string& name) { trace += name + " "; });
    Get<RendererVisibility>("Seen")->VisibilityChanged.Subscribe(a.Get(), [](bool) { trace += "visible "; });
    // Lasts a second, so it is still under way in the single frame that is examined.
    Tweens::Progress(a.Get(), 1, [](float) { trace += "tween "; });
    StartRoutine(a.Get(), a->NoteNextFrame());
    Input::SendKey(Key::W, true);
    Object("B")->Destroy();
    Scenes::LoadInBackground("scenes/Later");
    // Throws away the words from loading, so that the expected text starts with the frame itself.
    Trace();

    Step();
    // Destroyed objects leave before a scene loaded in the background comes in, and both wait
    // until drawing order and layout are done with the old objects.
    EXPECT_EQ(Trace(), "A.first B.first input A.fixed B.fixed A.frame B.frame A.resumed tween event A.late B.late "
                       "visible layout B.disable B.destroy C.create C.enable ");
}

/// A component switched off keeps its place among the hooks: on again, even from within a frame, it is called where it
/// was, and in that frame only if its place is still to come.
TEST_F(LifecycleTest, AComponentSwitchedOnAgainKeepsItsPlace) {
    LoadScene("[{name: A, Tracer: }, {name: B, Tracer: }, {name: C, Tracer: }]");
    Step();
    Object("B")->SetActive(false);
    Step();
    Object("B")->SetActive(true);
    // Switching on calls the enable hook at once, so the trace is emptied after it and not before.
    Trace();
    Step();
    // The fixed steps of a frame are as many as its time holds.
    const auto hooks = [] { return std::regex_replace(Trace(), std::regex(R"(\w\.fixed )"), ""); };
    EXPECT_EQ(hooks(), "A.frame B.frame C.frame A.late B.late C.late ");

    // B stands between the two wakers. Woken by A, its turn is still to come and it runs in the
    // same frame; woken by C, its turn has passed and only its late hook follows.
    for (const auto& [waker, frame] :
         {std::pair("A", "A.frame B.enable B.frame C.frame"), std::pair("C", "A.frame C.frame B.enable")}) {
        Object("B")->SetActive(false);
        Step();
        Get<Tracer>(waker)->onFrame = [] { Object("B")->SetActive(true); };
        Trace();
        Step();
        // Left in place, A's callback would switch B on again during the step that opens the
        // second round.
        Get<Tracer>(waker)->onFrame = nullptr;
        EXPECT_EQ(hooks(), fmt::format("{} A.late B.late C.late ", frame)) << "woken by " << waker;
    }
}

/// Many switched on at once, in any order, go back to their places together.
TEST_F(LifecycleTest, ThoseSwitchedOnTogetherRunInTheirFirstOrder) {
    LoadScene("[{name: A, Tracer: }, {name: B, Tracer: }, {name: C, Tracer: }, {name: D, Tracer: }]");
    Step();
    // Both the order of switching off and the order of switching on differ from the file's, so
    // neither can pass for the right one.
    for (const char* name : {"B", "D", "C"})
        Object(name)->SetActive(false);
    Step();
    for (const char* name : {"D", "C", "B"})
        Object(name)->SetActive(true);
    Trace();
    Step();
    EXPECT_EQ(std::regex_replace(Trace(), std::regex(R"(\w\.(fixed|late) )"), ""), "A.frame B.frame C.frame D.frame ");
}

TEST_F(LifecycleTest, CreationAndFirstFrameWaitUntilTheObjectIsActive) {
    LoadScene("[{name: P, active: false, children: [{name: A, Tracer: {enabled: false}}]}]");
    Step();
    EXPECT_TRUE(Object("A")->IsActiveSelf());
    EXPECT_FALSE(Object("A")->IsActive());

    Object("P")->SetActive(true);
    Step();
    // Creation needs only an active object, even when the component itself is switched off.
    // Enabling and the first frame wait for the component as well.
    EXPECT_EQ(Trace(), "A.create ");

    Get<Tracer>("A")->SetEnabled(true);
    Object("P")->SetActive(false);
    Step();
    Object("P")->SetActive(true);
    // A frame of no length has no fixed step. The first-frame hook comes only now, since no frame
    // has run while the component was enabled.
    Step(1, 0);
    EXPECT_EQ(Trace(), "A.enable A.disable A.enable A.first A.frame A.late ");
}

TEST_F(LifecycleTest, AFailingHookIsLoggedAndTheFrameGoesOn) {
    LoadScene("[{name: A, Tracer: {throws: true}}, {name: B, Tracer: }]");
    Step();
    EXPECT_THAT(Trace(), testing::HasSubstr("B.frame"));
    EXPECT_EQ(LogWatch::TakeErrors("Tracer on /A: std::runtime_error: tripped"), 1);
}

TEST_F(LifecycleTest, AReplacedSingletonLosesItsComponentAndItsCallbacks) {
    LoadScene("[{name: Old, Tracer: }, {name: New, Tracer: }]");
    Event<> event;
    const Ref<Tracer> old = Get<Tracer>("Old");
    event.Subscribe(old.Get(), [] { FAIL() << "called after its owner"; });
    Service<Tracer>::Replace(old);
    Service<Tracer>::Replace(Get<Tracer>("New"));
    // The old component lives on until the step; only then do it and its subscription go, while
    // its object stays behind empty.
    EXPECT_TRUE(old);

    Step();
    event.Raise();
    EXPECT_FALSE(old);
    EXPECT_EQ(Object("Old")->ComponentCount(), 0);
    EXPECT_EQ(Service<Tracer>::Get(), Get<Tracer>("New"));
}

TEST_F(LifecycleTest, ALocationIsGoneBeforeTheNextIsCreatedAndItsFirstFrameIsShort) {
    LoadScene("[{name: Boot}]");
    const Ref<Scene> first = LoadScene("[{name: A, Tracer: }]");
    AddAsset("scenes/Next", "[{name: B, Tracer: }]");
    // Makes new objects belong to this scene, so that Loose goes when it is unloaded.
    Scenes::SetActive(first);
    const Ref<SceneObject> loose = SceneObject::Create("Loose");
    Step();
    Trace();

    Scenes::UnloadInBackground(first->Path());
    const auto load = Scenes::LoadInBackground("scenes/Next");
    // Frames of no length keep fixed steps out of the trace.
    Step(2, 0);
    EXPECT_TRUE(load->isDone);
    EXPECT_FALSE(loose);
    EXPECT_EQ(Trace(), "A.frame A.late A.disable A.destroy B.create B.enable ");

    Step(1, 5);
    // The frame after a load is given 5 seconds, but the game must not see them as a leap in time.
    EXPECT_LT(Time::Delta(), 0.05f);
}

TEST_F(LifecycleTest, TransformsFollowParentsAndSurviveReparenting) {
    LoadScene(R"(
- {name: Arm, position: [10, 0, 0], rotation: [0, 90, 0], scale: 2, children: [{name: Hand, position: [0, 0, 1]}]}
- {name: Flat, scale: 0}
)");
    const Ref<SceneObject> hand = Object("Hand");
    // The turn of 90 degrees takes forward to positive x, and the scale doubles the distance: 10 +
    // 2 = 12.
    EXPECT_LT(glm::distance(hand->Position(), Vec3(12, 0, 0)), 1e-4f);
    Object("Arm")->SetLocalPosition({0, 5, 0});
    // Leaving the parent keeps the place in the world, so the arm's turn and scale move into the
    // hand's own values.
    hand->SetParent(nullptr);
    EXPECT_LT(glm::distance(hand->Position(), Vec3(2, 5, 0)), 1e-4f);
    EXPECT_LT(glm::distance(hand->Forward(), Math::right), 1e-4f);
    EXPECT_EQ(hand->LocalScale(), Vec3(2));

    hand->SetSiblingIndex(0);
    EXPECT_EQ(Object("Arm")->SiblingIndex(), 1);
    hand->SetParent(Object("Flat"));
    // A parent of scale 0 cannot be divided out, so the local position becomes zero instead of
    // infinite or not a number.
    EXPECT_EQ(hand->LocalPosition(), Vec3(0));
    // The hand hangs below Flat by now, so this would close a circle of parents.
    EXPECT_THROW(Object("Flat")->SetParent(hand), std::logic_error);
}

} // namespace
