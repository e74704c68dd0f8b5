/*
 * Walks a group's centre round a closed loop of waypoints by switching between two states, walking
 * and resting. Advance drives both, and Slot places a formation offset relative to the centre it
 * has reached.
 */
#include "game/hero/spawners/PatrolRoute.h"

#include "engine/base/Random.h"
#include "engine/scene/SceneObject.h"

namespace {

constexpr float arrivalDistance = 0.5f;
constexpr float shortestRest = 3, longestRest = 6;

} // namespace

PatrolRoute::PatrolRoute(Vec3 start, std::vector<Ref<SceneObject>> waypoints)
    : waypoints(std::move(waypoints)), currentGroupPosition(start) {
    // The parameter of the same name has been moved from by now, so the test must read the member.
    isGroupMoving = !this->waypoints.empty();
}

void PatrolRoute::Advance(float speed, float seconds) {
    if (waypoints.empty())
        return;
    if (isGroupMoving) {
        const Vec3 way = ToWaypoint();
        currentGroupPosition += Math::Normalize(way) * speed * seconds;
        if (Math::SquaredLength(way) <= arrivalDistance * arrivalDistance) {
            isGroupMoving = false;
            currentWaypointIdleTimer = Random::Range(shortestRest, longestRest);
        }
        return;
    }
    currentWaypointIdleTimer -= seconds;
    if (currentWaypointIdleTimer <= 0) {
        isGroupMoving = true;
        // Wraps to the first waypoint after the last: with three, the index runs 0, 1, 2, 0.
        currentWaypointIndex = (currentWaypointIndex + 1) % waypoints.size();
    }
}

Vec3 PatrolRoute::Slot(Vec3 offset) const {
    return currentGroupPosition + Math::LookRotation(ToWaypoint()) * offset;
}

Vec3 PatrolRoute::ToWaypoint() const {
    return waypoints.empty() ? Vec3{} : waypoints[currentWaypointIndex]->Position() - currentGroupPosition;
}
