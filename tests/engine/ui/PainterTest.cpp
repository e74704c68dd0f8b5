/*
 * Paints lists of panels, sprites and text into an offscreen target and checks the result by
 * reading single pixels or counting those of one colour. A test fills the shared list and calls
 * Paint, which draws it, reads the pixels back and empties the list, so one test can paint several
 * times. Two tests add sprites of their own or load a scene, and the scene test goes through the
 * renderer's capture instead of Paint. The expected counts are areas in pixels, worked out from
 * the shapes.
 */
#include "engine/ui/paint/Painter.h"

#include "engine/render/Gl.h"
#include "engine/ui/paint/DrawList.h"
#include "engine/ui/text/TextLayout.h"
#include "support/DrawingTest.h"

#include <glm/gtc/matrix_transform.hpp>

namespace {

constexpr Color red{1, 0, 0}, green{0, 1, 0}, blue{0, 0, 1};
constexpr Box2 square{{20, 20}, {220, 220}};

class PainterTest : public DrawingTest {
protected:
    // The layers of a sprite are painted in the order listed: red is moved up by half the height,
    // so blue stays visible in the lower half only. That makes a sprite drawn upside down easy to
    // tell.
    PainterTest() {
        AddAsset("sprites/Test", R"(
sprites:
  Block: {svg: <rect width="100" height="100"/>}
  RedOverBlue: [{sprite: Block, tint: "#00F"}, {sprite: Block, tint: "#F00", offset: [0, 0.5]}]
)");
    }

    /// Paints the list over black, and empties it.
    void Paint(const Mat4& viewProjection = glm::ortho<float>(0, screenSide, 0, screenSide)) {
        // The default projection maps one unit to one pixel with y upwards, which lets the tests
        // give their boxes in pixels.
        const Gl::Target target({screenSide, screenSide});
        Gl::ClearColor(0, 0, 0, 1);
        Gl::Clear(GL_COLOR_BUFFER_BIT);
        Gl::Enable(GL_BLEND);
        // Colours arrive already multiplied by their alpha, hence the factor of one for the
        // source.
        Gl::BlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        // Reset just before painting, so that the draw calls counted belong to this list alone.
        Renderer::Stats() = {};
        Painter::Paint(list, Vec2(screenSide), viewProjection);
        Gl::ReadPixels(0, 0, screenSide, screenSide, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        list.Clear();
    }

    // The first row read back is the lowest, so y counts upwards here as well.
    std::string At(int x, int y) const { return Hex(pixels[y * screenSide + x]); }
    int Count(const std::string& color) const { return static_cast<int>(std::ranges::count(pixels, color, Hex)); }

    DrawList list;
    std::vector<glm::u8vec4> pixels{screenSide * screenSide};
};

TEST_F(PainterTest, APanelHasItsBandsAndCoversEachPixelOnce) {
    list.AddPanel(square, {.color = red, .radius = 30, .outline = 4, .outlineColor = blue, .lip = 10, .highlight = 6});
    Paint();
    // The corner's circle is centred on (50, 50) with a radius of 30, and this pixel lies about 37
    // away from it.
    EXPECT_EQ(At(23, 23), "000000");
    EXPECT_EQ(At(19, 120), "000000");
    EXPECT_EQ(At(20, 120), "0000FF");
    EXPECT_EQ(At(24, 120), "FF0000");
    // The lip lies above the lower outline, which ends at 24, so 30 is still within its 10 pixels.
    EXPECT_EQ(At(120, 30), "D10000");
    EXPECT_EQ(At(120, 212), "FF5959");

    // Large enough to be drawn in pieces, which must neither overlap nor leave a crack.
    list.SetOpacity(0.4f);
    list.AddPanel(square, {.color = red});
    Paint();
    // 0.4 * 255 is 102, or 66 in hex. A pixel covered twice would come to 0.64 and a crack would
    // stay black, so either lowers the count.
    EXPECT_EQ(Count("660000"), 200 * 200);
}

TEST_F(PainterTest, FillsShowTheirShareFromTheRightSide) {
    // Which quarters show, clockwise from the top right.
    const std::pair<Fill, std::string> cases[] = {
        {{FillMethod::Horizontal, 0.5f}, "..##"}, {{FillMethod::Horizontal, 0.5f, true}, "##.."},
        {{FillMethod::Vertical, 0.5f}, ".##."},   {{FillMethod::Radial, 0.25f}, "#..."},
        {{FillMethod::Radial, 0.75f}, "###."},    {{FillMethod::Radial, 0.75f, true}, ".###"},
    };
    for (const auto& [fill, expected] : cases) {
        list.AddSprite(square, Sprite("Block"), green, fill);
        Paint();
        std::string quarters;
        // The centres of the quarters in the order that the strings use: top right, bottom right,
        // bottom left, top left.
        for (const auto& [x, y] : {std::pair(170, 170), {170, 70}, {70, 70}, {70, 170}})
            quarters += At(x, y) == "00FF00" ? '#' : '.';
        EXPECT_EQ(quarters, expected);
    }
}

TEST_F(PainterTest, ClipsNestAndKeepTheTransformTheyWerePushedUnder) {
    list.PushClip({{0, 0}, {120, 240}});
    list.SetTransform(glm::rotate(glm::translate(Mat4(1), {120, 120, 0}), glm::radians(90.f), Math::forward));
    // Turned by a quarter and moved, this clip covers x from 70 to 170 and y from 120 to 150. The
    // first clip ends at x = 120, which leaves 50 by 30.
    list.PushClip({{0, -50}, {30, 50}});
    list.SetTransform(Mat4(1));
    list.AddPanel(square, {.color = red});
    list.PopClip();
    // Only the inner clip is gone: the outer one still cuts this panel at x = 120, leaving 20 of
    // its 40 columns.
    list.AddPanel({{100, 0}, {140, 10}}, {.color = blue});
    Paint();
    EXPECT_EQ(At(80, 140), "FF0000");
    EXPECT_EQ(Count("FF0000"), 50 * 30);
    EXPECT_EQ(Count("0000FF"), 20 * 10);
}

TEST_F(PainterTest, ManyCardsShareTheirDrawCallsAndStillStackInOrder) {
    for (int card = 0; card < 10; ++card) {
        // Cards are 20 wide and 24 apart, so they never overlap. Drawing all the red panels, then
        // the sprites, then the blue panels therefore looks the same as drawing card by card, and
        // takes three calls instead of thirty.
        const Box2 rect = Box2::Around({12 + 24 * card, 120}, Vec2(20));
        list.AddPanel(rect, {.color = red});
        list.AddSprite(rect.Grown(-3), Sprite("Block"), green);
        list.AddPanel(rect.Grown(-7), {.color = blue});
    }
    Paint();
    EXPECT_EQ(Renderer::Stats().drawCalls, 3);
    EXPECT_EQ(Count("0000FF"), 10 * 6 * 6);
    EXPECT_EQ(Count("00FF00"), 10 * (14 * 14 - 6 * 6));
}

TEST_F(PainterTest, TextIsOutlinedColouredByTagsAndTypedOut) {
    const auto layout = std::make_shared<TextLayout>("I<color=#00F>I</color><sprite=\"Block\" index=0>",
                                                     TextStyle{.size = 80}, square.Size());
    // The sprite counts as one character, the third, and shows white as it has no tint. The red
    // letter is there each time.
    for (const int visible : {1, 2, 3}) {
        list.AddText(square, layout,
                     {.color = red, .outline = 0.1f, .outlineColor = green, .visibleCharacters = visible});
        Paint();
        EXPECT_NEAR(Count("FF0000"), 13 * 57, 100);
        EXPECT_GT(Count("00FF00"), 1000);
        EXPECT_EQ(Count("0000FF") > 0, visible >= 2);
        EXPECT_EQ(Count("FFFFFF") > 0, visible >= 3);
    }
}

// A text that goes without an outline still outlines a word that its tag makes light, such as a gold name among grey
// words on a pale card; a dark word stays as it is.
TEST_F(PainterTest, ALightWordOfAnUnoutlinedTextIsOutlinedAlone) {
    for (const auto& [tag, isOutlined] : {std::pair("#FFCA0B", true), {"#0000FF", false}}) {
        const auto layout = std::make_shared<TextLayout>(fmt::format("I<color={}>I</color>", tag),
                                                         TextStyle{.size = 80}, square.Size());
        list.AddText(square, layout, {.color = red, .outlineColor = green, .lightOutline = 0.1f});
        Paint();
        EXPECT_EQ(Count("00FF00") > 1000, isOutlined) << tag;
        EXPECT_NEAR(Count("FF0000"), 13 * 57, 100) << "the dark word has no outline " << tag;
    }
}

TEST_F(PainterTest, InTheWorldFarThingsAreSmallerAndThoseBehindTheEyeAreLeftOut) {
    // With a view of 90 degrees a panel of half-size 1 spans 1/z of the screen: 120 pixels at 2
    // and 60 at 4. The farther green one is listed later and still covers the red, so the order of
    // the list decides, not the depth.
    for (const auto& [z, color] : {std::pair(2.f, red), {4.f, green}, {-2.f, blue}}) {
        list.SetTransform(glm::translate(Mat4(1), {0, 0, z}));
        list.AddPanel({Vec2(-1), Vec2(1)}, {.color = color});
    }
    Paint(glm::perspectiveLH(glm::radians(90.f), 1.f, 0.1f, 10.f));
    EXPECT_EQ(Count("00FF00"), 60 * 60);
    EXPECT_EQ(Count("FF0000"), 120 * 120 - 60 * 60);
}

TEST_F(PainterTest, AnImageShowsWhatACameraSeesUprightAndInItsShape) {
    // The film is twice as wide as high, so on the square screen it leaves bars above and below,
    // where row 50 falls. The banner stands on its lower edge at the centre of the view, so a
    // flipped image would swap red and blue.
    LoadScene(R"(
- {name: Film, RenderTexture: {width: 128, height: 64}}
- {name: Eye, position: [0, 0, -10], Camera: {targetTexture: Film, background: "#00F"}}
- name: Banner
  Rect: {size: 100, pivot: [0.5, 0]}
  Canvas: {world: true, faceCamera: false}
  Panel: {color: "#F00"}
- {name: Screen, Canvas: , Image: {texture: Film}}
)");
    Step();
    const Screenshot shot = Renderer::Capture();
    const auto atRow = [&](int row) { return Hex(shot.pixels[row * screenSide + screenSide / 2]); };
    EXPECT_EQ(atRow(50) + atRow(90) + atRow(150), "000000FF00000000FF");
}

TEST_F(PainterTest, SpritesStayUprightAndWholeWhenTheAtlasStartsOver) {
    constexpr int moreThanFit = 17;
    std::string recipes = "sprites:\n";
    for (int i = 0; i < moreThanFit; ++i)
        recipes += fmt::format("  Large{}: {{svg: '<rect width=\"100\" height=\"100\"/>'}}\n", i);
    AddAsset("sprites/Large", recipes);
    for (int i = 0; i < moreThanFit; ++i) {
        list.AddSprite({{0, 0}, {400, 400}}, Sprite(fmt::format("Large{}", i)));
        // The small sprite is the same in each round, so it must come out right both when it is
        // reused and after the atlas has been emptied.
        list.AddSprite({{0, 0}, {40, 40}}, Sprite("RedOverBlue"));
        Paint();
        ASSERT_EQ(At(20, 30) + At(20, 10) + At(100, 100), "FF00000000FFFFFFFF") << i;
    }
}

} // namespace
