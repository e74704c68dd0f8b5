#include "engine/render/CameraRig.h"

#include "engine/base/Global.h"
#include "engine/base/Time.h"
#include "engine/render/Camera.h"
#include "engine/scene/Register.h"

namespace {

constexpr float uprightAspect = 9.f / 16;
/// A wide screen keeps at least this share of the height that an upright one shows.
constexpr float leastHeightShare = 0.75f;
/// A target that moves further in one frame has been put somewhere else.
constexpr float leapDistance = 4;

/// Both in the order they were enabled.
Global<std::vector<Ref<VirtualCamera>>> cameras;
Global<std::vector<Ref<CameraRig>>> rigs;

REGISTER_SYSTEM(Phase::Cameras, CameraRig::UpdateAll);

float Advanced(float progress, float duration) {
    return duration > 0 ? std::min(progress + Time::UnscaledDelta() / duration, 1.f) : 1;
}

float Eased(float progress) {
    return glm::smoothstep(0.f, 1.f, progress);
}

/// A narrow screen keeps the width of the picture; a wide one gives up some height, so that figures stay large.
float HeightShare(float aspect) {
    const float ratio = uprightAspect / aspect;
    return ratio > 1 ? ratio : std::max(std::sqrt(ratio), leastHeightShare);
}

} // namespace

REGISTER_COMPONENT(VirtualCamera) {
    fields.Optional("follow", &VirtualCamera::follow);
    fields.Optional("priority", &VirtualCamera::priority);
    fields.Optional("distance", &VirtualCamera::distance);
    fields.Optional("softZone", &VirtualCamera::softZone);
    fields.Optional("offset", &VirtualCamera::offset);
    fields.Optional("damping", &VirtualCamera::damping);
}

void VirtualCamera::OnEnable() {
    isTracking = false;
    cameras->emplace_back(this);
}

void VirtualCamera::OnDisable() {
    std::erase(*cameras, this);
}

void VirtualCamera::SetFollow(Ref<SceneObject> target) {
    hasNewTarget |= target != follow;
    follow = target;
}

Vec3 VirtualCamera::Aim() const {
    return tracked + glide * (1 - Eased(glideProgress));
}

void VirtualCamera::Track(Vec2 pictureSize, float glideTime) {
    if (!follow)
        return;
    const Vec3 goal = follow->Position() + offset;
    if (!isTracking || hasNewTarget || glm::distance(goal, lastGoal) > leapDistance) {
        glide = isTracking ? Aim() - goal : Vec3(0);
        glideProgress = 0;
        tracked = goal;
    }
    isTracking = true;
    hasNewTarget = false;
    lastGoal = goal;
    glideProgress = Advanced(glideProgress, glideTime);

    const Quat rotation = Object().Rotation();
    const Vec3 lag =
        glm::conjugate(rotation) * (tracked - goal) * std::exp(-Time::UnscaledDelta() / std::max(damping, 1e-4f));
    const Vec2 reach = softZone * pictureSize * distance / 2.f;
    tracked = goal + rotation * Vec3(glm::clamp(Vec2(lag), -reach, reach), lag.z);
    Object().SetPosition(Aim() - Object().Forward() * distance);
}

REGISTER_COMPONENT(CameraRig) {
    fields.Optional("blendTime", &CameraRig::blendTime);
    fields.Optional("fieldOfView", &CameraRig::fieldOfView);
}

void CameraRig::OnEnable() {
    Cut();
    rigs->emplace_back(this);
}

void CameraRig::OnDisable() {
    std::erase(*rigs, this);
}

void CameraRig::Cut() {
    isCutting = true;
}

void CameraRig::UpdateAll() {
    if (!rigs->empty())
        rigs->back()->Update();
}

void CameraRig::Update() {
    const Ref<Camera> lens = Object().Require<Camera>();
    const Vec2 pixels = lens->PixelSize();
    const float aspect = pixels.x / pixels.y;
    const float height = 2 * std::tan(glm::radians(fieldOfView) / 2) * HeightShare(aspect);
    lens->SetFieldOfView(glm::degrees(2 * std::atan(height / 2)));

    Ref<VirtualCamera> best;
    for (const Ref<VirtualCamera>& camera : *cameras) {
        // One that nobody looks through has no reason to glide.
        if (isCutting || (camera != live && camera->hasNewTarget))
            camera->isTracking = false;
        camera->Track({height * aspect, height}, blendTime);
        if (!best || camera->priority >= best->priority)
            best = camera;
    }
    if (!best)
        return;

    // Starting from wherever the camera is keeps an interrupted blend from jumping.
    if (std::exchange(live, best) != best) {
        fromPosition = Object().Position();
        fromRotation = Object().Rotation();
        blendProgress = 0;
    }
    blendProgress = std::exchange(isCutting, false) ? 1 : Advanced(blendProgress, blendTime);
    const float share = Eased(blendProgress);
    Object().SetPosition(glm::mix(fromPosition, live->Object().Position(), share));
    Object().SetRotation(glm::slerp(fromRotation, live->Object().Rotation(), share));
}
