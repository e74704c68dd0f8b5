#pragma once

#include "engine/base/OrderedMap.h"
#include "engine/scene/Singleton.h"
#include "game/core/saves/SavedVar.h"
#include "game/hero/controllers/APlayerController.h"

class VirtualCamera;

/// Switches the hero between its controllers: one is active, seen and followed by the camera, also after a restart.
class PCM : public Component, public Singleton<PCM> {
public:
    /// The layers of the active form and of the others.
    static constexpr const char* shownLayer = "Default";
    static constexpr const char* hiddenLayer = "Invisible";
    /// The controller of a new game.
    static constexpr const char* onFoot = "Player";

    static void Describe(Fields<PCM>& fields);

    /// The class name of a controller, such as "MountPlayer".
    static std::string NameOf(const APlayerController& controller) { return TypeName(typeid(controller)); }

    /// None until the controllers have had their first frame.
    Ref<APlayerController> Current() const { return currentController; }
    bool IsOnBoat() const;
    /// Perks work on foot and on the mount.
    bool IsPerkForm() const { return currentController && !IsOnBoat(); }

    /// Throws for a second one of a class.
    void RegisterController(Ref<APlayerController> controller);

    /// Throws, and changes nothing, for a class that has not registered.
    void ChangeController(const std::string& className);
    template <std::derived_from<APlayerController> T>
    void ChangeController() {
        ChangeController(TypeName(typeid(T)));
    }

    /// Carries the controller that is now active, even if it was before.
    Event<Ref<APlayerController>> Changed;

private:
    void OnCreate() override;
    void OnFrame() override;

    Ref<VirtualCamera> defaultCamera;

    OrderedMap<std::string, Ref<APlayerController>> controllers;
    Ref<APlayerController> currentController;
    SavedString lastController;
    bool isInitialized = false;
};
