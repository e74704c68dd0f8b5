#pragma once

#include "engine/navigation/NavGeometry.h"
#include "engine/scene/Component.h"

/// Puts its object's shape into the navigation meshes while it is switched on: the solid colliders or, without any, the
/// model. The shape is taken as it stands when first needed, and does not follow the object afterwards.
class NavSource : public Component {
public:
    static void Describe(Fields<NavSource>& fields);

    /// Whether it counts now, which in a loading scene it does ahead of its own hooks.
    bool IsInEffect() const;
    NavGeometry TakeGeometry() const;

protected:
    explicit NavSource(NavGeometry::Role role);

private:
    void OnEnable() override;
    void OnDisable() override;

    NavGeometry::Role role;
};

/// Land: walkable where it is flat enough, topmost and above the sea.
class NavGround : public NavSource {
public:
    static void Describe(Fields<NavGround>& fields);
    NavGround() : NavSource(NavGeometry::Role::Ground) {}
};

/// Water: boats sail wherever no ground rises out of it.
class NavSea : public NavSource {
public:
    static void Describe(Fields<NavSea>& fields);
    NavSea() : NavSource(NavGeometry::Role::Sea) {}
};

/// Blocks the way until it is switched off: a rock, a gate, a locked bridge.
class NavObstacle : public NavSource {
public:
    static void Describe(Fields<NavObstacle>& fields);
    NavObstacle() : NavSource(NavGeometry::Role::Obstacle) {}
};
