/*
 * Draws a sprite as one quad in the shared effect mesh, and only while its object is near some
 * camera's view.
 */
#include "engine/effects/Billboard.h"

#include "engine/effects/EffectMesh.h"
#include "engine/scene/Register.h"

REGISTER_COMPONENT(Billboard) {
    fields.Base<Effect>();
    fields.Optional("sprite", &Billboard::sprite);
    fields.Optional("color", &Billboard::color);
    fields.Optional("size", &Billboard::size);
    fields.Optional("glow", &Billboard::glow);
    fields.Optional("spin", &Billboard::spin);
    fields.Optional("flat", &Billboard::flat);
}

void Billboard::SetSprite(Sprite value) {
    sprite = std::move(value);
    sprite.Verify();
}

void Billboard::Draw(EffectMesh& mesh) const {
    if (!IsNearView())
        return;
    const Vec3 position = Object().Position();
    // The scale is one factor for both sides, so the sprite keeps its proportions: a size of {1,
    // 2} under an object scale of {3, 1, 1} becomes {3, 6}.
    const Vec2 scaled = size * Scale();
    // The angle follows from the clock alone, so no state is kept: a spin of 90 stands at 45
    // degrees after half a second.
    mesh.Add({.center = position,
              .size = scaled,
              .angle = static_cast<float>(std::fmod(Time::Now(clock) * spin, 360)),
              .color = color,
              .glow = glow,
              .isFlat = flat,
              // Or the ground would cut off its lower half.
              .inFront = flat ? 0 : scaled.y / 2},
             mesh.Find(sprite, position, std::max(scaled.x, scaled.y)));
}
