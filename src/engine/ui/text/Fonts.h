#pragma once

#include "engine/base/Math.h"

#include <compare>
#include <cstdint>
#include <string_view>
#include <vector>

enum class Typeface : std::uint8_t { Regular, Bold, Cjk, Emoji };

struct GlyphId {
    Typeface face = Typeface::Regular;
    unsigned index = 0;

    auto operator<=>(const GlyphId&) const = default;
};

/// The game's fonts. Each file is opened when a character first needs it.
namespace Fonts {

struct Glyph {
    GlyphId id;
    /// As a fraction of the font size.
    float advance = 0;
};

/// Rows run from the top. `bearing` leads from the pen to the top left corner, y up.
struct GlyphImage {
    glm::ivec2 size{};
    glm::ivec2 bearing{};
    std::vector<std::uint8_t> bytes;
};

/// From the first font that has the character; failing that, the sign for a missing one.
Glyph Find(char32_t character, bool bold);
/// One byte of coverage for each pixel.
GlyphImage Rasterise(GlyphId glyph, int pixelsPerEm);

bool HasEmoji(char32_t character);
/// Premultiplied blue, green, red and opacity for each pixel, at the one size that the font has.
GlyphImage RasteriseEmoji(char32_t character);

} // namespace Fonts
