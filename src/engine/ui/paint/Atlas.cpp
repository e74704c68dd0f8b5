/*
 * Packs glyph and sprite bitmaps into one texture and remembers where each went. A lookup that
 * misses makes the bitmap, Allocate finds it a place on a shelf, and Add uploads it and returns
 * its texture coordinates. Space is not freed singly, only all at once by Clear.
 */
#include "engine/ui/paint/Atlas.h"

#include "engine/base/Log.h"
#include "engine/ui/paint/Rasteriser.h"
#include "engine/ui/paint/Sprite.h"

namespace {

/// Sprites are kept at a few sides, so that one that grows on screen is not made anew in each frame.
constexpr std::array spriteSides{24, 40, 64, 96, 144, 256, 448};
/// Shelf heights are multiples of this.
constexpr int shelfStep = 8;

int SideFor(float pixels) {
    // 50 pixels take side 64, and 500 take the largest, 448.
    const auto enough = std::ranges::find_if(spriteSides, [&](int side) { return side >= pixels; });
    return enough == spriteSides.end() ? spriteSides.back() : *enough;
}

} // namespace

const Atlas::Glyph& Atlas::FindGlyph(GlyphId id) {
    // Map entries stay put when others are added, so the returned reference holds until Clear. A
    // glyph that found no room keeps its empty region until then too.
    const auto [entry, isNew] = glyphs.try_emplace(id);
    if (isNew) {
        const Rasteriser::GlyphField field = Rasteriser::MakeGlyph(id);
        entry->second = {Add(field.bitmap), field.extent};
    }
    return entry->second;
}

Box2 Atlas::FindSprite(const std::string& name, float pixels) {
    const int spriteSide = SideFor(pixels);
    const auto [entry, isNew] = spritesBySide[spriteSide].try_emplace(name);
    if (isNew) {
        Sprite(name).Verify();
        // The empty entry of an unknown name stays, so the lookup is not repeated in each frame.
        if (Sprite::Exists(name))
            Log::Guard([&] { entry->second = Add(Rasteriser::MakeSprite(name, spriteSide)); }, name);
    }
    return entry->second;
}

void Atlas::Clear() {
    // Shelves and lookups must go together, or old regions would show the new pictures drawn over
    // them.
    shelves.clear();
    glyphs.clear();
    spritesBySide.clear();
    isFull = false;
}

Box2 Atlas::Add(const Bitmap& bitmap) {
    // The edge pixels are repeated all round, so that filtering never reaches a neighbour.
    const glm::ivec2 size = bitmap.Size(), padded = size + 2;
    const auto corner = Allocate(padded);
    if (!corner) {
        isFull = true;
        return {};
    }
    std::vector<glm::u8vec4> bytes;
    for (int y = -1; y <= size.y; ++y) {
        for (int x = -1; x <= size.x; ++x) {
            const Vec4 pixel = bitmap.At(std::clamp(x, 0, size.x - 1), std::clamp(y, 0, size.y - 1));
            // Adding a half rounds to the nearest byte, as the conversion cuts off fractions: 0.5
            // becomes 128.
            bytes.emplace_back(glm::clamp(pixel, 0.f, 1.f) * 255.f + 0.5f);
        }
    }
    texture.Upload(*corner, padded, bytes.data());
    // The region leaves out the border: 10 pixels at corner 0 span 1/2048 to 11/2048.
    return {Vec2(*corner + 1) / Vec2(side), Vec2(*corner + 1 + size) / Vec2(side)};
}

std::optional<glm::ivec2> Atlas::Allocate(glm::ivec2 size) {
    // Rounds up, so heights 17 to 24 share shelves of 24.
    const int height = (size.y + shelfStep - 1) / shelfStep * shelfStep;
    auto shelf = std::ranges::find_if(
        shelves, [&](const Shelf& other) { return other.height == height && other.used + size.x <= side; });
    if (shelf == shelves.end()) {
        const int bottom = shelves.empty() ? 0 : shelves.back().bottom + shelves.back().height;
        if (bottom + height > side)
            return std::nullopt;
        shelf = shelves.insert(shelf, {bottom, height, 0});
    }
    // Hands out the old end of the shelf and moves it past the new picture.
    return glm::ivec2(std::exchange(shelf->used, shelf->used + size.x), shelf->bottom);
}
