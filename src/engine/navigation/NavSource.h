#pragma once

#include "engine/navigation/NavGeometry.h"
#include "engine/scene/Component.h"

/// Puts its object's shape into the navigation meshes while it is switched on, also while it sleeps: the solid
/// colliders or, without any, the model. The shape is taken as it stands when first needed, and does not follow the
/// object afterwards.
class NavSource : public Component {
public:
    static void Describe(Fields<NavSource>& fields);

    /// Whether it counts now, which in a loading scene it does ahead of its own hooks.
    bool IsInEffect() const;
    NavGeometry TakeGeometry() const;

protected:
    explicit NavSource(NavGeometry::Role role);

private:
    virtual void AddShape(NavGeometry& geometry) const;

    void OnEnable() override;
    void OnDisable() override;
    void OnSwitchedWhileInactive() override;

    NavGeometry::Role role;
};

/// Land: walkable where it is flat enough, topmost and above the sea.
class NavGround : public NavSource {
public:
    static void Describe(Fields<NavGround>& fields);
    NavGround() : NavSource(NavGeometry::Role::Ground) {}
};

/// Open water at its object's height, which needs no shape: boats sail wherever no ground rises out of it.
class NavSea : public NavSource {
public:
    static void Describe(Fields<NavSea>& fields);
    NavSea() : NavSource(NavGeometry::Role::Sea) {}

private:
    void AddShape(NavGeometry& geometry) const override;

    /// The side of the square that can be sailed.
    float size = 1000;
};

/// Blocks the way until it is switched off: a rock, a gate, a locked bridge.
class NavObstacle : public NavSource {
public:
    static void Describe(Fields<NavObstacle>& fields);
    NavObstacle() : NavSource(NavGeometry::Role::Obstacle) {}
};
