/*
 * Moves the hero between foot and boat at a shore and keeps one registered port for each age.
 * Boarding goes through MoveToSea; landing starts at the sea trigger, which calls MoveToBeach.
 * Both end in RecordUse, whose saved flag later lets Build pull in other used ports that are still
 * unbuilt. The land pad opens a window that depends on whether the port is built.
 */
#include "game/world/ports/PortBuilding.h"

#include "engine/animation/Animator.h"
#include "engine/scene/Register.h"
#include "game/core/DataManager.h"
#include "game/hero/controllers/BoatPlayer.h"
#include "game/hero/controllers/MountPlayer.h"
#include "game/hero/controllers/PCM.h"
#include "game/progression/research/ResearchesConfig.h"
#include "game/shop/starter/StarterPacks.h"
#include "game/world/TriggerArea.h"
#include "game/world/mines/BuildWindow.h"
#include "game/world/ports/PortWindow.h"

namespace {

constexpr const char* idleState = "Basic Idle";

} // namespace

REGISTER_COMPONENT(PortBuilding) {
    fields.Base<ABuilding>();
    fields.Required("portAge", &PortBuilding::portAge);
    fields.Required("beachSpawnPoint", &PortBuilding::beachSpawnPoint);
    fields.Required("seaSpawnPoint", &PortBuilding::seaSpawnPoint);
    fields.Required("seaTriggerArea", &PortBuilding::seaTriggerArea);
    fields.Optional("activateWindowAfterBuild", &PortBuilding::activateWindowAfterBuild);
}

std::string PortBuilding::SaveKey() const {
    return "PortBuilding" + std::string(EnumName(portAge));
}

void PortBuilding::OnCreate() {
    // The lookup adds an empty entry for a new age. If another port already holds the age, that
    // one is destroyed and this one takes over the entry.
    Ref<PortBuilding>& entry = (*instances)[portAge];
    if (entry && entry.Get() != this)
        entry->Destroy();
    entry = this;
    ABuilding::OnCreate();
    seaTriggerArea->Entered.Subscribe(this, &PortBuilding::OnSeaTriggerEntered);
    // WasUsed answers false until this variable exists.
    wasUsed = SavedBool(SaveKey() + "wasused", false);
}

void PortBuilding::OnDestroy() {
    ABuilding::OnDestroy();
    const auto found = instances->find(portAge);
    // The entry may belong to another port of the same age by now, and then it must stay.
    if (found != instances->end() && found->second.Get() == this)
        instances->erase(found);
}

void PortBuilding::RecordUse() {
    // The beach point is stored even when the hero sails off, so the last port is always
    // remembered by its land side.
    DataManager::Instance()->SetLastPort(this, beachSpawnPoint->Position());
    wasUsed.SetValue(true);
}

void PortBuilding::MoveToSea() {
    // A rider's horse would go on placing the hero on foot where it stands, so the hero steps off first and keeps its
    // health; the boat keeps the horse paused while it sails.
    if (const Ref<MountPlayer> mount = MountPlayer::Instance(); mount && mount->IsActive())
        mount->CallPlayer();
    BoatPlayer& boat = *BoatPlayer::Instance();
    // The boat is placed and its position saved before the switch, so it becomes the controller
    // already at the sea point.
    boat.PlaceAt(seaSpawnPoint->Position(), seaSpawnPoint->Rotation());
    boat.SavePosition();
    PCM::Instance()->ChangeController<BoatPlayer>();
    Player::Instance()->CurrentAnimator()->Play(idleState);
    if (const Ref<MountPlayer> mount = MountPlayer::Instance())
        mount->CurrentAnimator()->Play(idleState);
    boat.SetSpawnPoint(seaSpawnPoint->Position());
    RecordUse();
}

void PortBuilding::MoveToBeach() {
    Player& hero = *Player::Instance();
    hero.PlaceAt(beachSpawnPoint->Position(), beachSpawnPoint->Rotation());
    hero.SavePosition();
    PCM::Instance()->ChangeController<Player>();
    // The use is recorded before the port is built, so a build started by landing finds wasUsed
    // set.
    RecordUse();
    if (!IsBuilt())
        ForceBuild();
}

void PortBuilding::AttemptStartOfferFromPort() const {
    if (const Ref<StarterPacksController> offers = StarterPacksController::Instance())
        offers->TryStartStarterPackForAge(portAge);
}

void PortBuilding::OnSeaTriggerEntered() {
    // The early medieval port takes the boat in any age.
    if (DataManager::Instance()->Age() < portAge && portAge != Age::EarlyMedievalAge)
        return;
    // Entering the sea trigger counts as a landing only under sail.
    if (!BoatPlayer::Instance()->IsActive())
        return;
    MoveToBeach();
    AttemptStartOfferFromPort();
}

void PortBuilding::OnTriggerAreaEntered() {
    ABuilding::OnTriggerAreaEntered();
    // A boat that touches the land pad gets no window; landing belongs to the sea trigger.
    if (PCM::Instance()->IsOnBoat())
        return;
    if (IsBuilt()) {
        AttemptStartOfferFromPort();
        PortWindow::Instance()->Open();
    } else {
        BuildWindow::Instance()->Open(this, Price::Empty());
    }
}

void PortBuilding::OnTriggerAreaExited() {
    ABuilding::OnTriggerAreaExited();
    if (IsBuilt())
        PortWindow::Instance()->Close();
    else if (IsUnlocked())
        BuildWindow::Instance()->Close();
}

// Built ports are skipped in the loop, which keeps the chain of ForceBuild calls from returning to
// them.
void PortBuilding::Build() {
    ABuilding::Build();
    // Any port that was used but is not built follows, and in turn the ones it finds.
    for (const auto& [age, port] : *instances)
        if (port && port.Get() != this && !port->IsBuilt() && port->WasUsed())
            port->ForceBuild();
    if (activateWindowAfterBuild && IsPlayerInTrigger()) {
        // Being offered the window counts as use, but unlike RecordUse this leaves the last port
        // unchanged.
        wasUsed.SetValue(true);
        OpenWindowAfterBuild([] { PortWindow::Instance()->Open(); });
    }
}
