#include "app/script/Hand.h"

#include "engine/navigation/NavAgent.h"
#include "engine/navigation/Navigation.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Inspection.h"
#include "engine/ui/controls/Joystick.h"
#include "engine/ui/controls/ScrollView.h"

#include <fmt/format.h>

namespace {

using Inspection::Shown;

/// Apart from the ids of real fingers and the mouse.
constexpr int fingerId = -2;
constexpr double patience = 1;
constexpr double scrollStroke = 0.2, scrollRest = 0.4;
constexpr int mostScrollStrokes = 200;
/// Steering gives up after this long without getting a step nearer.
constexpr double steeringPatience = 10;
constexpr float leastProgress = 0.1f;
/// Without a step nearer for this long, the way is planned again from where the hero stands.
constexpr double stallReplan = 1;
/// The stick is eased off over the last stretch, so that the hero does not overshoot.
constexpr float brakingDistance = 1, gentlestPush = 0.3f;
/// Less than a stride: turning early runs into the wall, which slides the hero back from the corner.
constexpr float cornerRadius = 0.02f;

double Now() {
    return Time::Now(TimeKind::Real);
}

FrameWait Send(TouchChange change, Vec2 point) {
    Input::SendTouch(fingerId, change, Screen::ToPixels(point));
    return NextFrame();
}

Async<> Slide(Vec2 from, Vec2 to, double seconds) {
    co_await Send(TouchChange::Began, from);
    const double start = Now();
    for (double share = 0; share < 1;) {
        share = seconds > 0 ? (Now() + Time::UnscaledDelta() - start) / seconds : 1;
        co_await Send(TouchChange::Moved, Math::Lerp(from, to, static_cast<float>(share)));
    }
}

/// The first point of the box that passes the test, trying its middle first.
std::optional<Vec2> FindPoint(const Box2& box, const std::function<bool(Vec2)>& isGood) {
    constexpr std::array shares{0.5f, 0.25f, 0.75f, 0.03f, 0.97f};
    for (const float y : shares)
        for (const float x : shares)
            if (const Vec2 point = box.At({x, y}); isGood(point))
                return point;
    return std::nullopt;
}

std::string Obstacle(Vec2 point) {
    const Ref<SceneObject> hit = Pointer::HitTest(point);
    return hit ? "is covered by " + hit->Path() : "takes no taps";
}

/// Where to put the finger, or why there is no such place.
struct Aim {
    std::optional<Vec2> point;
    std::string trouble;
    /// What has to be scrolled first, and how far its content must move.
    Ref<ScrollView> view;
    Vec2 shift{0};
};

Aim AimAt(const Shown& shown) {
    SceneObject& target = shown.rect->Object();
    if (!shown.inherited.takesInput)
        return {.trouble = "takes no input"};

    Aim aim;
    for (Ref<Rect> inner = shown.rect, above = inner->Parent(); above; above = above->Parent()) {
        const Ref<ScrollView> view = above->Object().Get<ScrollView>();
        if (!view || !target.IsUnder(view->Content().Object()))
            continue;
        const Box2 window = above->ScreenBounds();
        const Vec2 center = std::exchange(inner, above)->ScreenBounds().Center();
        if (const Axis axis = view->Direction(); center[axis] < window.min[axis] || center[axis] > window.max[axis])
            aim = {.trouble = "cannot be scrolled into view", .view = view, .shift = window.Center() - center};
    }
    if (aim.view)
        return aim;
    if (!shown.IsInView())
        return {.trouble = "is off the screen"};

    const Ref<SceneObject> receiver = Pointer::ReceiverOf(&target);
    aim.point = FindPoint(shown.VisiblePart(), [&](Vec2 point) {
        const Ref<SceneObject> hit = Pointer::HitTest(point);
        if (receiver && Pointer::ReceiverOf(hit) == receiver)
            return true;
        return receiver != &target && hit && (hit->IsUnder(target) || target.IsUnder(*hit));
    });
    if (!aim.point)
        aim.trouble = Obstacle(shown.VisiblePart().Center());
    return aim;
}

/// Where a drag that moves the content by `shift` can begin.
std::optional<Vec2> Grip(const ScrollView& view, Vec2 shift) {
    const Box2 window = view.GetRect().ScreenBounds();
    return FindPoint(window.Intersection({window.min - shift, window.max - shift}), [&](Vec2 point) {
        const Ref<SceneObject> hit = Pointer::HitTest(point);
        const Ref<DragHandler> nearest = hit ? hit->GetInParents<DragHandler>() : nullptr;
        return nearest && hit->IsUnder(view.Object()) && (nearest == &view || !nearest->WantsDrag(shift));
    });
}

Aim AimAt(const std::string& path) {
    std::optional<Aim> best;
    for (const Shown& shown : Inspection::Find(path)) {
        Aim aim = AimAt(shown);
        if (aim.point)
            return aim;
        if (!best || (aim.view && !best->view))
            best = std::move(aim);
    }
    return best.value_or(Aim{.trouble = "is not visible"});
}

/// One stroke. Says whether the content has moved.
Async<bool> Scroll(Ref<ScrollView> view, Vec2 wanted) {
    constexpr float longestStroke = 0.7f;
    const Axis axis = view->Direction();
    const float longest = view->GetRect().ScreenBounds().Size()[axis] * longestStroke;
    Vec2 shift{0};
    shift[axis] = Math::Clamp(wanted[axis], -longest, longest);
    const auto grip = Grip(*view, shift);
    if (!grip)
        co_return false;

    const Vec2 before = view->Content().Offset();
    co_await Slide(*grip, *grip + shift, scrollStroke);
    co_await WaitSeconds(scrollRest, TimeKind::Real);
    co_await Hand::Release();
    while (view && view->IsActiveAndEnabled() && view->IsMoving())
        co_await NextFrame();
    co_return view&& glm::distance(view->Content().Offset(), before) > 1;
}

Async<Vec2> Reach(std::string path) {
    double deadline = Now() + patience;
    for (int strokes = 0;;) {
        const Aim aim = AimAt(path);
        if (aim.point)
            co_return *aim.point;
        if (aim.view && ++strokes < mostScrollStrokes && co_await Scroll(aim.view, aim.shift))
            deadline = Now() + patience;
        else if (Now() >= deadline)
            throw std::runtime_error(fmt::format("'{}' {}", path, aim.trouble));
        co_await NextFrame();
    }
}

Ref<SceneObject> FindWalker(SceneObject& top) {
    if (top.Tag() == "Player" && top.Layer() != "Invisible")
        return &top;
    for (int i = 0; i < top.ChildCount(); ++i)
        if (const Ref<SceneObject> found = top.Child(i).IsActiveSelf() ? FindWalker(top.Child(i)) : nullptr)
            return found;
    return nullptr;
}

Ref<SceneObject> FindWalker() {
    for (const Ref<Scene>& scene : Scenes::All())
        if (const Ref<SceneObject> found = FindWalker(scene->Root()))
            return found;
    throw std::runtime_error("No active object is tagged Player");
}

/// What is left of the way, on the ground plane.
struct FreshWay {
    Vec3 heading{0};
    float length = 0;
};

FreshWay FindWay(const SceneObject& walker, Vec3 goal) {
    const Ref<NavAgent> agent = walker.Get<NavAgent>();
    auto corners = Navigation::FindPath(walker.Position(), goal, agent ? agent->Medium() : NavMedium::Land).corners;
    corners.push_back(goal);

    FreshWay way;
    Vec3 last = walker.Position();
    for (const Vec3 corner : corners) {
        const Vec3 toCorner = Math::Flatten(corner - walker.Position());
        if (way.heading == Vec3(0) && (corner == goal || glm::length(toCorner) > cornerRadius))
            way.heading = Math::Normalize(toCorner);
        way.length += glm::length(Math::Flatten(corner - std::exchange(last, corner)));
    }
    return way;
}

/// The way the hand follows: planned once and kept, as a player keeps a way in mind, and planned again only when the
/// hero strays from it, the goal moves, the land changes under it or it stops leading anywhere.
class KeptWay {
public:
    /// Plans when there is nothing to follow, or when what is followed no longer serves.
    void Follow(const SceneObject& walker, NavMedium medium, Vec3 goal) {
        const Vec3 at = walker.Position();
        if (corners.empty() || IsOutOfDate(at, medium, goal))
            Plan(at, medium, goal);
        corners.back() = goal;
        // Each corner is let go once reached or passed; the goal itself is never passed.
        while (corners.size() > 1
               && (glm::length(Math::Flatten(corners.front() - at)) <= cornerRadius
                   || glm::dot(Math::Flatten(at - corners.front()), Math::Flatten(corners.front() - legStart)) >= 0)) {
            legStart = corners.front();
            corners.erase(corners.begin());
        }
        const int now = Navigation::Mesh(medium).Revision();
        if (std::exchange(revision, now) != now && !IsLegClear(at, medium))
            Plan(at, medium, goal);
    }

    Vec3 Heading(Vec3 at) const { return Math::Normalize(Math::Flatten(corners.front() - at)); }

    /// What is left of it, on the ground plane.
    float Length(Vec3 at) const {
        float length = 0;
        for (const Vec3 corner : corners)
            length += glm::length(Math::Flatten(corner - std::exchange(at, corner)));
        return length;
    }

    /// No nearer since the last plan: whatever blocks the hero may be gone from a way found afresh.
    void NoteStalled() { isStalled = true; }

private:
    /// A planned way goes around what the mesh knows; a shove, a slide along a wall or a moving goal takes the hero
    /// off it.
    static constexpr float mostStray = 1, mostGoalShift = 0.5f;
    /// How often a way that only leads near the goal is planned again, as the land beyond may load meanwhile.
    static constexpr double partialReplan = 1;

    bool IsOutOfDate(Vec3 at, NavMedium medium, Vec3 goal) {
        return std::exchange(isStalled, false) || glm::length(Math::Flatten(goal - plannedGoal)) > mostGoalShift
               || StrayFrom(at) > mostStray || (!isComplete && Now() - plannedAt >= partialReplan)
               || medium != plannedMedium;
    }

    /// How far the hero is from the stretch between the last corner and the next.
    float StrayFrom(Vec3 at) const {
        const Vec3 leg = Math::Flatten(corners.front() - legStart), off = Math::Flatten(at - legStart);
        const float along = glm::dot(leg, leg) > 0 ? Math::Clamp(glm::dot(off, leg) / glm::dot(leg, leg), 0, 1) : 0;
        return glm::length(off - leg * along);
    }

    /// After the mesh has changed, only the stretch ahead is asked after: the rest is asked after as it comes.
    bool IsLegClear(Vec3 at, NavMedium medium) const {
        NavMesh& mesh = Navigation::Mesh(medium);
        const std::optional<NavSpot> spot = mesh.Nearest(at, Navigation::snapRadius);
        return !spot || corners.size() == 1 || mesh.IsClear(*spot, corners.front());
    }

    void Plan(Vec3 at, NavMedium medium, Vec3 goal) {
        NavPath path = Navigation::FindPath(at, goal, medium);
        corners = std::move(path.corners);
        corners.push_back(goal);
        isComplete = path.isComplete;
        legStart = at;
        plannedGoal = goal;
        plannedAt = Now();
        plannedMedium = medium;
        revision = Navigation::Mesh(medium).Revision();
    }

    /// Ahead of the hero, the goal last.
    std::vector<Vec3> corners;
    Vec3 legStart{0}, plannedGoal{0};
    double plannedAt = 0;
    NavMedium plannedMedium = NavMedium::Land;
    int revision = 0;
    bool isComplete = false;
    bool isStalled = false;
};

Async<> Steer(std::function<Vec3()> goal, float within, Hand::Planning planning) {
    Ref<Joystick> stick;
    std::optional<Vec2> grip;
    float shortest = std::numeric_limits<float>::max();
    std::optional<NavMedium> medium;
    KeptWay kept;
    for (double deadline = 0, stallAt = 0;;) {
        // Asked anew each frame, since the hero may mount or set sail on the way.
        const Ref<SceneObject> walker = FindWalker();
        const Ref<NavAgent> agent = walker->Get<NavAgent>();
        const NavMedium crossing = agent ? agent->Medium() : NavMedium::Land;
        // Coming ashore or putting to sea on the way ends it: the goal lay across that shore.
        if (medium && crossing != *medium)
            break;
        medium = crossing;
        const float distance = glm::length(Math::Flatten(goal() - walker->Position()));
        if (distance <= within)
            break;
        Vec3 heading{0};
        float length = 0;
        if (planning == Hand::Planning::Kept) {
            kept.Follow(*walker, crossing, goal());
            heading = kept.Heading(walker->Position());
            length = kept.Length(walker->Position());
        } else {
            const FreshWay way = FindWay(*walker, goal());
            heading = way.heading;
            length = way.length;
        }
        if (length < shortest - leastProgress) {
            shortest = length;
            deadline = Now() + steeringPatience;
            stallAt = Now() + stallReplan;
        } else if (Now() > deadline) {
            co_await Hand::Release();
            throw std::runtime_error(fmt::format("Stuck {:.1f} from the goal{}", distance,
                                                 grip ? "" : ": the joystick is hidden or covered"));
        } else if (Now() > stallAt) {
            kept.NoteStalled();
            stallAt = Now() + stallReplan;
        }

        if (grip && stick && stick->IsHeld()) {
            const float push = Math::Clamp(distance / brakingDistance, gentlestPush, 1);
            co_await Send(TouchChange::Moved, *grip + Vec2(heading.x, heading.z) * push * stick->Reach());
            continue;
        }
        co_await Hand::Release();
        stick = Scenes::FindFirst<Joystick>();
        grip = stick ? FindPoint(stick->GetRect().ScreenBounds(), std::not_fn(Pointer::HitTest)) : std::nullopt;
        co_await (grip ? Send(TouchChange::Began, *grip) : NextFrame());
    }
    co_await Hand::Release();
}

} // namespace

Async<> Hand::Tap(std::string path) {
    co_await TapAt(co_await Reach(path));
}

Async<> Hand::Hold(std::string path, double seconds) {
    co_await Press(path);
    co_await WaitSeconds(seconds, TimeKind::Real);
    co_await Release();
}

Async<> Hand::Press(std::string path) {
    co_await Send(TouchChange::Began, co_await Reach(path));
}

Async<> Hand::Release() {
    const auto touch = std::ranges::find(Input::Touches(), fingerId, &Touch::id);
    if (touch != Input::Touches().end())
        co_await Send(TouchChange::Ended, Screen::FromPixels(touch->position));
}

Async<> Hand::TapAt(Vec2 point) {
    co_await Send(TouchChange::Began, point);
    co_await Release();
}

Async<> Hand::Drag(Vec2 from, Vec2 to, double seconds) {
    co_await Slide(from, to, seconds);
    co_await Release();
}

Async<> Hand::DragBy(std::string path, Vec2 shift, double seconds) {
    const Vec2 from = co_await Reach(path);
    co_await Drag(from, from + shift, seconds);
}

Async<> Hand::PressKey(Key key, double seconds) {
    Input::SendKey(key, true);
    co_await WaitSeconds(seconds, TimeKind::Real);
    Input::SendKey(key, false);
    co_await NextFrame();
}

Async<> Hand::Type(std::string text) {
    if (!Input::IsTyping())
        throw std::runtime_error("No text field has the focus");
    Input::SendText(std::move(text));
    co_await NextFrame();
}

Async<> Hand::SteerTo(Vec3 place, float within, Planning planning) {
    return Steer([place] { return place; }, within, planning);
}

Async<> Hand::SteerTo(Ref<SceneObject> target, float within, Planning planning) {
    // A pickup may be gone just before the hero is on it.
    const auto place = [target, last = target->Position()]() mutable {
        return last = target ? target->Position() : last;
    };
    return Steer(place, within, planning);
}
