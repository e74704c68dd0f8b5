/*
 * Registers the access to the main camera and, beside it, a component that adapts that camera to
 * the hero's speed. In each late frame the handler checks that the camera follows its own player,
 * turns the player's speed into a share between slow and fast, and eases distance and soft zone
 * towards the matching values. It reads and writes them through MainVcamProvider, so the camera
 * itself holds the state between frames.
 */
#include "game/hero/camera/MainVcamProvider.h"

#include "engine/navigation/NavAgent.h"
#include "engine/scene/Register.h"
#include "game/hero/camera/CameraStateController.h"
#include "game/hero/controllers/APlayerController.h"

REGISTER_COMPONENT(MainVcamProvider) {
    fields.Required("camera", &MainVcamProvider::camera);
}

/// Pulls the camera back and loosens its hold as its form of the hero goes faster.
class PlayerCameraDistanceHandler : public Component {
public:
    static void Describe(Fields<PlayerCameraDistanceHandler>& fields);

private:
    /// The share of the gap that is closed, per second.
    static constexpr float followRate = 3;

    void OnLateFrame() override;

    Ref<APlayerController> player;
    /// The camera is furthest out at the sum of the two.
    float minSpeed = 2, maxSpeed = 7;
    // In each pair the first value belongs to minSpeed and the second to full haste.
    float minCameraDistance = 32, maxCameraDistance = 42;
    float minCameraSoftZoneWidth = 0.1f, maxCameraSoftZoneWidth = 0.2f;
    float minCameraSoftZoneHeight = 0.05f, maxCameraSoftZoneHeight = 0.1f;
};

REGISTER_COMPONENT(PlayerCameraDistanceHandler) {
    using Self = PlayerCameraDistanceHandler;
    fields.Required("player", &Self::player);
    fields.Optional("minSpeed", &Self::minSpeed);
    fields.Optional("maxSpeed", &Self::maxSpeed);
    fields.Optional("minCameraDistance", &Self::minCameraDistance);
    fields.Optional("maxCameraDistance", &Self::maxCameraDistance);
    fields.Optional("minCameraSoftZoneWidth", &Self::minCameraSoftZoneWidth);
    fields.Optional("maxCameraSoftZoneWidth", &Self::maxCameraSoftZoneWidth);
    fields.Optional("minCameraSoftZoneHeight", &Self::minCameraSoftZoneHeight);
    fields.Optional("maxCameraSoftZoneHeight", &Self::maxCameraSoftZoneHeight);
}

void PlayerCameraDistanceHandler::OnLateFrame() {
    // All handlers would write to the same camera, so one whose player is not being followed keeps
    // out.
    if (CameraStateController::Instance()->DefaultVirtualCamera()->Follow() != Ref<SceneObject>(&player->Object()))
        return;
    // With the defaults, speed 2 gives 0, 5.5 gives 0.5 and 9 gives 1.
    const float haste = (glm::length(player->NavMeshAgent()->Velocity()) - minSpeed) / maxSpeed;
    const auto approach = [haste](float current, float slow, float fast) {
        // The inner step picks the goal, the outer one goes part of the way from the present
        // value. At haste 0.5 the goal for the distance is 37; in a frame of 1/60 second a
        // twentieth of the gap is closed, so 32 becomes 32.25.
        return Math::Lerp(current, Math::Lerp(slow, fast, haste), followRate * Time::Delta());
    };
    MainVcamProvider& camera = *MainVcamProvider::Instance();
    camera.SetDistance(approach(camera.Distance(), minCameraDistance, maxCameraDistance));
    camera.SetSoftZoneWidth(approach(camera.SoftZoneWidth(), minCameraSoftZoneWidth, maxCameraSoftZoneWidth));
    camera.SetSoftZoneHeight(approach(camera.SoftZoneHeight(), minCameraSoftZoneHeight, maxCameraSoftZoneHeight));
}
