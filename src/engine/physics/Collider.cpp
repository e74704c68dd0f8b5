/*
 * Turns colliders into world-space shapes and keeps each on the physics lists while it is enabled.
 * WorldShape measures when the object's transform version has changed: the subclass's Measure
 * gives half size and radius, and the base adds place and rotation. Later calls reuse the result.
 */
#include "engine/physics/Collider.h"

#include "engine/physics/Physics.h"
#include "engine/scene/Register.h"

void Collider::Describe(Fields<Collider>& fields) {
    fields.Optional("center", &Collider::center);
    fields.Optional("isTrigger", &Collider::isTrigger);
    fields.Optional("standsFor", &Collider::standsFor);
}

bool Collider::HasTag(std::string_view tag) const {
    return Object().Tag() == tag;
}

Ref<Collider> Collider::Principal() {
    return standsFor ? standsFor : Ref(this);
}

const Shape& Collider::WorldShape() const {
    const std::uint32_t version = Object().TransformVersion();
    // An empty measuredVersion differs from every number, so the first call measures. A change to
    // center, size or radius alone does not trigger a new measurement.
    if (std::exchange(measuredVersion, version) != version) {
        shape = Measure(glm::abs(Object().WorldScale()));
        shape.center = Object().ToWorld(center);
        shape.rotation = Object().Rotation();
        bounds = shape.GetBounds();
    }
    return shape;
}

const Bounds& Collider::WorldBounds() const {
    // Called for its side effect: the bounds are refreshed together with the shape.
    WorldShape();
    return bounds;
}

void Collider::OnEnable() {
    Physics::Add(*this);
}

void Collider::OnDisable() {
    Physics::Remove(*this);
}

REGISTER_COMPONENT(BoxCollider) {
    fields.Base<Collider>();
    fields.Optional("size", &BoxCollider::size);
}

Shape BoxCollider::Measure(Vec3 scale) const {
    return {.halfSize = glm::abs(size) * scale / 2.f};
}

REGISTER_COMPONENT(SphereCollider) {
    fields.Base<Collider>();
    fields.Optional("radius", &SphereCollider::radius);
}

Shape SphereCollider::Measure(Vec3 scale) const {
    return {.radius = radius * std::max({scale.x, scale.y, scale.z})};
}

REGISTER_COMPONENT(CapsuleCollider) {
    fields.Base<Collider>();
    fields.Optional("radius", &CapsuleCollider::radius);
    fields.Optional("height", &CapsuleCollider::height);
}

Shape CapsuleCollider::Measure(Vec3 scale) const {
    const float scaledRadius = radius * std::max(scale.x, scale.z);
    // The half size covers the straight part alone: radius 0.5 and height 2 at scale 1 give 2 / 2
    // - 0.5 = 0.5. A height below twice the radius clamps to 0, which leaves a sphere.
    return {.halfSize = {0, std::max(height * scale.y / 2 - scaledRadius, 0.f), 0}, .radius = scaledRadius};
}
