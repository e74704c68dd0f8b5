#pragma once

#include "engine/data/Codec.h"

#include <string>

class RenderTexture;

/// A picture for the interface: the name of a recipe in `assets/sprites/`, a render texture, or nothing.
/// It is a plain value; pixels are made only when it is first drawn.
class Sprite {
public:
    Sprite() = default;
    explicit Sprite(std::string name) : name(std::move(name)) {}
    explicit Sprite(const Ref<RenderTexture>& texture) : texture(texture) {}

    static bool Exists(const std::string& name);

    explicit operator bool() const { return !name.empty() || texture; }
    bool operator==(const Sprite&) const = default;

    const std::string& Name() const { return name; }
    const Ref<RenderTexture>& Texture() const { return texture; }
    /// Width over height. Recipes are square.
    float Aspect() const;

    /// Logs an error, once a run, if the name has no recipe.
    void Verify() const;

private:
    std::string name;
    Ref<RenderTexture> texture;
};

/// A sprite is written as its name, or `none`. `--check`, and every read of a data table, report a name without a
/// recipe.
DECLARE_CODEC(Sprite);
