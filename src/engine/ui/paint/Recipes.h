#pragma once

#include "engine/data/Fields.h"
#include "engine/ui/paint/Sprite.h"

/// One picture of the stack that makes a sprite. Lengths are fractions of the sprite's side.
struct SpriteLayer {
    static void Describe(Fields<SpriteLayer>& fields);

    // Exactly one of these four is set.
    std::string emoji;
    /// Elements in a box of 100 by 100, white unless they say otherwise.
    std::string svg;
    /// A few white letters.
    std::string text;
    Sprite sprite;

    /// Replaces the hues and keeps the shading.
    std::optional<Color> recolor;
    Color tint;
    float scale = 1;
    /// Degrees, anticlockwise.
    float rotation = 0;
    Vec2 offset{};
    /// The width of a border of ink around the layer.
    float outline = 0;
};

/// The sprites that the files in `assets/sprites/` describe, with their families spelled out.
namespace Recipes {

bool Has(const std::string& name);
std::vector<std::string> Names();
/// From back to front. Throws AssetError for an unknown name.
std::vector<SpriteLayer> Layers(const std::string& name);

} // namespace Recipes
