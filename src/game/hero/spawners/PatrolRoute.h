#pragma once

#include "engine/base/Math.h"
#include "engine/base/Ref.h"

class SceneObject;

/// The centre of a patrol group, which walks from waypoint to waypoint and rests at each.
class PatrolRoute {
public:
    /// Without waypoints it stands for ever.
    PatrolRoute(Vec3 start, std::vector<Ref<SceneObject>> waypoints);

    void Advance(float speed, float seconds);
    bool IsMoving() const { return isGroupMoving; }
    /// Where a place of the formation is now. The formation faces the waypoint.
    Vec3 Slot(Vec3 offset) const;

private:
    Vec3 ToWaypoint() const;

    std::vector<Ref<SceneObject>> waypoints;
    Vec3 currentGroupPosition;
    std::size_t currentWaypointIndex = 0;
    float currentWaypointIdleTimer = 0;
    bool isGroupMoving = true;
};
