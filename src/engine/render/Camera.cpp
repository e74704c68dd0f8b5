/*
 * Keeps the enabled cameras in the order they were enabled, and converts between world and screen.
 * View and Projection multiply into the matrix that ViewProjection caches, and points going to the
 * screen pass through it. The way back, ScreenToWorld, undoes the projection by hand, and
 * ScreenToRay builds on that.
 */
#include "engine/render/Camera.h"

#include "engine/base/Global.h"
#include "engine/platform/Display.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Register.h"

#include <glm/ext/matrix_clip_space.hpp>

namespace {

Global<std::vector<Ref<Camera>>> enabledCameras;

} // namespace

REGISTER_COMPONENT(Camera) {
    fields.Optional("fieldOfView", &Camera::fieldOfView);
    fields.Optional("nearPlane", &Camera::nearPlane);
    fields.Optional("farPlane", &Camera::farPlane);
    fields.Optional("background", &Camera::background);
    fields.Optional("layers", &Camera::layers);
    fields.Optional("hiddenLayers", &Camera::hiddenLayers);
    fields.Optional("targetTexture", &Camera::targetTexture);
}

Ref<Camera> Camera::Main() {
    Ref<Camera> main;
    for (const Ref<Camera>& camera : *enabledCameras)
        if (!camera->targetTexture)
            main = camera;
    return main;
}

std::vector<Ref<Camera>> Camera::Drawing() {
    std::vector<Ref<Camera>> cameras;
    for (const Ref<Camera>& camera : *enabledCameras)
        if (camera->targetTexture)
            cameras.push_back(camera);
    if (const Ref<Camera> main = Main())
        cameras.push_back(main);
    return cameras;
}

void Camera::OnEnable() {
    enabledCameras->emplace_back(this);
}

void Camera::OnDisable() {
    std::erase(*enabledCameras, this);
}

glm::ivec2 Camera::PixelSize() const {
    return targetTexture ? targetTexture->Size() : Display::Size();
}

bool Camera::Shows(const std::string& layer) const {
    // A layer named in both lists stays hidden.
    return (layers.empty() || std::ranges::count(layers, layer)) && !std::ranges::count(hiddenLayers, layer);
}

Mat4 Camera::View() const {
    // The conjugate of a unit quaternion is its inverse. The object's scale plays no part.
    const Quat back = glm::conjugate(Object().Rotation());
    Mat4 view = glm::mat4_cast(back);
    view[3] = Vec4(back * -Object().Position(), 1);
    return view;
}

Mat4 Camera::Projection() const {
    const Vec2 size = PixelSize();
    return glm::perspectiveLH_NO(glm::radians(fieldOfView), size.x / size.y, nearPlane, farPlane);
}

Mat4 Camera::ViewProjection() const {
    // Whatever else View or Projection comes to depend on must join this key, or the cached matrix
    // goes stale.
    const Lens now{Object().TransformVersion(), PixelSize(), fieldOfView, nearPlane, farPlane};
    if (!viewProjection || viewProjection->first != now)
        viewProjection.emplace(now, Projection() * View());
    return viewProjection->second;
}

Vec3 Camera::WorldToViewport(Vec3 point) const {
    return ClipToViewport(ViewProjection() * Vec4(point, 1));
}

Vec3 Camera::WorldToScreen(Vec3 point) const {
    return WorldToViewport(point) * Vec3(PixelSize(), 1);
}

Vec3 Camera::ScreenToWorld(Vec3 screenPoint) const {
    const Mat4 projection = Projection();
    // Sideways distance per unit of depth. Pixel 960 of 1280 gives 0.75, then 0.5 in -1 to 1; with
    // a projection scale of 2 that is 0.25, so 2.5 to the right at depth 10.
    const Vec2 slope = (Vec2(screenPoint) / Vec2(PixelSize()) * 2.f - 1.f) / Vec2(projection[0].x, projection[1].y);
    return Object().Position() + Object().Rotation() * (Vec3(slope, 1) * screenPoint.z);
}

Ray Camera::ScreenToRay(Vec2 screenPoint) const {
    const Vec3 origin = Object().Position();
    // Any positive depth would give the same direction.
    return {origin, glm::normalize(ScreenToWorld({screenPoint, farPlane}) - origin)};
}
