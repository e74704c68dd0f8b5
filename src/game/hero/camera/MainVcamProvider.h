/*
 * Passes framing values straight to and from the virtual camera and keeps no copy, so a reader
 * gets what the camera holds now.
 */
#pragma once

#include "engine/render/CameraRig.h"
#include "engine/scene/Singleton.h"

/// Gives access to the framing of the camera that follows the hero.
class MainVcamProvider : public Component, public Singleton<MainVcamProvider> {
public:
    static void Describe(Fields<MainVcamProvider>& fields);

    float Distance() const { return camera->Distance(); }
    void SetDistance(float value) { camera->SetDistance(value); }
    float SoftZoneWidth() const { return camera->SoftZone().x; }
    // The camera takes width and height as a pair, so each setter reads the other half back and
    // leaves it unchanged.
    void SetSoftZoneWidth(float value) { camera->SetSoftZone({value, SoftZoneHeight()}); }
    float SoftZoneHeight() const { return camera->SoftZone().y; }
    void SetSoftZoneHeight(float value) { camera->SetSoftZone({SoftZoneWidth(), value}); }

private:
    void OnCreate() override { Service<MainVcamProvider>::Replace(this); }

    Ref<VirtualCamera> camera;
};
