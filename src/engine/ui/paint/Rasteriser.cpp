/*
 * Makes the pictures that glyphs and sprites are drawn from, on the CPU. A glyph is rendered
 * large, turned into a distance field and averaged down. A sprite is composed from the layers of
 * its recipe: SourceOf makes each layer's picture, which may be another sprite composed in turn,
 * and Compose places, colours and outlines it before laying it over the layers so far. Colours are
 * premultiplied throughout, which the blending relies on.
 */
#include "engine/ui/paint/Rasteriser.h"

#include "engine/base/ScopeExit.h"
#include "engine/platform/Sdl.h"
#include "engine/ui/paint/Recipes.h"
#include "engine/ui/text/RichText.h"
#include "engine/ui/text/TextLayout.h"

namespace {

using Rasteriser::Premultiplied;

constexpr int fieldPixelsPerEm = 50;
/// Distances are measured on a finer picture, which keeps curves smooth in large texts.
constexpr int fieldOversampling = 2;
constexpr int deepestNesting = 8;

/// Reads rows that run from the top.
Bitmap FromBytes(const std::uint8_t* bytes, glm::ivec2 size, int bytesPerPixel, const auto& convert) {
    // Bitmap rows start at the bottom, so the first row read goes to the highest y. The bytes must
    // have no gap between rows.
    Bitmap bitmap(size);
    for (int y = size.y - 1; y >= 0; --y)
        for (int x = 0; x < size.x; ++x, bytes += bytesPerPixel)
            bitmap.At(x, y) = convert(bytes);
    return bitmap;
}

/// Draws a white glyph, on whole pixels.
void DrawGlyph(Bitmap& target, const Fonts::GlyphImage& image, glm::ivec2 topLeft) {
    for (int row = 0; row < image.size.y; ++row) {
        for (int column = 0; column < image.size.x; ++column) {
            const int x = topLeft.x + column, y = topLeft.y - 1 - row;
            // Taking the larger value keeps a glyph's empty surroundings from erasing its
            // neighbour.
            if (x >= 0 && y >= 0 && x < target.Size().x && y < target.Size().y)
                target.At(x, y) = glm::max(target.At(x, y), image.bytes[row * image.size.x + column] / 255.f);
        }
    }
}

Bitmap FromEmoji(std::string_view emoji) {
    const Fonts::GlyphImage image = Fonts::RasteriseEmoji(RichText::TakeCharacter(emoji));
    // The bytes come as blue, green, red, alpha, and the colours are taken as already multiplied
    // by alpha.
    return FromBytes(image.bytes.data(), image.size, 4,
                     [](const std::uint8_t* bgra) { return Vec4(bgra[2], bgra[1], bgra[0], bgra[3]) / 255.f; });
}

Bitmap FromSvg(const std::string& elements, int side) {
    const std::string document =
        fmt::format(R"(<svg width="{0}" height="{0}" viewBox="0 0 100 100">)"
                    R"(<g fill="#fff" stroke-linecap="round" stroke-linejoin="round">{1}</g></svg>)",
                    side, elements);
    const Sdl::ImageFunctions* image = nullptr;
    try {
        image = &Sdl::ImageLibrary();
    } catch (const std::runtime_error& error) {
        throw AssetError(fmt::format("cannot draw an SVG: {}", error.what()));
    }
    const Sdl::Functions& sdl = Sdl::Library();
    SDL_RWops* stream = sdl.RWFromConstMem(document.data(), static_cast<int>(document.size()));
    SDL_Surface* surface = image->LoadSVG_RW(stream);
    // Runs on the failing path too, and only after the pixels are copied or the error text is
    // read.
    const ScopeExit release([&] {
        sdl.FreeSurface(surface);
        sdl.RWclose(stream);
    });
    if (!surface)
        throw AssetError(fmt::format("cannot draw an SVG: {}", sdl.GetError()));
    // These colours are not multiplied by alpha yet. Red 255 at alpha 128 becomes 255 * 128 /
    // 65025, about 0.5; the fixed 255 in fourth place makes alpha itself come out as 128 / 255.
    return FromBytes(
        static_cast<const std::uint8_t*>(surface->pixels), {surface->w, surface->h}, 4,
        [](const std::uint8_t* rgba) { return Vec4(rgba[0], rgba[1], rgba[2], 255) * (rgba[3] / (255.f * 255.f)); });
}

Bitmap FromText(const std::string& text, int side) {
    Bitmap bitmap({side, side});
    const TextStyle style{.size = static_cast<float>(side), .minSize = 1, .wrap = false, .bold = true};
    const TextLayout layout(text, style, Vec2(side));
    for (const TextLayout::Piece& piece : layout.Pieces()) {
        const Fonts::GlyphImage image = Fonts::Rasterise(piece.glyph, std::max(1, Math::RoundToInt(piece.size)));
        // Layout positions start at the top left corner; adding `side` moves them to a bitmap that
        // starts at the bottom.
        DrawGlyph(bitmap, image, glm::ivec2(glm::round(piece.position)) + image.bearing + glm::ivec2(0, side));
    }
    return bitmap;
}

/// Middle tones become `color`; darker ones run to black and lighter ones to white.
void Recolor(Bitmap& bitmap, Color color) {
    constexpr Vec3 brightness{0.3f, 0.59f, 0.11f};
    constexpr float middle = 0.62f;
    const Vec3 hue{color.r, color.g, color.b};
    for (Vec4& pixel : bitmap.Pixels()) {
        // Alpha is divided out first, or faint edge pixels would count as dark.
        const float tone = pixel.a > 0 ? glm::dot(Vec3(pixel), brightness) / pixel.a : 0;
        // A tone of 0.31 gives half the colour, 0.81 lies halfway to white, and pure white stays
        // white.
        const Vec3 shade =
            tone < middle ? hue * (tone / middle) : glm::mix(hue, Vec3(1), (tone - middle) / (1 - middle));
        pixel = Vec4(shade, 1) * pixel.a;
    }
}

void Outline(Bitmap& bitmap, float width) {
    const Vec4 ink = Premultiplied(Palette::Get("ink"));
    const std::vector<float> distances = bitmap.Distances();
    for (std::size_t i = 0; i < distances.size(); ++i) {
        Vec4& pixel = bitmap.Pixels()[i];
        // With a width of 3, ink is full up to 2.5 pixels outside the shape and gone at 3.5. The
        // last factor puts it behind what is already there.
        pixel += ink * (Math::Clamp01(distances[i] + width + 0.5f) * (1 - pixel.a));
    }
}

Bitmap Compose(const std::string& name, int side, int depth);

Bitmap SourceOf(const SpriteLayer& layer, int side, int depth) {
    // The first source that is set wins: emoji, SVG, sprite, then text.
    if (!layer.emoji.empty())
        return FromEmoji(layer.emoji);
    if (!layer.svg.empty())
        return FromSvg(layer.svg, side);
    return layer.sprite ? Compose(layer.sprite.Name(), side, depth + 1) : FromText(layer.text, side);
}

Bitmap Compose(const std::string& name, int side, int depth) {
    // Stops a sprite that leads back to itself, which would otherwise recurse without end.
    if (depth > deepestNesting)
        throw AssetError(fmt::format("the sprite '{}' contains itself", name));
    Bitmap sprite({side, side});
    for (const SpriteLayer& layer : Recipes::Layers(name)) {
        // Even sides and whole offsets keep a layer on the pixel grid, and so sharp.
        const int layerSide = 2 * std::max(1, Math::RoundToInt(side * layer.scale / 2));
        const Bitmap source = SourceOf(layer, layerSide, depth);
        // An offset of 0 is the middle. The scale brings a source of any height to the layer's
        // side; SVG and text are already made at that size, so unless turned they are copied pixel
        // for pixel.
        Bitmap placed({side, side}, source, glm::round((layer.offset + 0.5f) * static_cast<float>(side)),
                      static_cast<float>(layerSide) / std::max(1, source.Size().y), layer.rotation);
        if (layer.recolor)
            Recolor(placed, *layer.recolor);
        for (Vec4& pixel : placed.Pixels())
            pixel *= Premultiplied(layer.tint);
        // Outlining comes after the tint, so the ink keeps its own colour.
        if (layer.outline > 0)
            Outline(placed, layer.outline * side);
        std::ranges::transform(placed.Pixels(), sprite.Pixels(), sprite.Pixels().begin(),
                               [](Vec4 above, Vec4 below) { return above + below * (1 - above.a); });
    }
    return sprite;
}

} // namespace

Rasteriser::GlyphField Rasteriser::MakeGlyph(GlyphId glyph) {
    constexpr int em = fieldPixelsPerEm * fieldOversampling;
    const int margin = Math::RoundToInt(fieldReach * em);
    const Fonts::GlyphImage image = Fonts::Rasterise(glyph, em);
    // Rounded up, so the fine picture is a whole multiple of the field: a width of 61 with its
    // margins gets one spare column.
    Bitmap field((image.size + 2 * margin + fieldOversampling - 1) / fieldOversampling);
    Bitmap fine(field.Size() * fieldOversampling);
    DrawGlyph(fine, image, {margin, margin + image.size.y});

    const std::vector<float> distances = fine.Distances();
    for (int y = 0; y < fine.Size().y; ++y) {
        for (int x = 0; x < fine.Size().x; ++x) {
            // The edge maps to 0.5, a full margin outside to 0 and a full margin inside to 1.
            const float value = Math::Clamp01(0.5f + distances[y * fine.Size().x + x] / (2 * margin));
            field.At(x / fieldOversampling, y / fieldOversampling) += value / (fieldOversampling * fieldOversampling);
        }
    }
    // The field's bottom left corner relative to the pen, in fine pixels. The bearing gives the
    // glyph's top, so its height comes off as well. Dividing by the em makes the extent hold for
    // any text size.
    const Vec2 corner(image.bearing.x - margin, image.bearing.y - image.size.y - margin);
    return {std::move(field), {corner / Vec2(em), (corner + Vec2(fine.Size())) / Vec2(em)}};
}

Bitmap Rasteriser::MakeSprite(const std::string& name, int side) {
    return Compose(name, side, 0);
}
