#include "engine/ui/text/TextLayout.h"

#include "engine/ui/text/RichText.h"

#include <utility>

namespace {

// Fractions of the font size. Capitals and inline sprites are centred in a line.
constexpr float ascent = 0.96f;
constexpr float descent = 0.24f;
constexpr float spriteSide = ascent + descent;
constexpr float spriteMargin = 0.04f;
/// A line has this much room that letters do not use, so a box may be that much lower.
constexpr float spareHeight = 0.2f;

/// Lets a text fit a box that was made from its own preferred size.
constexpr float rounding = 1.0005f;
constexpr int shrinkSteps = 7;

bool IsOneOf(char32_t code, std::u32string_view set) {
    return set.find(code) != std::u32string_view::npos;
}

/// Holds the characters on each side of it on one line, and takes no room: a Japanese particle stays whole with it.
constexpr char32_t wordJoiner = U'\u2060';

bool IsBlank(char32_t code) {
    return code <= U' ' || IsOneOf(code, U"\u3000\u200B");
}

/// Chinese and Japanese break between any two characters. Korean has blanks.
bool IsIdeographic(char32_t code) {
    return (code >= 0x2E80 && code <= 0x9FFF) || (code >= 0xF900 && code <= 0xFAFF)
           || (code >= 0xFF00 && code <= 0xFFEF);
}

bool CanBreakBetween(char32_t before, char32_t after) {
    constexpr std::u32string_view neverFirst =
        U"!%),.:;?]…、。々〉》」』】〕ぁぃぅぇぉっゃゅょァィゥェォッャュョ・ー！％），．：；？";
    constexpr std::u32string_view neverLast = U"([〈《「『【〔（";
    // A number keeps the counter that follows it, as "3個".
    const bool isCounted = before >= U'0' && before <= U'9' && IsIdeographic(after);
    if (before == wordJoiner || after == wordJoiner || IsBlank(after) || IsOneOf(after, neverFirst)
        || IsOneOf(before, neverLast) || isCounted)
        return false;
    return IsBlank(before) || IsIdeographic(before) || IsIdeographic(after) || (before == U'-' && after >= U'A');
}

struct Cell : RichText::Character {
    GlyphId glyph{};
    float advance = 0;
    bool canStartLine = false;
};

std::vector<Cell> Measure(std::string_view richText, const TextStyle& style) {
    std::vector<Cell> cells;
    for (RichText::Character& character : RichText::Parse(richText, style.size, style.bold)) {
        Cell cell{std::move(character)};
        if (!cell.sprite.empty()) {
            cell.advance = (spriteSide + 2 * spriteMargin) * cell.size;
        } else if (cell.code >= U' ' && cell.code != wordJoiner) {
            const Fonts::Glyph glyph = Fonts::Find(cell.code, cell.bold);
            cell.glyph = glyph.id;
            cell.advance = glyph.advance * cell.size;
        }
        cell.canStartLine = !cells.empty() && CanBreakBetween(cells.back().code, cell.code);
        cells.push_back(std::move(cell));
    }
    return cells;
}

struct Line {
    std::size_t begin = 0, end = 0;
    /// Without the blanks at its end.
    float width = 0;
    /// Down from the top of the text.
    float baseline = 0;
};

/// A text cut into lines, at its full size.
struct Paragraphs {
    Paragraphs(const std::vector<Cell>& cells, const TextStyle& style, float width) {
        const float limit = style.wrap && width > 0 ? width * rounding : TextLayout::unbounded;
        float top = 0;
        for (std::size_t begin = 0; begin < cells.size(); begin = lines.back().end) {
            Line line{begin, LineEnd(cells, begin, limit)};
            float pen = 0, em = 0;
            for (std::size_t i = begin; i < line.end; ++i) {
                pen += cells[i].advance;
                if (!IsBlank(cells[i].code)) {
                    line.width = pen;
                    em = std::max(em, cells[i].size);
                }
            }
            if (em == 0)
                em = cells[begin].size;
            line.baseline = top + ascent * em;
            size = {std::max(size.x, line.width), line.baseline + descent * em};
            top += (ascent + descent) * em * style.lineSpacing;
            lines.push_back(line);
        }
        spare = spareHeight * style.size;
    }

    std::size_t LineEnd(const std::vector<Cell>& cells, std::size_t begin, float limit) {
        std::size_t lastBreak = begin, breakBefore = begin;
        float pen = 0;
        for (std::size_t i = begin; i < cells.size(); ++i) {
            if (cells[i].code == U'\n')
                return i + 1;
            if (cells[i].canStartLine)
                breakBefore = std::exchange(lastBreak, i);
            pen += cells[i].advance;
            if (pen > limit && i > begin && !IsBlank(cells[i].code)) {
                splitsWord |= lastBreak == begin;
                if (lastBreak == begin)
                    return i;
                // One ideograph alone on the last line reads as a stray: it takes its neighbour down with it.
                if (breakBefore > begin && IsIdeographic(cells[lastBreak].code)
                    && VisibleUpToParagraphEnd(cells, lastBreak) == 1)
                    return breakBefore;
                return lastBreak;
            }
        }
        return cells.size();
    }

    static int VisibleUpToParagraphEnd(const std::vector<Cell>& cells, std::size_t from) {
        int visible = 0;
        for (std::size_t i = from; i < cells.size() && cells[i].code != U'\n'; ++i)
            visible += !IsBlank(cells[i].code) && cells[i].code != wordJoiner;
        return visible;
    }

    bool Fits(Vec2 box) const {
        return lines.empty() || (size.x <= box.x * rounding && size.y - spare <= box.y * rounding);
    }

    std::vector<Line> lines;
    Vec2 size{};
    float spare = 0;
    bool splitsWord = false;
};

/// The largest allowed scale at which the text fits with its words whole.
float ChooseScale(const std::vector<Cell>& cells, const TextStyle& style, Vec2 box) {
    const auto fits = [&](float scale) {
        const Paragraphs text(cells, style, box.x / scale);
        return text.Fits(box / scale) && !text.splitsWord;
    };
    if (style.minSize <= 0 || style.minSize >= style.size || fits(1))
        return 1;
    float low = style.minSize / style.size, high = 1;
    for (int step = 0; step < shrinkSteps; ++step) {
        const float middle = (low + high) / 2;
        (fits(middle) ? low : high) = middle;
    }
    return low;
}

/// The share of the free room that goes before the text. Both alignments run start, middle, end.
float Lead(auto alignment, float room, float used) {
    return std::isfinite(room) ? (room - used) * static_cast<float>(alignment) / 2 : 0;
}

} // namespace

TextLayout::TextLayout(std::string_view richText, const TextStyle& style, Vec2 box) {
    const std::vector<Cell> cells = Measure(richText, style);
    const float scale = ChooseScale(cells, style, box);
    const Paragraphs text(cells, style, box.x / scale);
    size = text.size * scale;
    fontSize = style.size * scale;
    overflows = !text.Fits(box / scale);
    splitsWord = text.splitsWord;
    lineCount = static_cast<int>(text.lines.size());
    characterCount = static_cast<int>(cells.size());

    const float top = Lead(style.verticalAlign, box.y, size.y);
    for (const Line& line : text.lines) {
        Vec2 pen{Lead(style.align, box.x, line.width * scale), -top - line.baseline * scale};
        for (std::size_t i = line.begin; i < line.end; ++i) {
            const Cell& cell = cells[i];
            Piece piece{pen + Vec2(0, cell.rise * scale),
                        cell.size * scale,
                        cell.glyph,
                        Sprite(cell.sprite),
                        cell.color,
                        static_cast<int>(i)};
            if (piece.sprite) {
                piece.sprite.Verify();
                piece.position += Vec2(spriteMargin, -descent) * piece.size;
                piece.size *= spriteSide;
            }
            if (!IsBlank(cell.code) && cell.code != wordJoiner)
                pieces.push_back(std::move(piece));
            pen.x += cell.advance * scale;
        }
    }
}

Vec2 TextLayout::PreferredSize(std::string_view richText, const TextStyle& style, float width) {
    return Paragraphs(Measure(richText, style), style, width).size;
}
