/*
 * Yields the light to draw the world with: the enabled Sun's own, or else the defaults of
 * Sunlight.
 */
#include "engine/render/world/Sun.h"

#include "engine/scene/Register.h"

namespace {

/// A lower sun would draw shadows without end.
constexpr float leastHeight = 0.3f;

} // namespace

REGISTER_COMPONENT(Sun) {
    fields.Optional("color", &Sun::color);
    fields.Optional("ambient", &Sun::ambient);
    fields.Optional("shadow", &Sun::shadow);
}

Sunlight Sunlight::Current() {
    const Ref<Sun> sun = Sun::Instance();
    return sun && sun->IsActiveAndEnabled() ? sun->Light() : Sunlight();
}

Sunlight Sun::Light() const {
    Vec3 direction = Object().Forward();
    // A level (0, 0, 1) becomes (0, -0.3, 1), about -0.29 in y once normalized.
    direction.y = std::min(direction.y, -leastHeight);
    return {glm::normalize(direction), color, ambient, shadow};
}
