#pragma once

#include "engine/animation/Ease.h"
#include "engine/base/Math.h"
#include "engine/base/OrderedMap.h"

#include <optional>

class SceneObject;
template <class T>
class Fields;

/// How far an object is from its rest pose.
struct Pose {
    static Pose Mix(const Pose& a, const Pose& b, float share);

    Vec3 position{0};
    Quat rotation = Math::noRotation;
    Vec3 scale{1};
    std::optional<bool> isActive;
};

/// The local transform that an object was authored with, on top of which poses are shown.
class RestPose {
public:
    explicit RestPose(const SceneObject& object);

    enum Channel { Position = 1, Rotation = 2, Scale = 4, Activity = 8 };
    /// Writes only `channels`, which leaves the others to tweens and game code.
    void Show(const Pose& pose, unsigned channels, SceneObject& object) const;

private:
    Vec3 position;
    Quat rotation;
    Vec3 scale;
    bool isActive;
};

/// Keyframes for one object, by time, as offsets from its rest pose. Before the first key and after the last it holds.
struct Track {
    static void Describe(Fields<Track>& fields);

    Pose At(float time) const;
    unsigned Channels() const;

    OrderedMap<float, Vec3> position;
    OrderedMap<float, Vec3> rotation;
    OrderedMap<float, Vec3> scale;
    OrderedMap<float, bool> active;
    /// Shapes the way from each key to the next.
    Ease ease = Ease::InOutSine;
};
