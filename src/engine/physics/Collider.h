#pragma once

#include "engine/physics/Shape.h"
#include "engine/scene/Component.h"

#include <string_view>

/// The room that an object takes up. Nothing bounces or falls: a solid collider is there for rays and overlap tests,
/// and a trigger reports the visitors inside it, which are the solid colliders of tagged objects.
///
/// Switching either side off ends a contact without an exit, and switching it on under the other is a new entry.
class Collider : public Component {
public:
    static void Describe(Fields<Collider>& fields);

    bool IsTrigger() const { return isTrigger; }
    bool HasTag(std::string_view tag) const;

    /// The collider that triggers see in place of this one: itself, unless `standsFor` names another. That one is
    /// inside for as long as any of its stand-ins is, and gets the events even while it is switched off.
    Ref<Collider> Principal();

    const Shape& WorldShape() const;
    const Bounds& WorldBounds() const;

    /// Raised in fixed steps, on the trigger and then on the visitor, each with the other.
    Event<Ref<Collider>> Entered;
    /// In every step between entry and exit.
    Event<Ref<Collider>> Stayed;
    Event<Ref<Collider>> Exited;

private:
    /// Its half size and radius at that scale.
    virtual Shape Measure(Vec3 scale) const = 0;

    void OnEnable() override;
    void OnDisable() override;

    Vec3 center{};
    bool isTrigger = false;
    Ref<Collider> standsFor;

    mutable Shape shape;
    mutable Bounds bounds;
    mutable std::optional<std::uint32_t> measuredVersion;
};

/// A box that turns and stretches with its object.
class BoxCollider : public Collider {
public:
    static void Describe(Fields<BoxCollider>& fields);

    /// Before the object's scale.
    Vec3 Size() const { return size; }

private:
    Shape Measure(Vec3 scale) const override;

    Vec3 size{1};
};

/// A ball that takes the largest of its object's scales.
class SphereCollider : public Collider {
public:
    static void Describe(Fields<SphereCollider>& fields);

private:
    Shape Measure(Vec3 scale) const override;

    float radius = 0.5f;
};

/// A capsule along its object's y; the height includes both caps.
class CapsuleCollider : public Collider {
public:
    static void Describe(Fields<CapsuleCollider>& fields);

private:
    Shape Measure(Vec3 scale) const override;

    float radius = 0.5f;
    float height = 2;
};
