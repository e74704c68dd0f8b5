/*
 * Builds the tweens that move, turn and scale scene objects. Simple changes of position and scale
 * go through Property; the rest go through FromStart, which captures a starting state when the
 * tween begins and works out every step from it. Paths build a Polyline at that moment, while
 * punches and shakes share SwingScale.
 */
#include "engine/animation/Tween.h"
#include "engine/base/Global.h"
#include "engine/base/Random.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>

// A tween never runs once its target is gone, so these may keep a plain reference to the object.

namespace {

using VectorGetter = Vec3 (SceneObject::*)() const;
using VectorSetter = void (SceneObject::*)(Vec3);

Global<RandomStream> shakeRandom;

/// Reads `start()` at the first step, then calls `apply(start, progress)` at each.
template <class Start, class Apply>
Tween FromStart(SceneObject& object, float seconds, Start start, Apply apply) {
    // Shared because `begin` fills the value and the other lambda reads it, and each closure holds
    // its own copy of the pointer.
    const auto first = std::make_shared<decltype(start())>();
    const auto begin = [=] {
        *first = start();
        // The tweened number itself runs from 0 to 1, and the real start stays in `first`.
        // Relative therefore changes nothing here, as it would add 0 to the end.
        return 0.f;
    };
    return Tweens::To(&object, begin, [=](float progress) { apply(*first, progress); }, 1, seconds);
}

/// A Catmull-Rom curve as a chain of short straight pieces.
class Polyline {
public:
    // FromStart creates its shared value before `start()` has run, which takes a default
    // constructor.
    Polyline() = default;

    // Needs at least one knot, as `front()` is read at once; FollowPath sees to that. `lengths`
    // holds the distance travelled up to the point of the same index, so both vectors must grow
    // together.
    explicit Polyline(const std::vector<Vec3>& knots) : points{knots.front()}, lengths{0} {
        // Repeats the end knots, so that the first and last spans also have a neighbour on either
        // side.
        const auto knot = [&](std::ptrdiff_t i) { return knots[Math::Clamp(i, 0, std::ssize(knots) - 1)]; };
        for (std::ptrdiff_t i = 0; i + 1 < std::ssize(knots); ++i) {
            const Vec3 a = knot(i - 1), b = knot(i), c = knot(i + 1), d = knot(i + 2);
            for (int piece = 1; piece <= piecesPerSpan; ++piece) {
                const float t = static_cast<float>(piece) / piecesPerSpan;
                const Vec3 bend = 2.f * a - 5.f * b + 4.f * c - d + (3.f * (b - c) + d - a) * t;
                // The last piece takes the knot itself, which keeps rounding from making the path
                // miss it.
                const Vec3 point = piece == piecesPerSpan ? c : b + (c - a + bend * t) * t / 2.f;
                lengths.push_back(lengths.back() + glm::distance(points.back(), point));
                points.push_back(point);
            }
        }
    }

    // Goes by distance rather than by knot, so the pace does not depend on how far apart the knots
    // are. Shares outside 0 to 1, as an overshooting ease gives, hold at the ends.
    Vec3 At(float share) const {
        const float distance = share * lengths.back();
        // With lengths 0, 2 and 5, a share of 0.6 is a distance of 3, so `next` is 2 and the
        // result lies a third of the way from points[1] to points[2]. The length at `next` is
        // strictly greater than `distance`, so the interpolation never divides by zero.
        const auto next = std::ranges::upper_bound(lengths, distance) - lengths.begin();
        if (next == 0 || next == std::ssize(points))
            return next == 0 ? points.front() : points.back();
        return glm::mix(points[next - 1], points[next], Math::InverseLerp(lengths[next - 1], lengths[next], distance));
    }

private:
    static constexpr int piecesPerSpan = 10;

    std::vector<Vec3> points;
    std::vector<float> lengths;
};

Tween FollowPath(SceneObject& object, std::vector<Vec3> points, float seconds, VectorGetter get, VectorSetter set) {
    const auto build = [&object, get, points] {
        std::vector<Vec3> knots = points;
        // The path starts from where the object is when the tween begins. A first point within
        // 0.0001 units of that place serves as the start itself.
        if (knots.empty() || Math::SquaredDistance(knots.front(), (object.*get)()) > 1e-8f)
            knots.insert(knots.begin(), (object.*get)());
        return Polyline(knots);
    };
    return FromStart(object, seconds, build,
                     [&object, set](const Polyline& line, float t) { (object.*set)(line.At(t)); });
}

/// Swings the scale through `offset(0)`, `offset(1)`... and back to rest, each swing weaker than the last.
Tween SwingScale(SceneObject& object, float seconds, int vibrato, const std::function<Vec3(int)>& offset) {
    // Vibrato counts swings per second: 10 over half a second makes 5. Fewer than two would leave
    // no stop away from rest.
    const int swings = Math::Clamp(Math::Truncate(vibrato * seconds), 2, 1000);
    std::vector<Vec3> stops{Vec3(0)};
    // Offsets are drawn once, here, so a looped shake repeats the same swings. With 5 swings the
    // four offsets are weighted 1, 0.8, 0.6 and 0.4, and the rest stops around them bring `stops`
    // to swings + 1 entries.
    for (int i = 0; i < swings - 1; ++i)
        stops.push_back(offset(i) * (1 - static_cast<float>(i) / swings));
    stops.emplace_back(0);

    const auto apply = [&object, stops, swings](Vec3 rest, float progress) {
        // At progress 1 the clamp keeps the last swing, whose share is then 1, so the scale ends
        // at rest and `swing + 1` stays in range.
        const int swing = Math::Clamp(Math::Truncate(progress * swings), 0, swings - 1);
        const float share = Eased(Ease::OutQuad, progress * swings - swing);
        object.SetLocalScale(rest + glm::mix(stops[swing], stops[swing + 1], share));
    };
    // Linear over the whole, because `apply` already eases each swing.
    return FromStart(object, seconds, [&object] { return object.LocalScale(); }, apply).SetEase(Ease::Linear);
}

} // namespace

Tween Tweens::Move(SceneObject& object, Vec3 position, float seconds) {
    return Property(Ref(&object), &SceneObject::Position, &SceneObject::SetPosition, position, seconds);
}

Tween Tweens::MoveLocal(SceneObject& object, Vec3 position, float seconds) {
    return Property(Ref(&object), &SceneObject::LocalPosition, &SceneObject::SetLocalPosition, position, seconds);
}

Tween Tweens::Scale(SceneObject& object, Vec3 scale, float seconds) {
    return Property(Ref(&object), &SceneObject::LocalScale, &SceneObject::SetLocalScale, scale, seconds);
}

Tween Tweens::Scale(SceneObject& object, float scale, float seconds) {
    return Scale(object, Vec3(scale), seconds);
}

Tween Tweens::Rotate(SceneObject& object, Quat rotation, float seconds) {
    // The slerp takes the shorter way round, so this never turns more than half a circle; Turn
    // can.
    const auto apply = [&object, rotation](Quat start, float t) { object.SetRotation(glm::slerp(start, rotation, t)); };
    return FromStart(object, seconds, [&object] { return object.Rotation(); }, apply);
}

Tween Tweens::RotateLocal(SceneObject& object, Quat rotation, float seconds) {
    const auto apply = [=, &object](Quat start, float t) { object.SetLocalRotation(glm::slerp(start, rotation, t)); };
    return FromStart(object, seconds, [&object] { return object.LocalRotation(); }, apply);
}

Tween Tweens::Turn(SceneObject& object, Vec3 degrees, float seconds) {
    const auto apply = [=, &object](Quat start, float t) {
        // Scaling the angles instead of blending two rotations allows whole turns: 720 degrees
        // about one axis goes round twice. The turn stands on the left, so it is about the
        // parent's axes.
        object.SetLocalRotation(Math::FromEuler(degrees * t) * start);
    };
    return FromStart(object, seconds, [&object] { return object.LocalRotation(); }, apply);
}

Tween Tweens::Jump(SceneObject& object, Vec3 position, float height, int jumps, float seconds) {
    const auto apply = [=, &object](Vec3 start, float t) {
        // `hop` runs from 0 to 1 within each jump, and 4 * hop * (1 - hop) peaks at 1 halfway.
        // With two jumps, t = 0.25 is at full height, and t = 1 gives a hop of 0, which lands
        // exactly on the target.
        const float hop = glm::fract(t * std::max(jumps, 1));
        object.SetPosition(glm::mix(start, position, t) + Math::up * (height * 4 * hop * (1 - hop)));
    };
    return FromStart(object, seconds, [&object] { return object.Position(); }, apply).SetEase(Ease::Linear);
}

Tween Tweens::Path(SceneObject& object, std::vector<Vec3> points, float seconds) {
    return FollowPath(object, std::move(points), seconds, &SceneObject::Position, &SceneObject::SetPosition);
}

Tween Tweens::PathLocal(SceneObject& object, std::vector<Vec3> points, float seconds) {
    return FollowPath(object, std::move(points), seconds, &SceneObject::LocalPosition, &SceneObject::SetLocalPosition);
}

Tween Tweens::PunchScale(SceneObject& object, Vec3 punch, float seconds, int vibrato, float elasticity) {
    // Even swings go out by the full punch and odd ones go the opposite way, by the share that
    // `elasticity` gives; at 0 they only return to rest.
    return SwingScale(object, seconds, vibrato,
                      [=](int swing) { return swing % 2 == 0 ? punch : -punch * Math::Clamp01(elasticity); });
}

Tween Tweens::ShakeScale(SceneObject& object, float seconds, float strength, int vibrato) {
    return SwingScale(object, seconds, vibrato, [=](int) {
        const auto any = [] { return shakeRandom->Range(-1, 1); };
        // Normalizing leaves only the direction to chance; the size comes from `strength` and the
        // fading in SwingScale.
        return Math::Normalize({any(), any(), any()}) * strength;
    });
}
