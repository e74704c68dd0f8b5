/*
 * Moves all agents over the navigation meshes in one pass per frame. StepAll advances each agent
 * by path or velocity, then has the Crowd work out pushes for those that avoid others, and applies
 * them in GiveWay. `spot` is the agent's place on the mesh, and Place copies it to the object; an
 * object found away from placedAt was moved by something else and is snapped again. `corners`
 * holds the route backwards, with the goal at the front and the next corner at the back, and
 * needsPlan asks for a new one. IsOnMesh must have returned true before `spot` is read.
 */
#include "engine/navigation/NavAgent.h"

#include "engine/base/Global.h"
#include "engine/base/ScopeExit.h"
#include "engine/base/Time.h"
#include "engine/navigation/Navigation.h"
#include "engine/scene/Register.h"

namespace {

/// Less than this is rounding, not movement.
constexpr float hair = 1e-3f;
/// The share of an overlap that is resolved in a second, and the most speed that this may take.
constexpr float yieldRate = 20;
constexpr float fastestYield = 6;
/// A step that falls short by this share of its length has met a wall.
constexpr float blockedShare = 0.5f;

struct Agents {
    std::vector<Ref<NavAgent>> all;
    Crowd crowd;
    /// The revision of each medium's mesh for which the agents' tiles have been prepared.
    std::array<std::optional<int>, 2> preparedAt;
};
Global<Agents> agents;

float FlatDistance(Vec3 a, Vec3 b) {
    return glm::length(Math::Flatten(a - b));
}

} // namespace

REGISTER_COMPONENT(NavAgent) {
    fields.Optional("medium", &NavAgent::medium);
    fields.Optional("speed", &NavAgent::speed);
    fields.Optional("acceleration", &NavAgent::acceleration);
    fields.Optional("angularSpeed", &NavAgent::angularSpeed);
    fields.Optional("stoppingDistance", &NavAgent::stoppingDistance);
    fields.Optional("radius", &NavAgent::radius);
    fields.Optional("avoidance", &NavAgent::avoidance);
}

REGISTER_SYSTEM(Phase::Navigation, NavAgent::StepAll);

void NavAgent::StepAll() {
    // What the agents did not take this frame would otherwise stay in memory.
    const ScopeExit forget(&Navigation::ForgetPrepared);
    std::erase_if(agents->all, [](const Ref<NavAgent>& agent) {
        if (agent)
            agent->isListed = agent->IsActiveAndEnabled();
        return !agent || !agent->isListed;
    });
    const float seconds = Time::Delta();
    // Advance divides by the step's length, so a frame without time must end here.
    if (seconds <= 0)
        return;

    std::vector<NavAgent*> avoiding;
    std::vector<Crowd::Body> bodies;
    for (const Ref<NavAgent>& agent : agents->all) {
        if (!agent->IsOnMesh())
            continue;
        agent->Advance(seconds);
        if (agent->avoidance != Avoidance::None) {
            avoiding.push_back(agent.Get());
            bodies.push_back(agent->AsBody());
        }
        agent->Place();
    }
    // All agents have advanced by now, and all pushes are found before any is applied. `bodies`
    // and `avoiding` share their indices, and their order also settles which of two walkers gives
    // way.
    agents->crowd.Resolve(bodies);
    for (std::size_t i = 0; i < bodies.size(); ++i)
        avoiding[i]->GiveWay(bodies[i], seconds);
}

void NavAgent::OnEnable() {
    // OnDisable leaves the agent in the list until the next StepAll. The flag keeps one that is
    // switched off and on in between from being listed twice.
    if (!std::exchange(isListed, true))
        agents->all.emplace_back(this);
}

void NavAgent::OnDisable() {
    ResetPath();
    SetVelocity({});
}

NavMesh& NavAgent::Mesh() const {
    return Navigation::Mesh(medium);
}

bool NavAgent::IsStale(const NavMesh& mesh) const {
    // The negated comparison also counts a NaN as stale, which a plain >= would not.
    return meshRevision != mesh.Revision() || !(Math::SquaredDistance(Object().Position(), placedAt) < hair * hair);
}

void NavAgent::PrepareAll(NavMesh& mesh) const {
    std::optional<int>& preparedAt = agents->preparedAt[static_cast<std::size_t>(medium)];
    // The first agent to get here after a change prepares the tiles for its whole medium; the
    // others find the revision already noted and return.
    if (std::exchange(preparedAt, mesh.Revision()) == mesh.Revision())
        return;
    std::vector<Vec3> points{Object().Position()};
    for (const Ref<NavAgent>& agent : agents->all)
        if (agent && agent.Get() != this && agent->medium == medium && agent->IsEnabled() && agent->Object().IsActive()
            && agent->IsStale(mesh))
            points.push_back(agent->Object().Position());
    mesh.Prepare(points, Navigation::snapRadius);
}

bool NavAgent::IsOnMesh() {
    if (!IsEnabled() || !Object().IsActive())
        return false;
    NavMesh& mesh = Mesh();
    const Vec3 position = Object().Position();
    if (IsStale(mesh)) {
        // After a change every agent snaps again, and their tiles are best built side by side.
        if (meshRevision != mesh.Revision())
            PrepareAll(mesh);
        meshRevision = mesh.Revision();
        // Noted even if no spot is found, so an agent off the mesh searches again only after it or
        // the mesh has changed, not every frame.
        placedAt = position;
        spot = mesh.Nearest(position, Navigation::snapRadius);
        needsPlan = true;
        if (spot)
            Place();
        else
            DropPath();
    }
    return spot.has_value();
}

void NavAgent::Place() {
    // placedAt has to follow every step of the agent's own, or IsStale would take that step for a
    // move from outside and force a new plan.
    if (std::exchange(placedAt, spot->position) != spot->position)
        Object().SetPosition(placedAt);
}

bool NavAgent::Warp(Vec3 position) {
    DropPath();
    SetVelocity({});
    Object().SetPosition(position);
    // The object is now away from placedAt, so this snaps it to the mesh at its new place.
    return IsOnMesh();
}

bool NavAgent::SetDestination(Vec3 point) {
    isStopped = false;
    if (!IsOnMesh())
        return false;
    // Asking for the same point again is cheap while the route holds, so callers may do it every
    // frame.
    if (!corners.empty() && !needsPlan && point == destination)
        return true;
    // A pending search goes on only for the same point; for another, Plan has to start a new one.
    if (point != destination)
        isSearching = false;
    destination = point;
    return Plan();
}

bool NavAgent::Plan() {
    const auto goal = Mesh().Nearest(destination, Navigation::snapRadius);
    // The exchange stands first so that needsPlan is cleared whatever the other conditions say. A
    // kept route only has its end moved to the new goal.
    if (!std::exchange(needsPlan, false) && goal && CanKeepRoute(*goal)) {
        corners.front() = goal->position;
        return true;
    }
    if (!goal) {
        DropPath();
        return false;
    }
    // isSearching keeps a pending search from being restarted, so a long one can go on over
    // several calls. needsPlan, set again below, is what makes FollowPath ask for the rest.
    if (!std::exchange(isSearching, true))
        search = Navigation::StartSearch(spot->position, goal->position, medium);
    NavPath path = Mesh().FindPath(*spot, *goal, search);
    if (path.isPending) {
        needsPlan = true;
        return HasPath();
    }
    isSearching = false;
    corners = std::move(path.corners);
    // Reversed, a corner that has been reached is a cheap pop_back. The path's first corner is
    // dropped unless it is the only one.
    std::ranges::reverse(corners);
    if (corners.size() > 1)
        corners.pop_back();
    return HasPath();
}

/// A chaser that planned afresh every frame could dither between the two ways round a tree.
bool NavAgent::CanKeepRoute(const NavSpot& goal) const {
    constexpr float furthestShift = 1;
    // Asked every frame by every chaser, so its rays build no more than the frame's share of tiles.
    NavSearch frame{.isWithinFrame = true};
    // The route is kept if the goal has shifted only a little and is still in clear line from the
    // last corner before it. If the agent itself has a clear line to the goal, the route has
    // become a detour and is planned anew.
    return corners.size() > 1 && FlatDistance(corners.front(), goal.position) < furthestShift
           && Mesh().IsClear(goal, corners[1], &frame) && !Mesh().IsClear(*spot, goal.position, &frame);
}

float NavAgent::RemainingDistance() const {
    // During a search without a route, the straight line stands in for the distance.
    if (corners.empty())
        return isSearching ? FlatDistance(spot->position, destination) : 0;
    // Heights are ignored. From (0, 0), with the next corner at (3, 0) and the goal at (3, 4), the
    // result is 3 + 4 = 7.
    float distance = FlatDistance(spot->position, corners.back());
    for (std::size_t i = 1; i < corners.size(); ++i)
        distance += FlatDistance(corners[i - 1], corners[i]);
    return distance;
}

void NavAgent::ResetPath() {
    DropPath();
    isStopped = false;
}

void NavAgent::DropPath() {
    corners.clear();
    isSearching = false;
}

void NavAgent::SetVelocity(Vec3 value) {
    velocity = Math::Flatten(value);
    drive = Drive::Steered;
}

void NavAgent::Advance(float seconds) {
    const Vec3 start = spot->position;
    // SetVelocity overrides the path for one step, after which the drive is Coasting and a path
    // may take over again. Without one, coasting loses speed by the acceleration. A drive still at
    // Path with no path left, or stopped, does neither, so the agent halts at once.
    if (drive != Drive::Steered && HasPath() && !isStopped) {
        drive = Drive::Path;
        FollowPath(seconds);
        TurnToward(spot->position - start, seconds);
    } else if (drive != Drive::Path) {
        if (std::exchange(drive, Drive::Coasting) == Drive::Coasting)
            velocity = Math::MoveTowards(velocity, {}, acceleration * seconds);
        if (velocity != Vec3(0)) {
            spot = Mesh().Slide(*spot, start + velocity * seconds);
            needsPlan = true;
            TurnToward(velocity, seconds);
        }
    }
    // Measured from the ground really covered, so a wall slows the agent and FollowPath speeds up
    // again from there.
    velocity = Math::Flatten(spot->position - start) / seconds;
}

void NavAgent::FollowPath(float seconds) {
    if (needsPlan && !Plan())
        return;
    const float toGo = RemainingDistance() - stoppingDistance;
    // From a velocity of 2, an acceleration of 8 and a step of 0.05 s give 2.4, a stride of 0.12,
    // if `speed` allows that much.
    const float stride = std::min(glm::length(velocity) + acceleration * seconds, speed) * seconds;
    // One stride may pass several corners. When it ends short of one, `left` drops to 0 or below
    // and the loop stops.
    for (float left = std::min(stride, toGo); left > 0 && !corners.empty();) {
        const Vec3 corner = corners.back();
        const float distance = FlatDistance(spot->position, corner);
        const Vec3 target = distance <= left ? corner : glm::mix(spot->position, corner, left / distance);
        spot = Mesh().Slide(*spot, target);
        // For a wanted step of 0.1, ending more than 0.051 from the target counts as blocked. The
        // added hair keeps rounding in tiny steps from setting off a new plan.
        if (FlatDistance(spot->position, target) > std::min(distance, left) * blockedShare + hair) {
            needsPlan = true;
            return;
        }
        if (distance <= left)
            corners.pop_back();
        left -= distance;
    }
    // The rest fitted into this stride, or the agent was already within the stopping distance, so
    // it has arrived.
    if (toGo <= stride)
        corners.clear();
}

Crowd::Body NavAgent::AsBody() const {
    using enum Crowd::Rank;
    // The order matters: an agent that holds its ground is Rooted even while it walks or is
    // stopped.
    const Crowd::Rank rank = avoidance == Avoidance::Hold ? Rooted
                             : isStopped                  ? Stopped
                             : !corners.empty()           ? Walking
                                                          : Resting;
    return {.position = spot->position,
            .radius = radius * std::abs(Object().WorldScale().x),
            .rank = rank,
            .goal = !corners.empty() ? corners.front() : spot->position};
}

void NavAgent::GiveWay(const Crowd::Body& body, float seconds) {
    if (body.push == Vec3(0))
        return;
    // At 1/60 s a third of the push is applied, and the step is then capped at 0.1. The clamp
    // keeps a long frame from overshooting.
    const Vec3 wanted = spot->position + body.push * Math::Clamp01(yieldRate * seconds);
    spot = Mesh().Slide(*spot, Math::MoveTowards(spot->position, wanted, fastestYield * seconds));
    Place();
    // Asked of every agent that is pushed, every frame, so its ray builds no more than the frame's share.
    NavSearch frame{.isWithinFrame = true};
    // With its goal occupied the agent settles where it is instead of pressing on. Otherwise, if
    // the push has brought the corner after the next into clear line, the next one is skipped, so
    // that the agent does not walk back to it.
    if (body.isGoalTaken)
        corners.clear();
    else if (corners.size() > 1 && Mesh().IsClear(*spot, corners.end()[-2], &frame))
        corners.pop_back();
}

void NavAgent::TurnToward(Vec3 direction, float seconds) {
    if (angularSpeed <= 0 || Math::SquaredLength(Math::Flatten(direction)) < hair * hair)
        return;
    constexpr float leastTurn = 0.1f;
    const Quat rotation = Object().Rotation();
    const float angle = Math::SignedAngle(Math::Flatten(rotation * Math::forward), Math::Flatten(direction));
    // At an angularSpeed of 360 and a step of 1/60 s, this allows 6 degrees.
    const float most = angularSpeed * seconds;
    if (std::abs(angle) > leastTurn)
        Object().SetRotation(Math::AngleAxis(Math::Clamp(angle, -most, most), Math::up) * rotation);
}
