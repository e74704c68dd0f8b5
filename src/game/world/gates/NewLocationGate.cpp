/*
 * Switches a door off once the player's level reaches a threshold. The level is tested on the
 * first frame and, while it falls short, again at each LevelChanged; only that second way sends
 * the camera to the gate and back. The gate's camera is shown by raising its priority and given up
 * by setting it to 0.
 */
#include "game/world/gates/NewLocationGate.h"

#include "engine/animation/Tween.h"
#include "engine/navigation/NavSource.h"
#include "engine/render/CameraRig.h"
#include "engine/scene/Register.h"
#include "game/hero/camera/CameraStateController.h"
#include "game/hero/controllers/Player.h"
#include "game/progression/level/LevelManager.h"

namespace {

constexpr int showingPriority = 2;
constexpr float panMetresPerSecond = 12;
constexpr float shortestShowSeconds = 1.5f;

} // namespace

REGISTER_COMPONENT(NewLocationGate) {
    fields.Required("playerLevelManager", &NewLocationGate::playerLevelManager);
    fields.Required("player", &NewLocationGate::player);
    fields.Required("door", &NewLocationGate::door);
    fields.Required("openOnLevel", &NewLocationGate::openOnLevel);
    fields.Required("gateVirtualCamera", &NewLocationGate::gateVirtualCamera);
    fields.Optional("locationId", &NewLocationGate::locationId);
}

bool NewLocationGate::IsLevelEnough() const {
    return playerLevelManager->CurrentLevel() >= openOnLevel;
}

void NewLocationGate::ReturnCameraToPlayer() {
    gateVirtualCamera->SetPriority(0);
}

void NewLocationGate::OnFirstFrame() {
    // A level reached before this run opens the door here, with no camera trip and no
    // subscription.
    if (IsLevelEnough())
        OpenTheDoor();
    else
        playerLevelManager->LevelChanged.Subscribe(this, &NewLocationGate::CheckIfCurrentLevelEnough);
}

void NewLocationGate::CheckIfCurrentLevelEnough() {
    if (!IsLevelEnough())
        return;
    OpenTheDoor();
    // Each further level would pass the test too and send the camera here again.
    playerLevelManager->LevelChanged.Unsubscribe(this);
    MoveCameraToGate();
    const float distance = glm::distance(Object().Position(), player->Object().Position());
    // The wait grows with the distance: a hero 24 metres away gets 24 / 12 + 1.5 = 3.5 seconds,
    // and one at the gate still gets 1.5.
    Tweens::Delay(this, distance / panMetresPerSecond + shortestShowSeconds, TimeKind::Real,
                  [this] { ReturnCameraToPlayer(); });
}

void NewLocationGate::OpenTheDoor() {
    door->SetActive(false);
    Object().Require<NavObstacle>()->SetEnabled(false);
}

void NewLocationGate::MoveCameraToGate() {
    // However the gate is turned, the picture must not be.
    const Ref<VirtualCamera> usual = CameraStateController::Instance()->DefaultVirtualCamera();
    gateVirtualCamera->Object().SetRotation(usual->Object().Rotation());
    gateVirtualCamera->SetFollow(&Object());
    gateVirtualCamera->SetPriority(showingPriority);
}
