/*
 * Runs the portal from the hero's step into its trigger to the change of location. Entering opens
 * the ascension window, whose button calls SuckPlayer; that holds the hero, plays the sinking and
 * ends in OnSuckCompleted. Portals are registered by floor as they are created, and start hidden
 * until a task shows them.
 */
#include "game/progression/prestige/PrestigePortal.h"

#include "engine/effects/ParticleEffect.h"
#include "engine/navigation/NavAgent.h"
#include "engine/platform/Preferences.h"
#include "engine/scene/Register.h"
#include "game/core/locations/LocationsHandler.h"
#include "game/economy/inventory/Inventory.h"
#include "game/hero/controllers/MountPlayer.h"
#include "game/progression/prestige/AscensionWindow.h"
#include "game/ui/windows/WindowsController.h"
#include "game/world/TriggerArea.h"
#include "game/world/islands/Island.h"

#include <map>

namespace {

constexpr Vec3 spin{0, 720, 0};
constexpr float spinSeconds = 4;
constexpr Vec3 sinkPoint{0, -2, 0};
constexpr float sinkDelay = 0.01f;
constexpr float sinkSeconds = 2;

// One entry for each floor. The map is sorted by its key, which gives All its order from the
// lowest floor up.
Global<std::map<int, Ref<PrestigePortal>>> instances;

/// The hero on foot, with nothing left that could move or kill it.
Player& HoldHero() {
    if (const Ref<MountPlayer> mount = MountPlayer::Instance()) {
        // The hero has to be off the mount before it is held, as only the hero is parented to the
        // portal afterwards.
        if (mount->IsActive())
            mount->CallPlayer();
        mount->SetPauseState(true);
    }
    WindowsController::Instance()->HideJoystick();
    Player& hero = *Player::Instance();
    hero.SetMovementLocked(true);
    hero.SetImmune(true);
    // After a quit on the way down, the hero stands at the portal again.
    hero.SetPositionSaveOverridingState(false);
    hero.NavMeshAgent()->SetEnabled(false);
    hero.TrailFx()->Object().SetActive(false);
    return hero;
}

/// Only the eternal ones come along, and they start afresh.
void RebuildElementies(Inventory& inventory) {
    // The elements are copied out first, because clearing the inventory drops the items they are
    // read from. Two eternal ones among five leave two new ones of tier A, whatever tier they had.
    std::vector<ElementType> eternals;
    for (const auto& [id, elementie] : inventory.ElementieItemList())
        if (elementie->gender == Gender::Eternal)
            eternals.push_back(elementie->elementType);
    inventory.ClearElementies();
    for (const ElementType element : eternals)
        inventory.CreateElementy(element, PolyhedronTier::A, Gender::Eternal);
}

} // namespace

REGISTER_COMPONENT(PrestigePortal) {
    fields.Base<TaskTarget>();
    fields.Required("island", &PrestigePortal::island);
    fields.Required("triggerArea", &PrestigePortal::triggerArea);
    fields.Required("container", &PrestigePortal::container);
}

Ref<PrestigePortal> PrestigePortal::Instance(int floor) {
    return instances->at(floor);
}

std::vector<Ref<PrestigePortal>> PrestigePortal::All() {
    std::vector<Ref<PrestigePortal>> portals;
    for (const auto& [floor, portal] : *instances)
        if (portal)
            portals.push_back(portal);
    return portals;
}

void PrestigePortal::OnCreate() {
    TaskTarget::OnCreate();
    // The newcomer takes the floor's entry before the older portal is destroyed, so a lookup by
    // floor finds the new one.
    if (const Ref<PrestigePortal> older = std::exchange((*instances)[island->Floor()], this))
        older->Destroy();
    triggerArea->Entered.Subscribe(this, &PrestigePortal::OnEntered);
    triggerArea->Exited.Subscribe(this, [] { AscensionWindow::Instance()->Close(); });
    Object().SetActive(false);
}

void PrestigePortal::OnEntered() {
    // Once the hero is being drawn in, the window must not open again.
    if (isSucking)
        return;
    AscensionWindow::Instance()->SetData(this);
    AscensionWindow::Instance()->Open();
}

void PrestigePortal::SuckPlayer() {
    // Sets the flag and tests its old value in one step, so a repeated call cannot start a second
    // sequence. Nothing in this class clears it.
    if (std::exchange(isSucking, true))
        return;
    SceneObject& hero = HoldHero().Object();
    // As a child of the container the hero turns with it, and sinkPoint is measured from the
    // container.
    hero.SetParent(container);
    // The sinking runs from 0.01 to 2.01 seconds within a turn of 4. The callback is set at 2
    // seconds, so the prestige begins halfway through the turn rather than after it.
    Sequence(this)
        .Append(Tweens::Turn(*container, spin, spinSeconds))
        .Insert(sinkDelay, Tweens::MoveLocal(hero, sinkPoint, sinkSeconds))
        .InsertCallback(sinkSeconds, [this] { OnSuckCompleted(); });
}

void PrestigePortal::OnSuckCompleted() {
    // The elementies must not be lost without the prestige that they are lost for.
    const Preferences::Batch batch;
    RebuildElementies(*Inventory::Instance());
    LocationsHandler::Instance()->LoadNext();
}
