#pragma once

#include "engine/animation/Ease.h"
#include "engine/base/Color.h"
#include "engine/base/Math.h"
#include "engine/base/Ref.h"
#include "engine/base/Time.h"

#include <functional>
#include <memory>
#include <vector>

class SceneObject;
class Motion;

enum class LoopKind { Restart, Yoyo, Incremental };

/// A handle to a running tween. Dropping it leaves the tween running; once the tween is over, calls do nothing.
///
/// A tween starts at the next tween step, where it reads its start value, and ends silently with its target.
/// It runs on game time and eases out-quad unless told otherwise. It never completes inside the call that makes it.
class Tween {
public:
    static constexpr int forever = -1;

    Tween() = default;
    explicit Tween(std::weak_ptr<Motion> motion) : motion(std::move(motion)) {}

    Tween SetEase(Ease ease) const;
    Tween SetDelay(float seconds) const;
    Tween SetLoops(int count, LoopKind kind = LoopKind::Restart) const;
    /// Runs on real time, so also while the game is stopped.
    Tween Unscaled() const;
    /// The end value is added to the start value.
    Tween Relative() const;
    /// Jumps to the end value now, and runs back to what the property held. Goes after Relative.
    Tween From() const;
    /// Skipped if `owner` is gone by then.
    Tween OnComplete(Lifetime owner, std::function<void()> callback) const;

    bool IsActive() const;
    /// Stops where it is, without its callback.
    void Kill() const;
    /// Jumps to the end and runs its callbacks. An endless tween is just killed.
    void Complete() const;

protected:
    friend class Sequence;

    std::weak_ptr<Motion> motion;
};

/// Tweens and callbacks on one time line. Its parts take its clock, and only the sequence as a whole can be killed.
class Sequence : public Tween {
public:
    Sequence() = default;
    /// Ends with `owner`, which is also its target for Tweens::Kill.
    explicit Sequence(Lifetime owner);

    /// After everything so far.
    Sequence Append(const Tween& part) const;
    /// Together with the part appended last.
    Sequence Join(const Tween& part) const;
    Sequence Insert(float atSeconds, const Tween& part) const;
    Sequence AppendInterval(float seconds) const;
    Sequence AppendCallback(std::function<void()> callback) const;
    Sequence InsertCallback(float atSeconds, std::function<void()> callback) const;
};

namespace Tweens {

/// Every value that can be tweened fits in one of these.
using Value = glm::dvec4;

Tween ToValue(Lifetime target, std::function<Value()> get, std::function<void(Value)> set, Value end, float seconds);

template <class T>
Value Pack(T value) {
    if constexpr (std::is_arithmetic_v<T>)
        return Value(value);
    else if constexpr (std::same_as<T, Color>)
        return {value.r, value.g, value.b, value.a};
    else
        return {value.x, value.y, value[T::length() - 1], 0};
}

template <class T>
T Unpack(Value value) {
    if constexpr (std::is_arithmetic_v<T>)
        return static_cast<T>(value.x);
    else if constexpr (std::same_as<T, Color>)
        return {Vec4(value).r, Vec4(value).g, Vec4(value).b, Vec4(value).a};
    else
        return T(value);
}

/// Tweens a float, double, Vec2, Vec3 or Color of `target` through `get()` and `set(value)`.
template <class Get, class Set, class T = std::decay_t<std::invoke_result_t<Get>>>
Tween To(Lifetime target, Get get, Set set, std::type_identity_t<T> end, float seconds) {
    return ToValue(
        target, [get] { return Pack<T>(get()); }, [set](Value value) { set(Unpack<T>(value)); }, Pack<T>(end), seconds);
}

/// The same through a pair of accessors: `Tweens::Property(group, &CanvasGroup::Alpha, &CanvasGroup::SetAlpha, 1, t)`.
template <class Target, class Get, class Set, class T = std::decay_t<std::invoke_result_t<Get, Target&>>>
Tween Property(Ref<Target> target, Get get, Set set, std::type_identity_t<T> end, float seconds) {
    return To(
        &*target, [=] { return std::invoke(get, *target); }, [=](T value) { std::invoke(set, *target, value); }, end,
        seconds);
}

/// Calls `apply` with the eased progress, from 0 to 1, at each step.
Tween Progress(Lifetime target, float seconds, std::function<void(float)> apply);

/// Calls `callback` once, after that long.
Tween Delay(Lifetime owner, float seconds, TimeKind kind, std::function<void()> callback);

/// Each acts on every tween and sequence of that target. The target of the tweens below is the object.
void Kill(Lifetime target);
void Complete(Lifetime target);
bool IsTweening(Lifetime target);

Tween Move(SceneObject& object, Vec3 position, float seconds);
Tween MoveLocal(SceneObject& object, Vec3 position, float seconds);
Tween Scale(SceneObject& object, Vec3 scale, float seconds);
Tween Scale(SceneObject& object, float scale, float seconds);
/// By the shortest way.
Tween Rotate(SceneObject& object, Quat rotation, float seconds);
Tween RotateLocal(SceneObject& object, Quat rotation, float seconds);
/// Turns by these angles about the parent's axes; they may exceed a full turn.
Tween Turn(SceneObject& object, Vec3 degrees, float seconds);

/// Hops to `position`; linear by default.
Tween Jump(SceneObject& object, Vec3 position, float height, int jumps, float seconds);
/// Runs at even speed along a Catmull-Rom curve from where the object is through `points`.
Tween Path(SceneObject& object, std::vector<Vec3> points, float seconds);
Tween PathLocal(SceneObject& object, std::vector<Vec3> points, float seconds);

/// Swings out by `punch` and settles where it began. `vibrato` is swings a second, and `elasticity` how far it swings
/// back past the start, from 0 to 1.
Tween PunchScale(SceneObject& object, Vec3 punch, float seconds, int vibrato = 10, float elasticity = 1);
/// Jerks in random directions, ever less, and settles where it began.
Tween ShakeScale(SceneObject& object, float seconds, float strength, int vibrato = 10);

} // namespace Tweens
