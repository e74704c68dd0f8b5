#pragma once

#include "engine/base/Math.h"
#include "engine/scene/Component.h"

class VirtualCamera;

/// The view from above of the placement plot, on a point of view of its own: the wheel brings it closer or further,
/// and the movement keys pan it within bounds. Its object is that point of view; it looks at `target`.
class CameraMovement : public Component {
public:
    static void Describe(Fields<CameraMovement>& fields);

    /// Takes the main camera to the plot, and gives it back.
    void Enter();
    void Leave();
    bool IsActive() const { return isActive; }

private:
    void OnCreate() override;
    void OnFrame() override;
    void Place();

    float speed = 35, zoomSpeed = 5, smoothness = 0.125f;
    /// The distance from the ground, nearest and furthest.
    Vec2 zoomRange{24, 48};
    /// Bounds of the target about the plot's middle.
    Vec2 minMaxX{-50, 50}, minMaxZ{-50, 50};
    Ref<VirtualCamera> virtualCamera;

    bool isActive = false;
    Vec3 home{}, target{}, shown{};
    float startZoom = 34, currentZoom = 34, shownZoom = 34;
};
