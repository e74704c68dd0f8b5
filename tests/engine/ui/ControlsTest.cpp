/*
 * Plays touches, keys and wheel turns into scenes written as text, then checks what buttons,
 * toggles, sliders, text fields, scroll views and the joystick make of them. Show wraps scene text
 * in a canvas named Screen, records clicks by object name and runs a frame; a test then sends raw
 * touches through Finger or whole gestures through Tap, Drag and Hand. Raw input needs a Step
 * before its effect is read. Points are interface units from the middle of a screen of 1080 by
 * 1920, so the right edge is at 540 and the top at 960. The last two tests check the interface
 * audit, whose findings come in scene order.
 */
#include "engine/scene/Register.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphics.h"
#include "engine/ui/controls/Joystick.h"
#include "engine/ui/controls/ScrollView.h"
#include "engine/ui/controls/Slider.h"
#include "engine/ui/controls/TextField.h"
#include "support/EngineTest.h"
#include "support/Interface.h"

namespace {

using testing::AllOf, testing::ElementsAre, testing::Gt, testing::HasSubstr, testing::IsEmpty, testing::Lt;
using testing::SizeIs, testing::ThrowsMessage;

// Writes what it hears as words in one string, so a single comparison checks both the number and
// the order of presses and releases. It sits beside a Button on the same object to show that the
// two are told of a touch independently.
class FingerLog : public Component, public PointerHandler {
public:
    static void Describe(Fields<FingerLog>& fields);
    std::string heard;

private:
    void OnPointerDown(const PointerEvent&) override { heard += "down "; }
    void OnPointerUp(const PointerEvent&) override { heard += "up "; }
};
REGISTER_COMPONENT(FingerLog) {}

class ControlsTest : public EngineTest {
protected:
    // The text must begin with a line break and keep its indent of four spaces, since it is pasted
    // straight after the children key. The CanvasGroup on Screen lets a test switch the whole
    // interface off at once.
    void Show(const std::string& children) {
        LoadScene("- name: Screen\n  Canvas:\n  CanvasGroup:\n  children:" + children);
        // Inactive buttons are included, so one that a test shows later reports its clicks too.
        for (const Ref<Button>& button : Scenes::FindAll<Button>(Search::IncludeInactive))
            button->Clicked.Subscribe(button, [this, button] { clicks.push_back(button->Object().Name()); });
        Step();
    }

    /// A view of 600 by 600 on twenty buttons, 200 apart.
    Ref<ScrollView> ShowList(std::string_view options, std::string_view content) {
        std::string items;
        for (int i = 0; i < 20; ++i)
            items += fmt::format("{{name: Item{}, Rect: {{size: 200}}, Button: , FingerLog: }}, ", i);
        // The text goes through fmt, so a brace meant for the scene is doubled and a single pair
        // marks a slot. The rows add up to 20 * 200 = 4000 units in a view of 600, which leaves
        // 3400 to scroll; the expected numbers of the scrolling tests rest on that.
        Show(fmt::format(R"(
    - name: List
      Rect: {{size: 600}}
      ScrollView: {{content: Content, {}}}
      children:
        - {{name: Content, {}, children: [{}]}}
        - name: Bar
          Rect: {{anchor: Right, width: 20}}
          Panel:
          ScrollBar: {{handle: Handle, vertical: true}}
          children: [{{name: Handle, Rect: }}])",
                         options, content, items));
        return Get<ScrollView>("List");
    }
    Ref<ScrollView> ShowColumn() { return ShowList("bar: Bar", "Rect: {anchor: Top, fit: Height}, Column: "); }

    // Matches a part of the message, so a test names the reason for a failure without repeating
    // the whole text.
    static auto FailsWith(std::string text) { return ThrowsMessage<std::runtime_error>(HasSubstr(text)); }
    // Takes interface units and hands on pixels, which is what the input expects. The id tells
    // fingers apart, so a touch must be moved and ended under the id it began with.
    static void Finger(int id, TouchChange change, Vec2 point) {
        Input::SendTouch(id, change, Screen::ToPixels(point));
    }

    // One entry for each click, so a repeated click shows up as a repeated name.
    std::vector<std::string> clicks;
};

TEST_F(ControlsTest, AButtonClicksOnlyWhenItMayButItsHoldHandlerAlwaysHears) {
    Show(R"(
    - name: Buy
      Rect: {size: 200}
      Button: {onClick: [Thanks.Show]}
      FingerLog:
      children: [{name: Face, Panel: }]
    - {name: Thanks, active: false})");
    // The touch begins and ends before any frame runs, so both changes reach the button in the
    // same step and must still make a click.
    Finger(0, TouchChange::Began, {0, 0});
    Finger(0, TouchChange::Ended, {0, 0});
    Step();
    EXPECT_THAT(clicks, ElementsAre("Buy")) << "a tap shorter than a frame";
    EXPECT_TRUE(Object("Thanks")->IsActive());

    // The button reaches 100 units from the middle, so a finger lifted at 300 is outside it and
    // the release is no click.
    Perform(Hand::Drag({0, 0}, {300, 0}, 0.1));

    Get<Button>("Buy")->SetInteractable(false);
    Hold("Buy", 0.2);
    Get<Button>("Buy")->SetInteractable(true);

    // The button itself is interactable again here, so only the group above it can stop this tap.
    Get<CanvasGroup>("Screen")->SetInteractable(false);
    Tap("Buy");
    Get<CanvasGroup>("Screen")->SetInteractable(true);

    Perform(Hand::Press("Buy"));
    EXPECT_TRUE(Get<Button>("Buy")->IsPressed());
    // The finger is taken away rather than lifted by the player: the button must come out of its
    // pressed state without a click.
    Input::SendReleaseAll();
    Step();
    EXPECT_FALSE(Get<Button>("Buy")->IsPressed());

    EXPECT_THAT(clicks, SizeIs(1));
    // Five pairs: the tap, the drag out, the hold while disabled, the tap under the disabled group
    // and the press that was cancelled. Only the first of them clicked.
    EXPECT_EQ(Get<FingerLog>("Buy")->heard, "down up down up down up down up down up ");
}

TEST_F(ControlsTest, ATapGoesToWhatIsInFront) {
    Show(R"(
    - {name: Popup, Canvas: {order: 1}, CanvasGroup: , Panel: }
    - {name: Buy, Rect: {size: 200}, Button: }
    - {name: Caption, Label: {text: Lets taps through}}
    - {name: Away, Rect: {size: 200, offset: [900, 0]}, Button: }
    - {name: Faded, Rect: {anchor: Top, size: 200}, CanvasGroup: {alpha: 0}, Button: }
    - name: Window
      Rect: {anchor: Bottom, size: 200}
      Mask:
      children: [{name: Cut, Rect: {size: 200, offset: [300, 0]}, Button: }])");
    // Tapping by name throws when a finger could not reach the target, and the message tells why.
    // Popup fills a canvas of higher order, Away spans 800 to 1000 where the screen ends at 540,
    // and Faded has an alpha of 0.
    EXPECT_THAT([] { Tap("Buy"); }, FailsWith("covered by /Screen/Popup"));
    EXPECT_THAT([] { Tap("Away"); }, FailsWith("off the screen"));
    EXPECT_THAT([] { Tap("Faded"); }, FailsWith("not visible"));

    // A canvas that takes no input and a group that does not catch it are two separate ways to let
    // taps through. The canvas is switched back on before the group is tried, so the second tap
    // depends on the group alone.
    Get<Canvas>("Popup")->SetInputEnabled(false);
    Tap("Buy");
    Get<Canvas>("Popup")->SetInputEnabled(true);
    Get<CanvasGroup>("Popup")->SetCatchesInput(false);
    Tap("Buy");
    EXPECT_TRUE(Pointer::IsOverInterface());
    // The window's mask ends at 100 while Cut starts at 200, so Cut is wholly masked away and
    // cannot be touched. Popup no longer catches input and Caption lets taps through, which leaves
    // nothing under the finger.
    Perform(Hand::TapAt(Get<Rect>("Cut")->ScreenBounds().Center()));
    EXPECT_FALSE(Pointer::IsOverInterface());
    EXPECT_THAT(clicks, ElementsAre("Buy", "Buy"));
}

TEST_F(ControlsTest, APressThatClosesItsWindowDoesNotReachTheWorld) {
    Show("\n    - {name: Close, Button: {onClick: [Screen.Hide]}}");
    Finger(0, TouchChange::Began, {0, 0});
    Finger(0, TouchChange::Ended, {0, 0});
    // Within this one step the click hides Screen, and with it the button. The press must still
    // count as over the interface for the rest of the frame, or game code that asks afterwards
    // would take it for a press on the world.
    Step();
    EXPECT_TRUE(Input::WasPointerPressed());
    EXPECT_TRUE(Pointer::IsOverInterface());
}

TEST_F(ControlsTest, ADragFromAButtonScrollsCoastsAndSpringsBack) {
    const auto list = ShowColumn();
    float reported = -1;
    list->ValueChanged.Subscribe(list, [&](float position) { reported = position; });

    // The drag starts on a button, which hears the press and one release but gives no click,
    // because the view takes the finger over for scrolling.
    Drag("Item1", {0, 200}, 0.2);
    EXPECT_THAT(clicks, IsEmpty());
    EXPECT_EQ(Get<FingerLog>("Item1")->heard, "down up ");
    const float released = list->Content().Offset().y;
    EXPECT_NEAR(released, 200, 50);
    // The view coasts after the release. The wait has to come before the position is compared,
    // since the last value reported matches the offset only once the view is at rest.
    ASSERT_TRUE(RunUntil([&] { return !list->IsMoving(); }));
    EXPECT_GT(list->Content().Offset().y, released + 100);
    // Position 1 is the top and 0 the bottom, so with 3400 units of travel an offset of 850 would
    // report 0.75.
    EXPECT_FLOAT_EQ(reported, 1 - list->Content().Offset().y / 3400);

    // From the very top a pull downwards goes past the end: the offset turns negative but stays
    // short of the finger's 200, and the view then returns to 0 by itself.
    list->SetNormalizedPosition(1);
    Drag("Item1", {0, -200}, 0.2);
    EXPECT_THAT(list->Content().Offset().y, AllOf(Lt(0), Gt(-200)));
    Run(2);
    EXPECT_NEAR(list->Content().Offset().y, 0, 0.01);
}

TEST_F(ControlsTest, TheWheelTheBarAndATapByNameScroll) {
    const auto list = ShowColumn();
    // The wheel has no point of its own, so the pointer is first put over the view that should
    // scroll.
    Input::SendHover(Screen::ToPixels({0, 0}));
    Input::SendWheel(-100);
    Run(2);
    EXPECT_NEAR(list->NormalizedPosition(), 0, 0.001);

    // The handle covers the share of the content in view, 600 / 4000 of a bar 600 long, which is
    // 90. That leaves 510 to travel, and 255 is half of it.
    Drag("Handle", {0, 255});
    EXPECT_NEAR(list->NormalizedPosition(), 0.5, 0.03);

    // At the middle of the list neither row is in view, so each tap has to scroll its target in
    // before it can land.
    Tap("Item19");
    Tap("Item0");
    EXPECT_THAT(clicks, ElementsAre("Item19", "Item0"));

    list->ScrollTo(*Get<Rect>("Item7"));
    EXPECT_NEAR(Object("Item7")->Position().y, 0, 0.01);
    // Revealing moves the least way: a row below stops at the bottom edge, one in view stays, one above at the top.
    list->Reveal(*Get<Rect>("Item10"));
    // With Item7 in the middle, Item10 stands at -600. The view ends at -300 and a row reaches 100
    // from its centre, so the row stops at -200. Item9 is then at 0 and moves nothing, while
    // Item5, at 800, comes down to 200.
    EXPECT_NEAR(Object("Item10")->Position().y, -200, 0.01);
    list->Reveal(*Get<Rect>("Item9"));
    EXPECT_NEAR(Object("Item10")->Position().y, -200, 0.01);
    list->Reveal(*Get<Rect>("Item5"));
    EXPECT_NEAR(Object("Item5")->Position().y, 200, 0.01);

    // Two rows of 200 fit into 600 with room to spare, so there is nothing to scroll and the bar
    // goes away.
    for (int i = 2; i < 20; ++i)
        Object(fmt::format("Item{}", i))->SetActive(false);
    Step();
    EXPECT_TRUE(IsVisible("Item0"));
    EXPECT_FALSE(IsVisible("Bar"));
}

TEST_F(ControlsTest, ASnappingViewRestsOnAChild) {
    const auto list = ShowList("horizontal: true, snap: true", "Rect: {anchor: Left, fit: Width}, Row: ");
    std::vector<int> selected;
    list->PanelSelected.Subscribe(list, [&](int index) { selected.push_back(index); });

    EXPECT_EQ(list->CenteredIndex(), 0);
    Run(1);
    EXPECT_NEAR(Object("Item0")->Position().x, 0, 0.01);

    // Item2 starts at 400 and the drag brings it to about 30, nearer the middle than Item1 at
    // about -170, so the view settles on Item2. Two seconds make the drag slow, so that distance
    // rather than speed decides. Passing Item1 is not reported.
    Drag("Item1", {-370, 0}, 2);
    Run(1);
    EXPECT_NEAR(Object("Item2")->Position().x, 0, 0.01);
    EXPECT_EQ(list->CenteredIndex(), 2);
    EXPECT_THAT(selected, ElementsAre(2));
}

TEST_F(ControlsTest, TogglesOfAGroupExcludeEachOther) {
    Show(R"(
    - name: Tabs
      Row:
      children:
        - {name: A, Toggle: {isOn: true, group: Tabs}}
        - {name: B, Toggle: {group: Tabs, onState: Tick}, children: [{name: Tick}]}
        - {name: Lone, Toggle: {isOn: true}})");
    EXPECT_FALSE(Object("Tick")->IsActive());
    // The second tap must leave B on: a tap on the chosen toggle of a group does not clear it.
    // Lone has no group, so the others leave it alone and a tap does turn it off.
    Tap("B");
    Tap("B");
    EXPECT_TRUE(Object("Tick")->IsActive());
    EXPECT_FALSE(Get<Toggle>("A")->IsOn());
    EXPECT_TRUE(Get<Toggle>("Lone")->IsOn());
    Tap("Lone");
    EXPECT_FALSE(Get<Toggle>("Lone")->IsOn());
}

TEST_F(ControlsTest, ASliderFollowsTheFinger) {
    Show(R"(
    - name: Share
      Rect: {size: [400, 100]}
      Slider: {fill: Fill, handle: Knob, max: 10, wholeNumbers: true}
      children: [{name: Fill, Rect: }, {name: Knob, Rect: {size: 60}}])");
    // The slider runs from -200 to 200, so -85 is 115 / 400 of the way, or 2.875 out of 10, which
    // rounds to 3. The fill is then 0.3 * 400 = 120 wide and the knob stands at -200 + 120 = -80.
    Perform(Hand::TapAt({-85, 0}));
    EXPECT_EQ(Get<Slider>("Share")->Value(), 3);
    EXPECT_NEAR(Get<Rect>("Fill")->Width(), 120, 0.01);
    EXPECT_NEAR(Object("Knob")->Position().x, -80, 0.01);

    // The finger ends beyond the right end and above the slider. It is still followed there, and
    // the value stops at the maximum.
    Drag("Knob", {500, 300});
    EXPECT_EQ(Get<Slider>("Share")->Value(), 10);
}

TEST_F(ControlsTest, ATextFieldCountsCharactersAndKeepsTheKeysWhileFocused) {
    Show(R"(
    - {name: Name, Rect: {size: [400, 100]}, Label: , TextField: {label: ., maxLength: 4}})");
    Tap("Name");
    // Five letters against a limit of four leave "Ёжик", and the backspace takes one more. Each of
    // these letters is two bytes in UTF-8, so a limit counted in bytes would keep only two.
    Perform(Hand::Type("Ёжики"));
    Perform(Hand::PressKey(Key::Backspace));
    Input::SendKey(Key::W, true);
    Step();
    EXPECT_EQ(Input::Axes(), Vec2(0));

    // The tap outside ends the focus. W was never released, so the same held key now moves the
    // axes.
    Perform(Hand::TapAt({0, 500}));
    EXPECT_THAT(VisibleTexts(), ElementsAre("Ёжи"));
    EXPECT_EQ(Input::Axes(), Vec2(0, 1));
}

TEST_F(ControlsTest, TheJoystickTakesFreeTouchesAndKeys) {
    LoadScene("- {name: Stick, prefab: prefabs/Joystick}");
    Show("\n    - {name: Shop, Rect: {anchor: Top, height: 400}, Button: }");
    const auto stick = Get<Joystick>("Stick");
    // Shop covers heights 560 to 960, so this finger belongs to the button and must not push the
    // stick, however far it moves.
    Finger(0, TouchChange::Began, {0, 800});
    Finger(0, TouchChange::Moved, {200, 800});
    Step();
    EXPECT_EQ(stick->Direction(), Vec2(0));

    Finger(1, TouchChange::Began, {100, -300});
    // Half the reach to the left gives -0.5. The first finger lifts in the same step and still
    // clicks Shop, so the two touches do not disturb each other.
    Finger(1, TouchChange::Moved, {100 - stick->Reach() / 2, -300});
    Finger(0, TouchChange::Ended, {200, 800});
    Step();
    EXPECT_EQ(stick->Direction(), Vec2(-0.5f, 0));
    EXPECT_THAT(clicks, ElementsAre("Shop"));

    Input::SendKey(Key::Up, true);
    Input::SendKey(Key::D, true);
    Object("Stick")->SetActive(false);
    Step();
    // A hidden stick reads zero even with keys held down. Once shown again it answers to the keys
    // alone, although finger 1 was never lifted; up and right together are cut to length 1, hence
    // the square root of 0.5.
    EXPECT_EQ(stick->Direction(), Vec2(0));
    Object("Stick")->SetActive(true);
    EXPECT_NEAR(stick->Horizontal(), std::sqrt(0.5), 1e-6);
}

TEST_F(ControlsTest, TheJoysticksRingStandsWholeOnTheScreenWhereATouchBeginsByAnEdge) {
    LoadScene("- {name: Stick, prefab: prefabs/Joystick}");
    const auto stick = Get<Joystick>("Stick");
    const Box2 screen = Screen::Bounds();
    // Only 20 units from both edges, so a ring centred on the finger would stick out. The ring is
    // moved inwards, but the push is still measured from the touch itself.
    const Vec2 corner = screen.min + 20.f;
    Finger(0, TouchChange::Began, corner);
    Finger(0, TouchChange::Moved, corner + Vec2(stick->Reach() / 2, 0));
    Step();
    const Box2 ring = Get<Rect>("Stick/Ring")->ScreenBounds();
    EXPECT_GE(ring.min.x, screen.min.x);
    EXPECT_GE(ring.min.y, screen.min.y);
    EXPECT_EQ(stick->Direction(), Vec2(0.5f, 0)) << "read from where the finger came down";
    const Box2 knob = Get<Rect>("Stick/Ring/Knob")->ScreenBounds();
    EXPECT_NEAR(knob.Center().x - ring.Center().x, stick->Reach() / 2, 0.5f) << "the knob shows the push";

    Finger(0, TouchChange::Ended, corner);
    Finger(1, TouchChange::Began, {0, 0});
    Step();
    EXPECT_EQ(Get<Rect>("Stick/Ring")->ScreenBounds().Center(), Vec2(0)) << "away from the edges, under the finger";
}

TEST_F(ControlsTest, TwoFingersPinch) {
    Finger(0, TouchChange::Began, {-100, 0});
    Finger(1, TouchChange::Began, {100, 0});
    Step();
    Finger(1, TouchChange::Moved, {200, 0});
    Finger(1, TouchChange::Moved, {300, 0});
    Step();
    // The fingers go from 200 apart to 400, so the pinch is 2. Both moves fall into one frame and
    // count together; a frame without movement gives 1, which changes nothing when used as a
    // factor.
    EXPECT_EQ(Input::Pinch(), 2);
    Step();
    EXPECT_EQ(Input::Pinch(), 1);
}

TEST_F(ControlsTest, PathsPickByAncestorNumberAndText) {
    Show(R"(
    - name: Cards
      Column:
      children:
        - {name: Card, children: [{name: First, Button: , Label: {text: Buy}}]}
        - {name: Card, children: [{name: Second, Button: , Label: {text: "<b>Buy</b>"}}]}
        - {name: Hidden, active: false, Label: {text: Secret}})");
    // No object is named Buy, so the label's text is what matches, and the first match is taken.
    // Numbers after # count from 1 among objects of the same name, and bold tags do not count as
    // text.
    Tap("Buy");
    Tap("Cards/Card#2/Buy");
    EXPECT_THAT(clicks, ElementsAre("First", "Second"));
    EXPECT_THAT(VisibleTexts(), ElementsAre("Buy", "Buy"));
    EXPECT_THAT(VisibleTexts("Card#1"), ElementsAre("Buy"));
    EXPECT_FALSE(IsVisible("Card#3"));
}

TEST_F(ControlsTest, TheAuditNamesEachFlaw) {
    // The list stays loaded beside the scene that follows. Its rows beyond the view are expected
    // to bring no findings, since they can be scrolled to.
    ShowColumn();
    Show(R"(
    - {name: Fine, Rect: {size: [300, 96], offset: [0, 400]}, Button: , Label: {text: Shrinks to fit here, size: 60}}
    - {name: Edge, Rect: {anchor: Right, size: 100, pivot: 0.5}, Panel: }
    - {name: Tiny, Rect: {size: [200, 80]}, Button: }
    - {name: Faint, Label: {text: Small print, size: 24}}
    - {name: Wordy, Rect: {size: [100, 40], offset: [0, -400]}, Label: {text: Much too long for it}}
    - {name: Broken, Rect: {size: [160, 200]}, Label: {text: Regeneration}}
    - {name: Tight, Rect: {size: 100}, Row: , children: [{name: Wide, Rect: {width: 150}}]})");
    // Edge is centred on the screen's side and spans 490 to 590 against 540. Tiny is 80 high where
    // Fine passes with 96. Broken has height to spare, but its single word is wider than 160.
    // Fine's text is too big as set, yet may shrink to fit.
    EXPECT_THAT(AuditInterface(),
                ElementsAre(HasSubstr("Edge is off the screen"), HasSubstr("Tiny is too small to tap"),
                            HasSubstr("Faint is too small to read"), HasSubstr("Wordy has no room"),
                            HasSubstr("Broken has no room"), HasSubstr("Wide overflows its parent")));
}

} // namespace

namespace {

TEST_F(ControlsTest, TheAuditFindsATextThatSomethingDrawnLaterCuts) {
    // Two texts that share a box cut nothing while their letters stand apart, nor does a copy drawn as a shadow, nor a
    // panel's words while it fades in over a window.
    Show(R"(
    - {name: Hint, Rect: {size: [700, 100], offset: [0, 400]}, Label: {text: Follow the golden arrow, size: 48}}
    - {name: Arrow, Rect: {size: 100, offset: [-300, 400]}, Image: {sprite: Gold}}
    - {name: Veiled, Rect: {size: [300, 80], offset: [0, 250]}, Label: {text: Under a lock}}
    - name: Veil
      Rect: {size: [400, 120], offset: [0, 250]}
      Panel: {color: grey}
      children: [{name: Padlock, Rect: {size: 60, offset: [-100, 0]}, Image: {sprite: Gold}}]
    - name: Card
      Rect: {size: [700, 120], offset: [0, 100]}
      Panel: {color: white}
      children: [{name: OnItsCard, Label: {text: Stands on its own card}}]
    - {name: Dimmed, Rect: {size: [700, 100], offset: [0, -100]}, Label: {text: Under a shade}}
    - {name: Shade, Rect: {size: [700, 100], offset: [0, -100]}, Panel: {color: black 0.3}}
    - {name: Backdrop, Panel: {color: black 0.8}}
    - {name: Beside, Rect: {size: [400, 100], offset: [0, -300]}, Label: {text: Clear of it}}
    - {name: Dot, Rect: {size: 60, offset: [260, -300]}, Image: {sprite: Gold}}
    - name: Front
      Canvas: {order: 5}
      children: [{name: Popup, Rect: {size: [300, 200], offset: [0, 100]}, Panel: {color: white}}]
    - {name: Caption, Rect: {size: [300, 60], offset: [0, -500]}, Label: {text: Stats}}
    - name: Button
      Rect: {size: 150, offset: [0, -650]}
      children:
        - {name: Marker, Canvas: {order: 5, input: false}, Rect: {size: 100, offset: [30, 150]}, Image: {sprite: Gold}}
    - {name: Name, Rect: {size: [500, 60], offset: [0, -800]}, Label: {text: A very long name, size: 48}}
    - {name: Price, Rect: {size: [500, 60], offset: [40, -800]}, Label: {text: 1200 coins, size: 48}}
    - {name: Left, Rect: {size: [600, 60], offset: [0, 600]}, Label: {text: Left, size: 40, align: Left}}
    - {name: Right, Rect: {size: [600, 60], offset: [0, 600]}, Label: {text: Right, size: 40, align: Right}}
    - {name: Title, Rect: {size: [500, 80], offset: [0, 750]}, Label: {text: Its own shadow, size: 48}}
    - {name: TitleCopy, Rect: {size: [500, 80], offset: [4, 746]}, Label: {text: Its own shadow, size: 48}}
    - {name: Behind, Rect: {size: [500, 60], offset: [0, -900]}, Label: {text: A row of the window, size: 48}}
    - name: Fading
      Rect: {size: [500, 60], offset: [20, -900]}
      CanvasGroup: {alpha: 0.3}
      children: [{name: Words, Label: {text: A panel coming in, size: 48}}])");
    // Arrow spans -350 to -250 over the start of Hint, and Marker, at -650 + 150 = -500, lands on
    // Caption although its parent lies below. Veil hides its text entirely, Shade and Backdrop are
    // see-through, and Dot starts at 230 where the box of Beside ends at 200, so none of these is
    // reported.
    EXPECT_THAT(AuditInterface(), ElementsAre(HasSubstr("/Screen/Hint is covered by /Screen/Arrow"),
                                              HasSubstr("/Screen/Caption is covered by /Screen/Button/Marker"),
                                              HasSubstr("/Screen/Name is covered by /Screen/Price")));
}

} // namespace
