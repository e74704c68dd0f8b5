#pragma once

#include "engine/scene/Component.h"

class LevelManager;
class Player;
class VirtualCamera;

/// A door that opens at a player level. The camera goes to see it if that happens during play.
class NewLocationGate : public Component {
public:
    static void Describe(Fields<NewLocationGate>& fields);

    int OpenOnLevel() const { return openOnLevel; }

private:
    void OnFirstFrame() override;

    bool IsLevelEnough() const;
    void CheckIfCurrentLevelEnough();
    void OpenTheDoor();
    void MoveCameraToGate();
    void ReturnCameraToPlayer();

    Ref<LevelManager> playerLevelManager;
    Ref<Player> player;
    Ref<SceneObject> door;
    int openOnLevel = 0;
    Ref<VirtualCamera> gateVirtualCamera;
    /// For the author; nothing reads it.
    int locationId = 0;
};
