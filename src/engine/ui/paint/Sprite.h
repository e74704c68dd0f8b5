#pragma once

#include "engine/data/Codec.h"

#include <memory>
#include <string>

/// A picture that lives on the graphics card and may change each frame, such as what a camera sees.
class LiveTexture {
public:
    virtual ~LiveTexture() = default;

    /// The GL texture, bottom row first and with premultiplied opacity; 0 while there is nothing to show.
    virtual unsigned TextureName() const = 0;
    /// Width over height.
    virtual float Aspect() const = 0;
};

/// A picture for the interface: the name of a recipe in `assets/sprites/`, a live texture, or nothing.
/// It is a plain value; pixels are made only when it is first drawn.
class Sprite {
public:
    Sprite() = default;
    explicit Sprite(std::string name) : name(std::move(name)) {}
    explicit Sprite(std::shared_ptr<const LiveTexture> texture) : texture(std::move(texture)) {}

    static bool Exists(const std::string& name);

    explicit operator bool() const { return !name.empty() || texture; }
    bool operator==(const Sprite&) const = default;

    const std::string& Name() const { return name; }
    const LiveTexture* Texture() const { return texture.get(); }
    /// Width over height. Recipes are square.
    float Aspect() const { return texture ? texture->Aspect() : 1; }

    /// Logs an error, once a run, if the name has no recipe.
    void Verify() const;

private:
    std::string name;
    std::shared_ptr<const LiveTexture> texture;
};

/// A sprite is written as its name, or `none`. `--check` reports a name without a recipe.
DECLARE_CODEC(Sprite);
