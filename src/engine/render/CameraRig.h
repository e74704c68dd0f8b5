#pragma once

#include "engine/base/Math.h"
#include "engine/scene/Component.h"

/// A point of view that a CameraRig can take. It keeps the rotation of its object and stays `distance` behind what it
/// follows; with nothing to follow it stays where it is.
class VirtualCamera : public Component {
public:
    static void Describe(Fields<VirtualCamera>& fields);

    Ref<SceneObject> Follow() const { return follow; }
    /// Glides over to the new target within the rig's blend time, as it also does when a target leaps.
    void SetFollow(Ref<SceneObject> target);

    int Priority() const { return priority; }
    void SetPriority(int value) { priority = value; }

    float Distance() const { return distance; }
    void SetDistance(float value) { distance = value; }

    /// The box in the middle of the picture that a moving target never leaves, as shares of its width and height.
    Vec2 SoftZone() const { return softZone; }
    void SetSoftZone(Vec2 value) { softZone = value; }

private:
    friend class CameraRig;

    void OnEnable() override;
    void OnDisable() override;

    /// `pictureSize` is what the picture holds at a distance of 1.
    void Track(Vec2 pictureSize, float glideTime);
    Vec3 Aim() const;

    Ref<SceneObject> follow;
    int priority = 1;
    float distance = 32;
    Vec2 softZone{0.1f, 0.05f};
    /// From the target to the point in the middle of the picture.
    Vec3 offset{0, 1, 0};
    /// The seconds in which it makes up about two thirds of its lag.
    float damping = 0.25f;

    bool isTracking = false;
    bool hasNewTarget = false;
    Vec3 lastGoal{}, tracked{};
    /// What was left between the old aim and the new one when a glide began.
    Vec3 glide{};
    float glideProgress = 1;
};

/// Moves the Camera on its object to the enabled VirtualCamera of the highest priority (of equals, the one enabled
/// last) and blends when that changes. It runs on real time, and fits the field of view to the shape of the screen.
class CameraRig : public Component {
public:
    static void Describe(Fields<CameraRig>& fields);

    /// In seconds.
    float BlendTime() const { return blendTime; }
    bool IsBlending() const { return blendProgress < 1; }
    /// The one shown, or being blended to.
    Ref<VirtualCamera> Live() const { return live; }

    /// In this frame every camera jumps to its target, and any blend ends.
    void Cut();

    /// For the engine.
    static void UpdateAll();

private:
    void OnEnable() override;
    void OnDisable() override;
    void Update();

    float blendTime = 1;
    /// From the bottom to the top of an upright 9:16 screen, in degrees.
    float fieldOfView = 42;

    Ref<VirtualCamera> live;
    bool isCutting = true;
    Vec3 fromPosition{};
    Quat fromRotation = Math::noRotation;
    float blendProgress = 1;
};
