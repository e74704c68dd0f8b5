#pragma once

#include "engine/base/Box2.h"
#include "engine/render/Gl.h"
#include "engine/ui/text/Fonts.h"

#include <map>
#include <optional>

class Bitmap;

/// The one texture that holds the glyphs and sprites in use. Each is made when it is first asked for.
class Atlas {
public:
    struct Glyph {
        /// Empty if there was no room.
        Box2 region;
        /// From the pen, in fractions of the font size.
        Box2 extent;
    };

    const Glyph& FindGlyph(GlyphId id);
    /// Texture coordinates of the sprite, sharp when drawn `pixels` wide; empty if there is no room or no such sprite.
    Box2 FindSprite(const std::string& name, float pixels);

    /// True once something found no room. Clear makes room, and ends all regions given out.
    bool IsFull() const { return isFull; }
    void Clear();

    GLuint TextureName() const { return texture.Name(); }

private:
    static constexpr int side = 2048;

    /// A row of pictures of about one height.
    struct Shelf {
        int bottom, height, used;
    };

    Box2 Add(const Bitmap& bitmap);
    std::optional<glm::ivec2> Allocate(glm::ivec2 size);

    Gl::Texture texture{{side, side}};
    std::vector<Shelf> shelves;
    std::map<GlyphId, Glyph> glyphs;
    std::map<int, std::map<std::string, Box2>> spritesBySide;
    bool isFull = false;
};
