#pragma once

#include "engine/base/Box2.h"
#include "engine/base/Color.h"
#include "engine/ui/paint/Bitmap.h"
#include "engine/ui/text/Fonts.h"

#include <string>

/// Makes the pixels of sprites and glyphs, without GL.
namespace Rasteriser {

/// How far a glyph's field reaches beyond its edge, and into it, as a fraction of the font size.
inline constexpr float fieldReach = 0.2f;

/// A glyph as distances from its edge, which serve every size and outline: 0 far outside, 0.5 on it, 1 deep inside.
struct GlyphField {
    Bitmap bitmap;
    /// Where the bitmap lies from the pen, in fractions of the font size.
    Box2 extent;
};

GlyphField MakeGlyph(GlyphId glyph);
/// Throws AssetError.
Bitmap MakeSprite(const std::string& name, int side);

inline Vec4 Premultiplied(Color color) {
    return {color.r * color.a, color.g * color.a, color.b * color.a, color.a};
}

} // namespace Rasteriser
