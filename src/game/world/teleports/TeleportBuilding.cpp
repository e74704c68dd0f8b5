/*
 * Carries the hero from one pad to another and unlocks pads through build tasks. A pad without a
 * task can be built from the start; otherwise the task's completion builds it. A journey is driven
 * by animation clips: Teleport starts the suck-in, and OnClipFinished on the starting pad hands
 * the hero to the destination, whose own finished clip leads to Arrive. The flag isEndPoint tells
 * the two roles apart, and the teleports are registered by floor.
 */
#include "game/world/teleports/TeleportBuilding.h"

#include "engine/animation/Animator.h"
#include "engine/effects/ParticleEffect.h"
#include "engine/navigation/NavAgent.h"
#include "engine/scene/Register.h"
#include "game/core/tools/Formatting.h"
#include "game/hero/combat/AnimatorCallbackProvider.h"
#include "game/hero/controllers/MountPlayer.h"
#include "game/hero/spawners/EnemySpawner.h"
#include "game/ui/windows/WindowsController.h"
#include "game/world/islands/IslandsConfig.h"
#include "game/world/teleports/TeleportTasks.h"
#include "game/world/teleports/TeleportUnlockWindow.h"
#include "game/world/teleports/TeleportWindow.h"

namespace {

constexpr Vec3 markerHop{0, 0.2f, 0};
constexpr float markerHopSeconds = 1;

constexpr Vec3 heroSpin{0, 720, 0};
/// The "SuckIn" clip must not end sooner.
constexpr float suckInSeconds = 1;
constexpr float spitOutSeconds = 0.25f;

// Used for saving and for IsBuiltInSave alike, so both must keep the same format. Changing it
// would cut existing saves off from their teleports.
std::string SaveKeyOf(const IslandID& island, int floor) {
    return fmt::format("tp_{}_{}", island, floor);
}

IslandData DataOf(const IslandID& island) {
    return Asset<IslandsConfig>(IslandsConfig::assetPath)->GetIslandData(island);
}

// A null task gives false, so callers need no check of their own.
template <class Kind>
bool Is(const std::shared_ptr<ATeleportTask>& task) {
    return dynamic_cast<const Kind*>(task.get()) != nullptr;
}

/// Takes the hero out of the player's hands, or gives it back.
void SetTravelling(bool isTravelling) {
    // A rider stands wherever its mount does, so the journey is made on foot.
    const Ref<MountPlayer> mount = MountPlayer::Instance();
    if (isTravelling && mount->IsActive())
        mount->CallPlayer();
    // The mount is paused after the rider has stepped off, and released on arrival.
    mount->SetPauseState(isTravelling);

    if (isTravelling)
        WindowsController::Instance()->HideJoystick();
    else
        WindowsController::Instance()->ShowJoystick();
    // During the journey tweens and SetPosition move the hero directly, so the navigation agent is
    // switched off to keep it from steering the same object.
    Player::Instance()->NavMeshAgent()->SetEnabled(!isTravelling);
    Player::Instance()->TrailFx()->Object().SetActive(!isTravelling);
}

// Moves, turns and scales the hero at the same time, since the joined tweens run beside the first.
// The spin is two full turns. A scale of 0 makes the hero vanish, and 1 brings it back to full
// size.
Sequence WhirlHero(Vec3 position, float scale, float seconds) {
    SceneObject& hero = Player::Instance()->Object();
    return Sequence(&hero)
        .Append(Tweens::Move(hero, position, seconds))
        .Join(Tweens::Turn(hero, heroSpin, seconds))
        .Join(Tweens::Scale(hero, scale, seconds));
}

} // namespace

REGISTER_COMPONENT(TeleportBuilding) {
    fields.Base<ABuilding>();
    fields.Required("linkedIsland", &TeleportBuilding::linkedIsland);
    fields.Optional("buildTask", &TeleportBuilding::buildTask);
    fields.Required("suckingPoint", &TeleportBuilding::suckingPoint);
    fields.Required("targetPoint", &TeleportBuilding::targetPoint);
    fields.Required("animator", &TeleportBuilding::animator);
    fields.Required("animatorCallbackProvider", &TeleportBuilding::animatorCallbackProvider);
    fields.Required("suckInFx", &TeleportBuilding::suckInFx);
    fields.Required("spitOutFx", &TeleportBuilding::spitOutFx);
    fields.Required("inventoryTaskObject", &TeleportBuilding::inventoryTaskObject);
    fields.Required("goldTaskObject", &TeleportBuilding::goldTaskObject);
    fields.Required("soulsTaskObject", &TeleportBuilding::soulsTaskObject);
    fields.Required("completedPanel", &TeleportBuilding::completedPanel);
    fields.Optional("activateWindowAfterBuild", &TeleportBuilding::activateWindowAfterBuild);
    fields.Optional("bossSpawnerToPriceReference", &TeleportBuilding::bossSpawnerToPriceReference);
    fields.Rule([](const TeleportBuilding& self, const Checker& checker) {
        if (checker.IsInScene())
            IslandsConfig::CheckIsListed(self.linkedIsland, checker);
        // Floors are counted from zero, so the highest one allowed is FloorsAmount minus one.
        if (self.Floor() < 0 || self.Floor() >= TeleportWindow::FloorsAmount)
            checker.Fault(fmt::format("the teleport window has no tab for floor {}", self.Floor()));
    });
}

// Answers from the save alone, so the teleport need not be in the loaded scene. A key that was
// never written counts as not built.
bool TeleportBuilding::IsBuiltInSave(const IslandID& island, int floor) {
    const std::string key = BuildingSaveKey + SaveKeyOf(island, floor);
    return SavedVar::Exist(key) && SavedBool(key).Persistent().Value();
}

std::string TeleportBuilding::ElementNameOf(const IslandID& island) {
    const ElementType element = DataOf(island).elementType;
    return element == ElementType::None ? Tools::SpriteTag("Home") : Tools::SpriteTag(element);
}

std::string TeleportBuilding::SaveKey() const {
    return SaveKeyOf(linkedIsland, Floor());
}

bool TeleportBuilding::IsAvailableToBuild() const {
    return !buildTask || buildTask->IsCompleted();
}

Vec3 TeleportBuilding::SuckingPoint() const {
    return suckingPoint->Position();
}

void TeleportBuilding::OnCreate() {
    ABuilding::OnCreate();
    (*instances)[Floor()].push_back(this);
    animatorCallbackProvider->FinishedEvent.Subscribe(this, &TeleportBuilding::OnClipFinished);
}

void TeleportBuilding::OnFirstFrame() {
    // Must be read before ShowReadiness, which puts the marker back to this position.
    baseCompletedPanelPosition = completedPanel->Child(0).LocalPosition();
    if (buildTask)
        StartTask();
    ShowTaskMarker();
    // The check order matters: a pad without a task is available, so the null task is not asked
    // for its readiness.
    ShowReadiness(!IsAvailableToBuild() && buildTask->IsReady());
    ABuilding::OnFirstFrame();
}

void TeleportBuilding::OnFrame() {
    // The exchange returns the old flag, so PostInitialize runs once, on the first OnFrame.
    if (!std::exchange(isInitialized, true) && buildTask)
        buildTask->PostInitialize();
    ABuilding::OnFrame();
}

void TeleportBuilding::OnDestroy() {
    ABuilding::OnDestroy();
    // Searches every floor, then drops floors left empty, so a floor in the registry has at least
    // one teleport.
    for (auto& [floor, list] : *instances)
        std::erase(list, Ref<TeleportBuilding>(this));
    std::erase_if(*instances, [](const auto& entry) { return entry.second.empty(); });
}

// The build task

void TeleportBuilding::StartTask() {
    // A gold task takes its price from the boss spawner's health when one is set. The swap must
    // come before the subscriptions, which would otherwise stay on the discarded task.
    if (bossSpawnerToPriceReference && Is<PayGoldTeleportTask>(buildTask))
        buildTask = std::make_shared<PayGoldTeleportTask>(bossSpawnerToPriceReference->health);
    buildTask->Completed.Subscribe(this, &TeleportBuilding::OnTaskCompleted);
    buildTask->ReadinessStateChanged.Subscribe(this, [this](bool isReady) { ShowReadiness(isReady); });
    // Initialized after subscribing, so that events raised on the way already reach the handlers.
    buildTask->Initialize(SaveKey() + "buildtask", this);
}

void TeleportBuilding::OnTaskCompleted() {
    TeleportUnlockWindow::Instance()->Close();
    // The pad is built before the marker and panel are refreshed, because both depend on the new
    // state.
    Build();
    ShowTaskMarker();
    ShowReadiness(false);
}

void TeleportBuilding::ShowTaskMarker() const {
    // Open means that a task exists and is not completed, so a finished task hides all three
    // markers.
    const bool isOpen = !IsAvailableToBuild();
    inventoryTaskObject->SetActive(isOpen && Is<InventoryTeleportTask>(buildTask));
    goldTaskObject->SetActive(isOpen && Is<PayGoldTeleportTask>(buildTask));
    soulsTaskObject->SetActive(isOpen && Is<PaySoulsTeleportTask>(buildTask));
}

void TeleportBuilding::ShowReadiness(bool isReady) const {
    completedPanel->SetActive(isReady && !IsBuilt());
    SceneObject& marker = completedPanel->Child(0);
    // The hop is relative, so the old tween is stopped and the marker reset first. Otherwise a
    // marker caught 0.1 up would end at 0.3 instead of 0.2.
    Tweens::Kill(&marker);
    marker.SetLocalPosition(baseCompletedPanelPosition);
    if (completedPanel->IsActiveSelf())
        Tweens::MoveLocal(marker, markerHop, markerHopSeconds).Relative().SetEase(Ease::InBounce);
}

// The pad

void TeleportBuilding::Build() {
    ABuilding::Build();
    if (activateWindowAfterBuild)
        OpenWindowAfterBuild([this] { OpenWindow(); });
}

void TeleportBuilding::OnTriggerAreaEntered() {
    ABuilding::OnTriggerAreaEntered();
    // While the hero is still arriving, the pad does not open the travel window.
    if (IsBuilt() && !isEndPoint) {
        OpenWindow();
    } else if (HasOpenTask()) {
        TeleportUnlockWindow::Instance()->SetData(buildTask.get());
        TeleportUnlockWindow::Instance()->Open();
    }
}

void TeleportBuilding::OnTriggerAreaExited() {
    ABuilding::OnTriggerAreaExited();
    if (IsBuilt())
        TeleportWindow::Instance()->Close();
    else if (HasOpenTask())
        TeleportUnlockWindow::Instance()->Close();
}

void TeleportBuilding::OpenWindow() {
    TeleportWindow::Instance()->SetData(this);
    TeleportWindow::Instance()->Open();
}

// The journey

void TeleportBuilding::Teleport() {
    // The destination must be chosen beforehand. Its flag is set first, so its pad and its clip
    // handler already know that they receive the hero.
    destinationTeleport->isEndPoint = true;
    animator->SetTrigger(SuckInId);
    suckInFx->Play();
    SetTravelling(true);
    WhirlHero(SuckingPoint(), 0, suckInSeconds);
    // The journey counts from now on, so a quit on the way must end at its goal too.
    Player::Instance()->SetPositionSave(destinationTeleport->targetPoint->Position());
    OnUse->Raise(this);
}

void TeleportBuilding::SpitOutPlayer() {
    animator->SetTrigger(SpitOutId);
    spitOutFx->Play();
}

void TeleportBuilding::OnClipFinished() {
    // Runs on either pad. On the starting one the hero, shrunk to nothing, jumps to the
    // destination's sucking point. On the destination it grows back within 0.25 seconds while
    // moving to the target point.
    if (isEndPoint) {
        WhirlHero(targetPoint->Position(), 1, spitOutSeconds).OnComplete(this, [this] { Arrive(); });
        return;
    }
    destinationTeleport->SpitOutPlayer();
    Player::Instance()->Object().SetPosition(destinationTeleport->SuckingPoint());
    suckInFx->Stop();
}

void TeleportBuilding::Arrive() {
    spitOutFx->Stop();
    SetTravelling(false);
    // From here on the pad opens its window again and can itself start a journey.
    isEndPoint = false;
}
