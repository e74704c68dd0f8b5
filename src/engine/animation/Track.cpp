/*
 * Turns keyframes into poses and puts them on objects. Track::At samples the channels that have
 * keys into a Pose of offsets, Channels names those same channels as bits, and RestPose::Show
 * combines the offsets with the stored rest state for just those bits.
 */
#include "engine/animation/Track.h"

#include "engine/data/Fields.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>

namespace {

// Needs at least one key, which At checks: in an empty map `next` would equal `begin()` and be
// dereferenced.
Vec3 Sample(const OrderedMap<float, Vec3>& keys, float time, Ease ease) {
    const auto next = std::ranges::find_if(keys, [time](const auto& key) { return key.first > time; });
    if (next == keys.begin())
        return next->second;
    // The last key at or before `time`. Between keys at 1 and 3, time 2 gives a progress of 0.5
    // before easing.
    const auto& [startTime, start] = next[-1];
    if (next == keys.end())
        return start;
    return glm::mix(start, next->second, Eased(ease, (time - startTime) / (next->first - startTime)));
}

} // namespace

// Activity cannot be blended, so it switches from `a` to `b` at the halfway point.
Pose Pose::Mix(const Pose& a, const Pose& b, float share) {
    return {glm::mix(a.position, b.position, share), glm::slerp(a.rotation, b.rotation, share),
            glm::mix(a.scale, b.scale, share), share < 0.5f ? a.isActive : b.isActive};
}

RestPose::RestPose(const SceneObject& object)
    : position(object.LocalPosition()),
      rotation(object.LocalRotation()),
      scale(object.LocalScale()),
      isActive(object.IsActiveSelf()) {}

// Position offsets are added along the parent's axes, unturned by the rest rotation, while
// rotation offsets multiply on the right and so turn about the object's own rest axes.
void RestPose::Show(const Pose& pose, unsigned channels, SceneObject& object) const {
    if (channels & Position)
        object.SetLocalPosition(position + pose.position);
    if (channels & Rotation)
        object.SetLocalRotation(rotation * pose.rotation);
    if (channels & Scale)
        object.SetLocalScale(scale * pose.scale);
    if (channels & Activity)
        object.SetActive(pose.isActive.value_or(isActive));
}

void Track::Describe(Fields<Track>& fields) {
    fields.Optional("position", &Track::position);
    fields.Optional("rotation", &Track::rotation);
    fields.Optional("scale", &Track::scale);
    fields.Optional("active", &Track::active);
    fields.Optional("ease", &Track::ease);
    // Sample stops at the first later key and At lets the last due activity key win, so both need
    // sorted keys.
    fields.Rule([](const Track& track, const Checker& checker) {
        for (const auto& times :
             {track.position.Keys(), track.rotation.Keys(), track.scale.Keys(), track.active.Keys()})
            if (!std::ranges::is_sorted(times))
                checker.Fault("the keys of a track must be in order of time");
    });
}

Pose Track::At(float time) const {
    Pose pose;
    if (!position.empty())
        pose.position = Sample(position, time, ease);
    if (!rotation.empty())
        pose.rotation = Math::FromEuler(Sample(rotation, time, ease));
    if (!scale.empty())
        pose.scale = Sample(scale, time, ease);
    // `!pose.isActive` asks whether there is a value yet, not whether it is false. The first key
    // thus also holds before its own time, and later ones replace it once reached.
    for (const auto& [from, isActive] : active)
        if (from <= time || !pose.isActive)
            pose.isActive = isActive;
    return pose;
}

unsigned Track::Channels() const {
    return (position.empty() ? 0 : RestPose::Position) | (rotation.empty() ? 0 : RestPose::Rotation)
           | (scale.empty() ? 0 : RestPose::Scale) | (active.empty() ? 0 : RestPose::Activity);
}
