/*
 * Checks the way from tagged text to placed pieces: RichText strips or applies the tags, and
 * TextLayout breaks lines, shrinks, aligns and finds glyphs. Widths are taken from PreferredSize
 * of a sample text rather than written as numbers, so the expectations hold for the font's own
 * measures. Character indexes count a sprite as one character and leave tags out.
 */
#include "engine/ui/text/TextLayout.h"

#include "engine/ui/Graphics.h"
#include "engine/ui/text/RichText.h"
#include "support/EngineTest.h"

namespace {

using testing::ElementsAre;

class TextLayoutTest : public EngineTest {
protected:
    TextLayoutTest() { AddAsset("sprites/Test", "sprites: {Two Words: {text: x}}"); }

    /// The index of the first character of each line, in a box as wide as `widest`.
    static std::vector<int> LineStarts(std::string_view text, std::string_view widest) {
        const TextLayout layout(text, {}, {TextLayout::PreferredSize(widest, {}).x, 1000});
        std::vector<int> starts;
        float lowest = TextLayout::unbounded;
        // Pieces of one line may differ a little in height, so only a drop of more than 20, half
        // the default font size, counts as a new line. A line without pieces is not seen at all.
        for (const auto& piece : layout.Pieces())
            if (piece.position.y < lowest - 20) {
                lowest = piece.position.y;
                starts.push_back(piece.character);
            }
        return starts;
    }
};

TEST_F(TextLayoutTest, OnlyWellFormedKnownTagsVanish) {
    // Closing tags without an opening one vanish, and so do tags left open. An unknown name or a
    // bad value keeps the whole tag as text, and a decimal comma is accepted.
    const std::pair<const char*, const char*> cases[] = {
        {"14 > <color=#30D05D>15</color>", "14 > 15"},
        {"<color=green>open <b>to the end", "open to the end"},
        {"a</color></size>b", "ab"},
        {"<Level_next> <i>x</i>", "<Level_next> <i>x</i>"},
        {"1 < 2 <b>x</b> <", "1 < 2 x <"},
        {"<color=nothing>a<size=big>b<size=-1>", "<color=nothing>a<size=big>b<size=-1>"},
        {"<sprite=\"Two Words\" index=0>5", "[Two Words]5"},
        {"<voffset=-0,5em>Ж金", "Ж金"},
    };
    for (const auto& [text, plain] : cases)
        EXPECT_EQ(RichText::Plain(text), plain);
}

TEST_F(TextLayoutTest, TagsNest) {
    // The base size is 40, so 200% gives 80 and a rise of 0.5em within it gives 40. Closing a tag
    // returns to the value around it: c is red again but still 80. The last byte is not valid
    // UTF-8 and becomes the replacement character.
    const auto text = RichText::Parse("<color=#F00>a<size=200%><color=#00F><voffset=0.5em>b</voffset></color>c</size>"
                                      "</color><size=31><b>\xE9",
                                      40);
    ASSERT_EQ(text.size(), 4u);
    EXPECT_EQ(text[1].color, (Color{0, 0, 1}));
    EXPECT_EQ(text[1].rise, 40);
    EXPECT_EQ(text[2].color, (Color{1, 0, 0}));
    EXPECT_EQ(text[2].size, 80);
    EXPECT_EQ(text[2].rise, 0);
    EXPECT_EQ(text[3].color, std::nullopt);
    EXPECT_EQ(text[3].size, 31);
    EXPECT_TRUE(text[3].bold);
    EXPECT_EQ(text[3].code, U'\uFFFD');
}

TEST_F(TextLayoutTest, LinesBreakWhereAReaderExpects) {
    EXPECT_THAT(LineStarts("one two three", "one two"), ElementsAre(0, 8));
    // The empty line between has no piece, so the starts jump from 0 to 3.
    EXPECT_THAT(LineStarts("a\n\nb", "one two"), ElementsAre(0, 3));
    EXPECT_THAT(LineStarts("oooooooo", "ooo"), ElementsAre(0, 3, 6));
    // The number and the sprite behind it stay together, so both move down when the sprite does
    // not fit.
    EXPECT_THAT(LineStarts("pay 15<sprite=\"Two Words\" index=0>", "pay 150"), ElementsAre(0, 4));
    EXPECT_THAT(LineStarts("金金金金金", "金金金"), ElementsAre(0, 3));
    // A full stop may not begin a line, so it takes the ideograph before it along; below, an
    // opening bracket may not end one.
    EXPECT_THAT(LineStarts("金金金。金", "金金金"), ElementsAre(0, 2));
    EXPECT_THAT(LineStarts("金金「金金", "金金金"), ElementsAre(0, 2));
    // The last line takes two ideographs rather than one alone.
    EXPECT_THAT(LineStarts("金金金金", "金金金"), ElementsAre(0, 2));
    // The digit stays with its counter.
    EXPECT_THAT(LineStarts("金金3個金", "金金3"), ElementsAre(0, 2));
    // Unlike ideographs, a single short word may stand alone on the last line.
    EXPECT_THAT(LineStarts("one two a", "one two"), ElementsAre(0, 8));
    // A word joiner keeps a particle whole, and takes no room.
    EXPECT_THAT(LineStarts("金金か\u2060ら", "金金金"), ElementsAre(0, 2));
    EXPECT_EQ(TextLayout::PreferredSize("か\u2060ら", {}), TextLayout::PreferredSize("から", {}));
}

TEST_F(TextLayoutTest, ShrinksToFitBeforeItSplitsAWordOrOverflows) {
    const Vec2 full = TextLayout::PreferredSize("Regeneration", {});
    const TextStyle shrinking{.minSize = 20};
    EXPECT_EQ(TextLayout("Regeneration", shrinking, full).FontSize(), 40);

    // Three quarters of the width call for three quarters of 40, which is 30 and above the
    // minimum. For the tiny box 12 would be needed, so the size stops at 20 and the text
    // overflows.
    const TextLayout narrow("Regeneration", shrinking, {full.x * 0.75f, 500});
    EXPECT_NEAR(narrow.FontSize(), 30, 0.5);
    EXPECT_EQ(narrow.LineCount(), 1);
    EXPECT_FALSE(narrow.Overflows());

    const TextLayout tiny("Regeneration", shrinking, full * 0.3f);
    EXPECT_EQ(tiny.FontSize(), 20);
    EXPECT_TRUE(tiny.Overflows());
    EXPECT_TRUE(TextLayout("Regeneration", {.wrap = false}, {full.x - 5, 500}).Overflows());
}

TEST_F(TextLayoutTest, AlignsWithoutCountingTrailingBlanks) {
    const Vec2 size = TextLayout::PreferredSize("ab", {});
    const auto start = [&](TextAlign align, VerticalAlign verticalAlign) {
        const TextStyle style{.align = align, .verticalAlign = verticalAlign};
        // The box has 100 by 60 to spare around "ab". If the blanks counted, right alignment would
        // move the text by less than 100. Lower means a smaller y.
        return TextLayout("ab  ", style, size + Vec2(100, 60)).Pieces()[0].position;
    };
    const Vec2 topLeft = start(TextAlign::Left, VerticalAlign::Top);
    EXPECT_LT(glm::distance(start(TextAlign::Center, VerticalAlign::Middle), topLeft + Vec2(50, -30)), 0.01);
    EXPECT_LT(glm::distance(start(TextAlign::Right, VerticalAlign::Bottom), topLeft + Vec2(100, -60)), 0.01);
}

TEST_F(TextLayoutTest, EveryScriptHasGlyphsAndAMissingSpriteIsReportedOnce) {
    const TextLayout layout("Ağß Жё 金あ한<sprite=\"Nope\" index=0><sprite=\"Nope\" index=0>", {}, {1000, 100});
    EXPECT_EQ(layout.CharacterCount(), 12);
    // Glyph 0 is the one that fonts show for characters they lack.
    for (const auto& piece : layout.Pieces())
        EXPECT_TRUE(piece.sprite || piece.glyph.index != 0) << piece.character;
    EXPECT_EQ(LogWatch::TakeErrors("'Nope'"), 1);

    LoadScene("- {name: NeverDrawn, Label: }");
    // The error comes from setting the text, without a frame being drawn.
    Get<Label>("NeverDrawn")->SetText("5<sprite=\"Gone\" index=0>");
    EXPECT_EQ(LogWatch::TakeErrors("'Gone'"), 1);
}

} // namespace
