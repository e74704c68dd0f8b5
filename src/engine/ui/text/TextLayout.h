#pragma once

#include "engine/base/Color.h"
#include "engine/base/Enum.h"
#include "engine/base/Math.h"
#include "engine/ui/paint/Sprite.h"
#include "engine/ui/text/Fonts.h"

#include <limits>
#include <optional>
#include <string_view>
#include <vector>

NAMED_ENUM(TextAlign, Left, Center, Right);
NAMED_ENUM(VerticalAlign, Top, Middle, Bottom);

/// Everything about a text that decides where its characters go.
struct TextStyle {
    float size = 40;
    /// If above zero, a text that does not fit its box shrinks, down to this size.
    float minSize = 0;
    TextAlign align = TextAlign::Center;
    VerticalAlign verticalAlign = VerticalAlign::Middle;
    bool wrap = true;
    bool bold = false;
    /// A factor on the distance between lines.
    float lineSpacing = 1;

    bool operator==(const TextStyle&) const = default;
};

/// A rich text (see RichText for the tags) set into a box. It needs no display.
class TextLayout {
public:
    static constexpr float unbounded = std::numeric_limits<float>::infinity();

    /// A glyph or an inline sprite.
    struct Piece {
        /// On the baseline for a glyph, the bottom left corner for a sprite; from the top left of the box, y up.
        Vec2 position{};
        /// The font size, or the side of the sprite.
        float size = 0;
        GlyphId glyph;
        Sprite sprite;
        std::optional<Color> color;
        /// Its place among the text's characters.
        int character = 0;
    };

    TextLayout(std::string_view richText, const TextStyle& style, Vec2 box);

    /// The room that the text takes at its full size when it may be `width` wide.
    static Vec2 PreferredSize(std::string_view richText, const TextStyle& style, float width = unbounded);

    /// The room that it takes in this box.
    Vec2 Size() const { return size; }
    /// The style's size, or what it shrank to.
    float FontSize() const { return fontSize; }
    /// True if it sticks out of the box even so.
    bool Overflows() const { return overflows; }
    /// True if a word had to be broken across two lines, which reads as two words.
    bool SplitsWord() const { return splitsWord; }
    int LineCount() const { return lineCount; }
    /// Letters, blanks, line breaks and inline sprites, but no tags.
    int CharacterCount() const { return characterCount; }
    const std::vector<Piece>& Pieces() const { return pieces; }

private:
    std::vector<Piece> pieces;
    Vec2 size{};
    float fontSize = 0;
    bool overflows = false;
    bool splitsWord = false;
    int lineCount = 0;
    int characterCount = 0;
};
