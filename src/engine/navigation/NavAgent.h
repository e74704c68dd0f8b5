#pragma once

#include "engine/navigation/Crowd.h"
#include "engine/navigation/NavMesh.h"
#include "engine/scene/Component.h"

/// Moves its object over the navigation mesh, along a path or at a velocity that it is given.
///
/// While it is enabled it keeps the object on the mesh, also after something else has placed it. Disable it to move the
/// object freely; that drops its path.
class NavAgent : public Component {
public:
    /// How it treats other agents: gives way, makes them give way, or passes through.
    NESTED_ENUM(Avoidance, Yield, Hold, None);

    static void Describe(Fields<NavAgent>& fields);
    /// For the engine.
    static void StepAll();

    NavMedium Medium() const { return medium; }
    float Speed() const { return speed; }
    void SetSpeed(float value) { speed = value; }
    /// Degrees a second at which it turns toward its travel; at 0 it leaves the rotation alone.
    void SetAngularSpeed(float value) { angularSpeed = value; }
    float StoppingDistance() const { return stoppingDistance; }
    void SetStoppingDistance(float value) { stoppingDistance = value; }
    void SetAvoidance(Avoidance value) { avoidance = value; }

    /// Enabled, with the mesh near enough. Asking snaps the object to it.
    bool IsOnMesh();
    /// Puts the object at the nearest point of the mesh and drops the path; false leaves it at `position` itself.
    bool Warp(Vec3 position);

    /// Plans at once, to as near as it can get, and clears "stopped". A way that takes more than the frame's share of
    /// the search is found over the next frames, while the agent keeps its last path or waits.
    /// False, with no path, when the agent or the point is off the mesh.
    bool SetDestination(Vec3 point);
    Vec3 Destination() const { return destination; }
    /// True from SetDestination until it arrives, also while it waits for its way.
    bool HasPath() const { return !corners.empty() || isSearching; }
    /// Along the path, or straight to the destination while it waits for its way; 0 without one.
    float RemainingDistance() const;
    /// Also clears "stopped".
    void ResetPath();

    /// A stopped agent keeps its path but does not follow it.
    bool IsStopped() const { return isStopped; }
    void SetStopped(bool stopped) { isStopped = stopped; }

    /// What was just set, or else how it moved in the last frame.
    Vec3 Velocity() const { return velocity; }
    /// Takes over for this frame, sliding along edges. Unless it is set again, the agent then slows to a halt.
    void SetVelocity(Vec3 value);

private:
    enum class Drive { Path, Steered, Coasting };

    void OnEnable() override;
    void OnDisable() override;

    NavMesh& Mesh() const;
    bool IsStale(const NavMesh& mesh) const;
    /// Builds at once the tiles that this and the other agents out of date with the mesh are about to ask for.
    void PrepareAll(NavMesh& mesh) const;
    /// Brings the object to `spot`.
    void Place();
    bool Plan();
    void DropPath();
    bool CanKeepRoute(const NavSpot& goal) const;
    void Advance(float seconds);
    void FollowPath(float seconds);
    Crowd::Body AsBody() const;
    void GiveWay(const Crowd::Body& body, float seconds);
    void TurnToward(Vec3 direction, float seconds);

    NavMedium medium = NavMedium::Land;
    float speed = 3.5f;
    float acceleration = 30;
    float angularSpeed = 720;
    float stoppingDistance = 0;
    /// For avoidance only, times the object's scale.
    float radius = 0.4f;
    Avoidance avoidance = Avoidance::Yield;

    std::optional<NavSpot> spot;
    /// Where the object was last left, and on which revision of the mesh. When either differs, `spot` is out of date.
    Vec3 placedAt{};
    std::optional<int> meshRevision;

    Vec3 destination{};
    /// Those still ahead, the next one last.
    std::vector<Vec3> corners;
    bool needsPlan = false;
    /// A search that goes on over frames; the agent keeps its last path meanwhile, or waits.
    NavSearch search;
    bool isSearching = false;
    bool isStopped = false;

    Vec3 velocity{};
    Drive drive = Drive::Path;
    bool isListed = false;
};
