/*
 * Keeps the hero's forms by class name and hands control from one to another. Controllers register
 * themselves, the first frame activates the saved form, and later switches go through
 * ChangeController as well. That turns the old form off before the new one on, saves the choice,
 * moves the camera and then tells the listeners.
 */
#include "game/hero/controllers/PCM.h"

#include "engine/base/Log.h"
#include "engine/render/CameraRig.h"
#include "engine/scene/Register.h"
#include "game/hero/controllers/BoatPlayer.h"

REGISTER_COMPONENT(PCM) {
    fields.Required("defaultCamera", &PCM::defaultCamera);
}

void PCM::OnCreate() {
    Service<PCM>::Set(this);
    // The forms of the hero; the controllers register later, each in its own creation.
    lastController = SavedString("lastplayercontroller", onFoot, OneOf({onFoot, "MountPlayer", "BoatPlayer"}));
}

void PCM::OnFrame() {
    if (std::exchange(isInitialized, true))
        return;
    // A form that this location does not have.
    if (!controllers.Contains(lastController.Value()))
        lastController.SetValue(onFoot);
    ChangeController(lastController.Value());
}

bool PCM::IsOnBoat() const {
    return static_cast<bool>(currentController.As<BoatPlayer>());
}

void PCM::RegisterController(Ref<APlayerController> controller) {
    const std::string name = NameOf(*controller);
    if (controllers.Contains(name))
        throw std::logic_error(fmt::format("The controller {} is already registered", name));
    controllers.Set(name, controller);
    // Only remembered, not yet active. The first frame sends it through ChangeController, which
    // runs its OnDeactivate and then its OnActivate.
    if (name == lastController.Value())
        currentController = controller;
    else
        controller->Object().SetLayer(hiddenLayer);
}

void PCM::ChangeController(const std::string& className) {
    const Ref<APlayerController> next = controllers.At(className);
    if (currentController) {
        currentController->Object().SetLayer(hiddenLayer);
        // The flag changes before the hook, here and below, because MountPlayer's hooks read
        // IsActive to choose the navigation agent.
        currentController->isActive = false;
        currentController->OnDeactivate();
    }
    currentController = next;
    next->Object().SetLayer(shownLayer);
    next->isActive = true;
    next->OnActivate();
    lastController.SetValue(className);
    defaultCamera->SetFollow(&next->Object());
    Changed.Raise(next);
}
