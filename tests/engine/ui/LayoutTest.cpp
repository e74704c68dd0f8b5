/*
 * Checks where the layout system puts rectangles and how often it does the work. Show loads scene
 * text under a canvas and runs a frame, and Sides then reads a rectangle's edges in interface
 * units from the middle of the screen. Later changes are laid out by the next Step, or at once by
 * RebuildLayout. Stairs is a small layout of the test's own that counts its runs, which is how
 * needless or missing rebuilds are noticed.
 */
#include "engine/platform/Display.h"
#include "engine/render/Camera.h"
#include "engine/scene/Register.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphics.h"
#include "engine/ui/Layouts.h"
#include "support/EngineTest.h"

namespace {

/// A game's own layout: a staircase of children at their preferred sizes.
class Stairs : public Layout {
public:
    static void Describe(Fields<Stairs>& fields);
    // Arrange runs once for each axis, so only the vertical pass is counted and one full layout
    // adds one.
    int runs = 0;

private:
    void Arrange(Axis axis) override {
        runs += axis == Vertical;
        float start = 0;
        for (const Ref<Rect>& child : Children()) {
            // The size is read back after placing, so the next child starts where this one really
            // ends.
            child->Place(axis, start, child->Hint(axis).preferred);
            start += child->Size()[axis];
        }
    }
};
REGISTER_COMPONENT(Stairs) {}

class LayoutTest : public EngineTest {
protected:
    // The text must begin with a line break and be indented by four spaces to fall under the
    // children key. The frame at the end lays the scene out before a test reads it.
    void Show(const std::string& children) {
        LoadScene("- name: Screen\n  Canvas:\n  children:" + children);
        Step();
    }

    /// Left, bottom, right and top.
    static std::array<int, 4> Sides(std::string_view name) {
        const Box2 box = Get<Rect>(name)->ScreenBounds();
        using Math::RoundToInt;
        // Rounded to whole units, so that small floating point errors do not fail an exact
        // comparison.
        return {RoundToInt(box.min.x), RoundToInt(box.min.y), RoundToInt(box.max.x), RoundToInt(box.max.y)};
    }
};

using testing::ElementsAre;

TEST_F(LayoutTest, RectsFollowTheirAnchorsOnAnyScreen) {
    Show(R"(
    - name: Plain
      children:
        - {name: Bar, Rect: {anchor: Top, height: 100, margin: [20, 10]}}
        - {name: Corner, Rect: {anchor: BottomRight, size: 100, offset: [-5, 5]}}
        - {name: Pinned, Rect: {anchor: Left, size: 100, pivot: 0.5}}
        - {name: Half, Rect: {span: [0.5, 0, 1, 0.5]}}
    - {name: Closed, active: false, Canvas: , Rect: {anchor: Right, width: 80}})");
    // The screen reaches 540 sideways and 960 up. Bar keeps margins of 20 and 10, giving 520 and
    // 950; Corner moves 5 inwards from both edges; Pinned has its centre on the left edge, so half
    // of it is outside.
    EXPECT_THAT(Sides("Bar"), ElementsAre(-520, 850, 520, 950));
    EXPECT_THAT(Sides("Corner"), ElementsAre(435, -955, 535, -855));
    EXPECT_THAT(Sides("Pinned"), ElementsAre(-590, -50, -490, 50));
    EXPECT_THAT(Sides("Half"), ElementsAre(0, -960, 540, 0));

    // A landscape screen holds fewer units along its height, so that nothing on it shrinks.
    Display::Resize({1024, 768});
    Step();
    EXPECT_THAT(Sides("Bar"), ElementsAre(-980, 640, 980, 740));
    EXPECT_THAT(Sides("Corner"), ElementsAre(895, -745, 995, -645));
    // Closed was inactive while the screen changed size, and its rectangle must follow all the
    // same. The screen is now 2000 by 1500 units, so its right edge is at 1000.
    EXPECT_THAT(Sides("Closed"), ElementsAre(920, -750, 1000, 750));

    Display::Resize({1080, 2400});
    Step();
    EXPECT_THAT(Sides("Bar"), ElementsAre(-520, 1090, 520, 1190));
}

TEST_F(LayoutTest, ObjectsCanBeMovedClonedAndReparented) {
    Show(R"(
    - {name: Coin, Rect: {anchor: TopLeft, size: 100, offset: [10, -10]}}
    - {name: Purse, Rect: {anchor: Bottom, size: 400}})");
    const Ref<SceneObject> coin = Object("Coin");
    // Moving the object and setting the rectangle's offset are the same thing: 30 to the right
    // turns an offset of 10 into 40.
    coin->SetLocalPosition(coin->LocalPosition() + Vec3(30, 0, 0));
    Step();
    EXPECT_EQ(Get<Rect>("Coin")->Offset(), Vec2(40, -10));

    coin->Clone({.parent = Object("Purse")})->SetName("Copy");
    // Purse has its top left corner at (-200, -560), and the offset (40, -10) from there gives
    // -160 and -570.
    EXPECT_THAT(Sides("Copy"), ElementsAre(-160, -670, -60, -570)) << "the same offset from the new parent's corner";

    const auto before = Sides("Coin");
    // By default a new parent leaves the object where it is on the screen. Keep::LocalPlace keeps
    // the offset from the parent's corner instead, which puts Copy exactly where Coin was at
    // first.
    coin->SetParent(Object("Purse"));
    Step();
    EXPECT_EQ(Sides("Coin"), before);

    Object("Copy")->SetParent(Object("Screen"), SceneObject::Keep::LocalPlace);
    EXPECT_EQ(Sides("Copy"), before);
}

TEST_F(LayoutTest, ARowSharesOutSpareRoomAndShortage) {
    Show(R"(
    - name: Line
      Rect: {size: [620, 120]}
      Row: {spacing: 10, padding: 10}
      children:
        - {name: A, Rect: {size: [200, 50], minSize: [100, 0]}}
        - {name: B, Rect: {width: 80, grow: 1}}
        - {name: C, Rect: {grow: 2}}
        - {name: Badge, Rect: {size: 20, ignoreLayout: true}})");
    // Padding and two gaps leave 620 - 20 - 20 = 580. The children ask for 200 + 80 + 0, and the
    // spare 300 is shared 1 to 2, so B gets 180 and C 200. Badge takes no part, not even a gap.
    EXPECT_THAT(Sides("A"), ElementsAre(-300, -25, -100, 25));
    EXPECT_THAT(Sides("B"), ElementsAre(-90, -50, 90, 50));
    EXPECT_THAT(Sides("C"), ElementsAre(100, -50, 300, 50));
    EXPECT_THAT(Sides("Badge"), ElementsAre(-10, -10, 10, 10));

    // Now 230 is left for a wish of 280. A alone has a smaller minimum, so it gives up the whole
    // 50 and B keeps its 80.
    Get<Rect>("Line")->SetWidth(270);
    Step();
    EXPECT_EQ(Get<Rect>("A")->Width(), 150);
    EXPECT_EQ(Get<Rect>("B")->Width(), 80);
}

TEST_F(LayoutTest, AFittedColumnFollowsItsChildren) {
    Show(R"(
    - name: List
      Rect: {anchor: Top, width: 300, fit: Height}
      Column: {spacing: 10}
      children:
        - {name: A, Rect: {height: 100}}
        - name: Cells
          Grid: {cellSize: 100, spacing: 20}
          children: [{name: One}, {name: Two}, {name: Three}]
        - {name: Card, active: false, Row: , children: [{name: Words, Label: {text: Short}}]})");
    // Three cells would need 340 of the 300 available, so the grid makes two columns and two rows,
    // 220 high. With A and one gap that is 330, and 960 - 330 = 630. The inactive Card adds
    // neither height nor gap.
    EXPECT_THAT(Sides("List"), ElementsAre(-150, 630, 150, 960));
    EXPECT_THAT(Sides("Three"), ElementsAre(-110, 630, -10, 730));

    Object("A")->SetSiblingIndex(1);
    Object("Three")->Destroy();
    Step(2);
    // The grid, now first, is down to one row of 100, so A starts at 960 - 100 - 10 = 850.
    EXPECT_THAT(Sides("A"), ElementsAre(-150, 750, 150, 850));

    Object("A")->SetActive(false);
    Object("Card")->SetActive(true);
    Step();
    const float oneLine = Get<Rect>("Words")->Height();
    EXPECT_EQ(Get<Rect>("List")->Height(), 110 + oneLine);

    Object("Screen")->SetActive(false);
    Get<Label>("Words")->SetText("Far too many words for one line");
    // No frame is run here: the rebuild is immediate and works on a hidden canvas too, so a window
    // can be measured before it is shown.
    Get<Rect>("List")->RebuildLayout();
    EXPECT_GT(Get<Rect>("List")->Height(), 110 + 1.5f * oneLine);
    EXPECT_FALSE(Get<Label>("Words")->Typeset().Overflows());
}

// A row whose buttons are all hidden stays where it is, for its buttons to come back, but leaves no hole in the column.
TEST_F(LayoutTest, AColumnGivesNoGapToAChildWithNothingShown) {
    Show(R"(
    - name: List
      Rect: {anchor: Top, width: 300, fit: Height}
      Column: {spacing: 10}
      children:
        - {name: A, Rect: {height: 100}}
        - name: Offers
          Rect: {fit: Both}
          Row:
          children: [{name: Offer, active: false, Rect: {size: 50}}]
        - {name: B, Rect: {height: 100}}
        - {name: Hidden, Rect: {fit: Both}, Row: })");
    // Offers and Hidden show nothing and get no gap, so the height is 100 + 10 + 100. Once Offer
    // appears, its row adds 50 and a gap of 10.
    EXPECT_THAT(Sides("A"), ElementsAre(-150, 860, 150, 960));
    EXPECT_THAT(Sides("B"), ElementsAre(-150, 750, 150, 850));
    EXPECT_EQ(Get<Rect>("List")->Height(), 210);

    Object("Offer")->SetActive(true);
    Step();
    EXPECT_THAT(Sides("Offer"), ElementsAre(-25, 800, 25, 850));
    EXPECT_THAT(Sides("B"), ElementsAre(-150, 690, 150, 790));
    EXPECT_EQ(Get<Rect>("List")->Height(), 270);
}

// A list with a most height is as tall as its rows up to that height, so that a window keeps to a short screen and
// scrolls what it cannot show; it follows its rows as they come and go.
TEST_F(LayoutTest, AListWithAMostHeightFitsItsRowsUpToIt) {
    Show(R"(
    - name: Window
      Rect: {anchor: Top, width: 300, fit: Height}
      Column: {spacing: 10}
      children:
        - {name: Title, Rect: {height: 50}}
        - name: List
          Rect: {maxSize: [0, 250]}
          ScrollView: {content: Rows}
          children:
            - name: Rows
              Rect: {anchor: Top, fit: Height}
              Column: {spacing: 10}
              children:
                - {name: One, Rect: {height: 100}}
                - {name: Two, Rect: {height: 100}, active: false}
                - {name: Three, Rect: {height: 100}, active: false})");
    EXPECT_EQ(Get<Rect>("List")->Height(), 100);
    // Title, a gap and the one visible row: 50 + 10 + 100.
    EXPECT_EQ(Get<Rect>("Window")->Height(), 160);

    Object("Two")->SetActive(true);
    Step(2);
    EXPECT_EQ(Get<Rect>("List")->Height(), 210);
    Object("Three")->SetActive(true);
    Step(2);
    // Three rows with two gaps make 320. The view stops at 250 and the window at 50 + 10 + 250 =
    // 310, while Rows keeps its full height to be scrolled.
    EXPECT_EQ(Get<Rect>("List")->Height(), 250) << "no taller than its most";
    EXPECT_EQ(Get<Rect>("Window")->Height(), 310);
    EXPECT_EQ(Get<Rect>("Rows")->Height(), 320);
}

TEST_F(LayoutTest, ALayoutRunsOnlyAfterAChange) {
    Show(R"(
    - name: Steps
      Rect: {size: 400}
      Stairs:
      children: [{name: A, Rect: {size: 100}}, {name: B, Rect: {size: 50}, Label: {text: Same}}])");
    // B begins where A ends, 100 right of and below the parent's top left corner at (-200, 200).
    EXPECT_THAT(Sides("B"), ElementsAre(-100, 50, -50, 100));

    // Setting the text it already has and changing the scale do not alter any size the layout
    // works with, so five frames add no run.
    Get<Label>("B")->SetText("Same");
    Object("B")->SetLocalScale(Vec3(2));
    Step(5);
    EXPECT_EQ(Get<Stairs>("Steps")->runs, 1);

    Get<Rect>("A")->SetSize({10, 10});
    Step(5);
    EXPECT_EQ(Get<Stairs>("Steps")->runs, 2);
}

TEST_F(LayoutTest, ARebuildRunsOnlyItsCanvasAndAHiddenLayoutWaitsUntilShown) {
    LoadScene(R"(
- name: Screen
  Canvas:
  children: [{name: Steps, Rect: {size: 400}, Stairs: , children: [{name: A, Rect: {size: 100}}]}]
- name: Other
  Canvas:
  children: [{name: More, Rect: {size: 400}, Stairs: , children: [{name: B, Rect: {size: 100}}]}])");
    Step();
    const Ref<Stairs> steps = Get<Stairs>("Steps"), more = Get<Stairs>("More");
    Get<Rect>("A")->SetSize({50, 50});
    Get<Rect>("B")->SetSize({50, 50});
    // Both canvases have a pending change, but a rebuild asked for through A runs the layout of
    // its own canvas only.
    Get<Rect>("A")->RebuildLayout();
    EXPECT_EQ(steps->runs, 2);
    EXPECT_EQ(more->runs, 1) << "the other canvas waits for the frame";
    Step();
    EXPECT_EQ(more->runs, 2);

    // The change is made while the canvas is shown, but the canvas is hidden before the next
    // frame. The layout must keep it pending and run once when shown, or B would appear at its old
    // size.
    Get<Rect>("B")->SetSize({20, 20});
    Object("Other")->SetActive(false);
    Step();
    EXPECT_EQ(more->runs, 2);
    Object("Other")->SetActive(true);
    Step();
    EXPECT_EQ(more->runs, 3);
    EXPECT_THAT(Sides("B"), ElementsAre(-200, 180, -180, 200));
}

TEST_F(LayoutTest, AWorldCanvasStaysInPlaceAndFacesTheCamera) {
    LoadScene(R"(
    - {name: Eye, position: [0, 12, -10], rotation: [45, 0, 0], Camera: }
    - name: Boar
      rotation: [0, 70, 0]
      children: [{name: Bar, position: [0, 2, 0], scale: 0.01, Rect: {size: [200, 50]}, Canvas: {world: true}}])");
    Step();
    const Box2 seen = Get<Rect>("Bar")->ScreenBounds();
    // The camera is 10 above Bar and 10 behind it, looking down at 45 degrees, so Bar lies on the
    // middle of the view. Its sides are 200 to 50; the ratio of 4 survives only if it turns to the
    // camera despite its parent's 70 degrees.
    EXPECT_NEAR(glm::length(seen.Center()), 0, 0.1);
    EXPECT_NEAR(seen.Width() / seen.Height(), 4, 0.01);
}

} // namespace
