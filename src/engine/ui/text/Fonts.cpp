/*
 * Looks up characters in the font files and renders their glyphs with FreeType. One Library holds
 * the FreeType handle, the faces opened so far and the measured glyphs, and the functions share
 * it. Find remembers its results, while the rasterising functions render anew at each call.
 * FreeType draws into a slot that belongs to the face and is overwritten by the next load, so each
 * picture is copied out at once.
 */
#include "engine/ui/text/Fonts.h"

#include "engine/base/Global.h"

#include <fmt/format.h>
#include <freetype/freetype.h>
#include <freetype/ftadvanc.h>
#include <freetype/ftoutln.h>

namespace {

/// In the order of Typeface.
constexpr std::array fontFiles{
    "/usr/share/fonts/opentype/inter/Inter-ExtraBold.otf",
    "/usr/share/fonts/opentype/inter/Inter-Black.otf",
    "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc",
    "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf",
};

/// The CJK font has one light weight; thickening it by this much of an em matches the others.
constexpr float cjkThickening = 0.03f;
// FreeType measures scaled outlines in 64ths of a pixel. At 100 pixels per em the thickening is
// 0.03 * 100 * 64 = 192 units, or 3 pixels.
constexpr int subpixels = 64;

void Require(FT_Error error, std::string_view what) {
    if (error)
        throw std::runtime_error(fmt::format("Cannot load {} (FreeType error {})", what, error));
}

class Library {
public:
    Library() { Require(FT_Init_FreeType(&library), "the font library"); }
    // A copy would free the same handle twice. Freeing the library also frees the faces opened
    // from it.
    Library(const Library&) = delete;
    ~Library() { FT_Done_FreeType(library); }

    FT_Face Face(Typeface typeface) {
        const auto index = static_cast<std::size_t>(typeface);
        if (!faces[index])
            Require(FT_New_Face(library, fontFiles[index], 0, &faces[index]), fontFiles[index]);
        return faces[index];
    }

    /// By character, for regular and for bold text.
    std::array<std::unordered_map<char32_t, Fonts::Glyph>, 2> glyphs;

private:
    FT_Library library = nullptr;
    std::array<FT_Face, fontFiles.size()> faces{};
};
Global<Library> library;

// Index 0 is FreeType's sign for a missing character. The CJK font is asked only if the preferred
// one lacks it.
GlyphId Choose(char32_t character, Typeface preferred) {
    for (const Typeface face : {preferred, Typeface::Cjk})
        if (const unsigned index = FT_Get_Char_Index(library->Face(face), character))
            return {face, index};
    return {preferred, 0};
}

Fonts::GlyphImage CopyImage(FT_GlyphSlot slot, int bytesPerPixel) {
    const FT_Bitmap& bitmap = slot->bitmap;
    Fonts::GlyphImage image{{bitmap.width, bitmap.rows}, {slot->bitmap_left, slot->bitmap_top}, {}};
    // Rows in the buffer lie "pitch" bytes apart, which can be more than their pixels fill, so
    // they are copied one by one.
    for (int y = 0; y < image.size.y; ++y) {
        const std::uint8_t* row = bitmap.buffer + y * bitmap.pitch;
        image.bytes.insert(image.bytes.end(), row, row + image.size.x * bytesPerPixel);
    }
    return image;
}

} // namespace

Fonts::Glyph Fonts::Find(char32_t character, bool bold) {
    auto& known = library->glyphs[bold];
    if (const auto found = known.find(character); found != known.end())
        return found->second;
    const GlyphId id = Choose(character, bold ? Typeface::Bold : Typeface::Regular);
    const FT_Face face = library->Face(id.face);
    FT_Fixed advance = 0;
    // Unscaled advances come in font units: 1024 of 2048 to the em gives 0.5, which serves every
    // size.
    Require(FT_Get_Advance(face, id.index, FT_LOAD_NO_SCALE, &advance), "a glyph's width");
    return known[character] = {id, static_cast<float>(advance) / face->units_per_EM};
}

Fonts::GlyphImage Fonts::Rasterise(GlyphId glyph, int pixelsPerEm) {
    const FT_Face face = library->Face(glyph.face);
    Require(FT_Set_Pixel_Sizes(face, 0, pixelsPerEm), "a font size");
    Require(FT_Load_Glyph(face, glyph.index, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP), "a glyph");
    // Thickening works on the outline, so it must come after loading and before rendering turns
    // the outline into pixels.
    if (glyph.face == Typeface::Cjk)
        FT_Outline_Embolden(&face->glyph->outline, Math::RoundToInt(cjkThickening * pixelsPerEm * subpixels));
    Require(FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL), "a glyph's picture");
    return CopyImage(face->glyph, 1);
}

bool Fonts::HasEmoji(char32_t character) {
    return FT_Get_Char_Index(library->Face(Typeface::Emoji), character) != 0;
}

Fonts::GlyphImage Fonts::RasteriseEmoji(char32_t character) {
    const FT_Face face = library->Face(Typeface::Emoji);
    Require(FT_Select_Size(face, 0), "the emoji size");
    Require(FT_Load_Char(face, character, FT_LOAD_COLOR), "an emoji");
    // A glyph that did not load as a colour bitmap gives an empty image.
    return face->glyph->bitmap.pixel_mode == FT_PIXEL_MODE_BGRA ? CopyImage(face->glyph, 4) : GlyphImage();
}
