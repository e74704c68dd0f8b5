/*
 * Opens the way to an island once every lock on it is met, and remembers that in the save.
 * OnCreate reads one saved flag per kind of lock, and OnFirstFrame starts watching those still
 * unmet, while the emblem is polled in OnFrame. Whatever meets a lock goes through MeetLock to
 * TryUnlock, which calls ForceUnlock when nothing is missing. ShowState then brings the obstacle,
 * parts and barriers in line with the saved state. The hero's approach either reports a crossing
 * or raises a panel that says what is missing.
 */
#include "game/world/bridges/Bridge.h"

#include "engine/animation/Animator.h"
#include "engine/base/Log.h"
#include "engine/base/Text.h"
#include "engine/effects/ParticleEffect.h"
#include "engine/navigation/NavSource.h"
#include "engine/scene/Register.h"
#include "engine/ui/Graphics.h"
#include "game/core/localization/TMPLocalizeTextStyle.h"
#include "game/hero/bosses/EmblemBossManager.h"
#include "game/hero/controllers/PCM.h"
#include "game/hero/spawners/EnemySpawner.h"
#include "game/progression/tasks/TasksManager.h"
#include "game/ui/widgets/FloatingLabel.h"
#include "game/world/Proximity.h"
#include "game/world/controlpanels/ControlPanelBuilding.h"
#include "game/world/islands/IslandsConfig.h"

namespace {

constexpr const char* BuildingTriggerId = "BuildingTrigger";
constexpr double AnimatorRestartThreshold = 50000;
constexpr float infoPanelScale = 2.5f;

// Several bridges may lead to one island, so each destination has a list. OnCreate adds to it and
// OnDestroy removes from it.
Global<OrderedMap<IslandID, std::vector<Ref<Bridge>>>> bridgesMap;

} // namespace

REGISTER_COMPONENT(Bridge) {
    fields.Optional("respawnPointIgnore", &Bridge::respawnPointIgnore);
    fields.Required("destinationIsland", &Bridge::destinationIsland);
    fields.Required("animator", &Bridge::animator);
    fields.Required("obstacle", &Bridge::obstacle);
    fields.Required("infoPanel", &Bridge::infoPanel);
    fields.Required("infoText", &Bridge::infoText);
    fields.Required("buildFx", &Bridge::buildFx);
    fields.Optional("partsList", &Bridge::partsList);
    fields.Optional("barriers", &Bridge::barriers);
    fields.Optional("unlockedByDefault", &Bridge::unlockedByDefault);
    fields.Optional("isLockedByTask", &Bridge::isLockedByTask);
    fields.Optional("taskId", &Bridge::taskId);
    fields.Optional("isLockedByEmblem", &Bridge::isLockedByEmblem);
    fields.Optional("bossID", &Bridge::bossID);
    fields.Optional("isLockedByUnlockConditions", &Bridge::isLockedByUnlockConditions);
    fields.Optional("unlockConditions", &Bridge::unlockConditions);
    fields.Optional("isLockedBySpawner", &Bridge::isLockedBySpawner);
    fields.Optional("spawner", &Bridge::spawner);
    fields.Optional("isLockedByControlPanel", &Bridge::isLockedByControlPanel);
    fields.Optional("controlPanel", &Bridge::controlPanel);
    fields.Rule(&Bridge::Check);
}

void Bridge::Check(const Checker& checker) const {
    // The checks below run only for a bridge that is placed in a scene.
    if (!checker.IsInScene())
        return;
    IslandsConfig::CheckIsListed(destinationIsland, checker);
    if (isLockedByTask)
        TasksManager::CheckLock(checker, *this, taskId);
    if (isLockedBySpawner && !spawner)
        checker.Fault("a bridge that is locked by a spawner needs the spawner");
    if (isLockedByControlPanel && !controlPanel)
        checker.Fault("a bridge that is locked by a control panel needs the panel");
}

std::optional<std::vector<Ref<Bridge>>> Bridge::TryGetByIslandID(const IslandID& id) {
    // Gives a copy of the list. An island whose bridges have all been destroyed keeps its key and
    // yields an empty list, not nullopt.
    const auto* bridges = bridgesMap->Find(id);
    return bridges ? std::optional(*bridges) : std::nullopt;
}

std::vector<Ref<Bridge>> Bridge::Bridges() {
    std::vector<Ref<Bridge>> all;
    for (const auto& [island, bridges] : *bridgesMap)
        all.insert(all.end(), bridges.begin(), bridges.end());
    return all;
}

bool Bridge::IsOpenedInSave(const IslandID& id) {
    const std::string key = BridgeStateSaveKey + id.value;
    // Needs no Bridge object, and so knows nothing of `unlockedByDefault`: with nothing saved the
    // answer is false, even for a bridge that starts open.
    return SavedVar::Exist(key) && SavedBool(key).Value();
}

void Bridge::OnCreate() {
    bridgesMap->GetOrAdd(destinationIsland).emplace_back(this);
    const std::string& destination = destinationIsland.value;
    positionKey = Text::PositionKey(Object().Position());
    isUnlocked = SavedBool(BridgeStateSaveKey + destination, unlockedByDefault);
    // A lock that is not in use defaults to met, so TryUnlock can simply ask for all the flags.
    // With `isLockedByTask` false, for instance, the task flag starts as true. Bridges to the same
    // island share these keys.
    isTaskCompleted = SavedBool(BridgeTaskLockStateSaveKey + destination, !isLockedByTask);
    isEmblemCollected = SavedBool(BridgeEmblemLockStateSaveKey + destination, !isLockedByEmblem);
    isSpawnerKilled = SavedBool(BridgeSpawnerLockStateSaveKey + destination, !isLockedBySpawner);
    isControlPanelFinished = SavedBool(BridgeControlPanelLockStateSaveKey + destination, !isLockedByControlPanel);
    // This key also holds the position, so bridges to one island keep their conditions apart, and
    // moving a bridge changes its key.
    isUnlockConditionsCompleted = SavedBool(positionKey + destination, !isLockedByUnlockConditions);
    // Paths see the saved way from the start, also across an island that sleeps before its first frame.
    obstacle->SetEnabled(!IsUnlocked());
}

void Bridge::OnFirstFrame() {
    ShowState();
    // Comes before the locks are watched, since one of them may open the bridge at once and start
    // the animation whose clip event plays the effect.
    animator->ClipEvent.Subscribe(this, [this](const std::string& name) {
        if (name == "PlayBuildFx")
            PlayBuildFx();
    });
    WatchProximity(*this, [this] { OnPlayerApproached(); }, [this] { FloatingLabel::Shrink(*infoPanel); });

    WatchTask();
    WatchSpawner();
    WatchControlPanel();
    // The conditions of an open bridge are left uninitialized, as nothing waits for them any more.
    if (!IsUnlocked())
        WatchConditions();
    // A lock met above could not open it while the conditions had yet to be read.
    if (HasLock())
        TryUnlock();
}

void Bridge::OnFrame() {
    // The saved flag is asked first, so the boss manager is needed only while an emblem lock is
    // unmet.
    if (!isEmblemCollected.Value() && EmblemBossManager::Instance()->IsBossDefeated(bossID))
        MeetLock(isEmblemCollected);
    // Starting the current state over keeps the normalized time from growing without end.
    if (animator->NormalizedTime() > AnimatorRestartThreshold)
        animator->Play(animator->CurrentState());
}

void Bridge::OnDestroy() {
    // Looks through every island's list, so the removal does not depend on the present value of
    // `destinationIsland`.
    for (const IslandID& island : bridgesMap->Keys())
        std::erase(bridgesMap->At(island), Ref<Bridge>(this));
    Unlocks::Dispose(unlockConditions);
}

// Keeps a bridge without any lock shut on its first frame: its flags default to met, so TryUnlock
// would find nothing missing and open it. Such a bridge waits for a call of ForceUnlock.
// Conditions count as a lock whenever the list holds any.
bool Bridge::HasLock() const {
    return isLockedByTask || isLockedByEmblem || isLockedBySpawner || isLockedByControlPanel
           || !unlockConditions.empty();
}

void Bridge::WatchTask() {
    if (isTaskCompleted.Value())
        return;
    const Ref<TasksManager> tasks = TasksManager::Instance();
    if (!tasks) {
        // Without a manager the lock stays unmet, whereas a manager that does not know the task
        // leads to the lock being met and saved as such.
        Log::Error("Bridge '{}': TasksManager.Instance is null", Object().Name());
        return;
    }
    const Ref<ATaskObjective> task = tasks->FindTask(taskId);
    if (!task)
        Log::Info("Found no task '{}' for the bridge '{}', so that lock is dropped", taskId, Object().Name());
    // A task collected before this point is caught by the check, a later one by the event.
    if (!task || task->IsCollected())
        MeetLock(isTaskCompleted);
    else
        task->Collected.Subscribe(this, [this] { MeetLock(isTaskCompleted); });
}

void Bridge::WatchSpawner() {
    // Kills count from here on, and the saved flag carries them over to later sessions.
    if (!isSpawnerKilled.Value() && spawner)
        spawner->Killed.Subscribe(this, [this](Ref<EnemySpawner>) { MeetLock(isSpawnerKilled); });
}

void Bridge::WatchControlPanel() {
    if (isControlPanelFinished.Value() || !controlPanel)
        return;
    if (controlPanel->IsFinished())
        MeetLock(isControlPanelFinished);
    else
        controlPanel->Finished.Subscribe(this, [this] { MeetLock(isControlPanelFinished); });
}

void Bridge::WatchConditions() {
    for (std::size_t i = 0; i < unlockConditions.size(); ++i) {
        AUnlockCondition& condition = *unlockConditions[i];
        // Subscribed before Initialize, so that a condition which completes while it is being
        // initialized is not missed.
        condition.Completed.Subscribe(this, [this] { MeetLock(isUnlockConditionsCompleted); });
        condition.DescriptionUpdated.Subscribe(this, [this] { ShowInfo(ConditionsDescription()); });
        try {
            // The key is made of the position and the index, so reordering the conditions or
            // moving the bridge gives them other keys. One that throws is logged, and the rest
            // still get initialized.
            condition.Initialize(positionKey + std::to_string(i));
        } catch (...) {
            Log::Exception(std::current_exception(), Object().Path());
        }
    }
    ShowInfo(ConditionsDescription());
}

void Bridge::MeetLock(SavedBool& lock) {
    // Saved even if other locks remain, so they can be met in any order and over several sessions.
    // It has to precede TryUnlock, which reads the flag.
    lock.SetValue(true);
    TryUnlock();
}

// To take full effect it must run before OnCreate, which derives the defaults of the saved flags
// from these fields. An empty name drops both the task and the spawner lock, while a given one
// leaves the spawner lock as it was.
void Bridge::SetTaskLock(const std::string& task) {
    unlockedByDefault = false;
    isLockedByTask = !task.empty();
    if (task.empty())
        isLockedBySpawner = false;
    else
        taskId = task;
}

void Bridge::TryUnlock() {
    const bool areLocksMet = isTaskCompleted.Value() && isSpawnerKilled.Value() && isControlPanelFinished.Value()
                             && isEmblemCollected.Value();
    // With a task and an emblem lock, the first one met ends here without effect and the second
    // opens the bridge. The test of IsUnlocked keeps the building animation from being triggered
    // again by a later call.
    if (!IsUnlocked() && areLocksMet && !Unlocks::FirstIncomplete(unlockConditions))
        ForceUnlock();
}

// Asks for no lock, so callers can open the bridge regardless. The parts are activated before the
// trigger sets off their building.
void Bridge::ForceUnlock() {
    isUnlocked.SetValue(true);
    ShowState();
    animator->SetTrigger(BuildingTriggerId);
}

void Bridge::ShowState() {
    obstacle->SetEnabled(!IsUnlocked());
    for (const Ref<SceneObject>& part : partsList)
        part->SetActive(IsUnlocked());
    for (const Ref<SceneObject>& barrier : barriers)
        barrier->SetActive(!IsUnlocked());
    FloatingLabel::Hide(*infoPanel);
}

void Bridge::PlayBuildFx() {
    buildFx->Play();
    buildSound.Play();
}

std::string Bridge::ConditionsDescription() const {
    std::string text;
    for (const auto& condition : unlockConditions)
        if (!condition->IsCompleted())
            text += TMPLocalizeTextStyle::GetLocalizedString(condition->Description()) + '\n';
    return text;
}

void Bridge::ShowInfo(std::string text) {
    // Without a text the panel closes up round its padlock.
    infoText->Object().SetActive(!text.empty());
    infoText->SetText(std::move(text));
}

void Bridge::OnPlayerApproached() {
    if (IsUnlocked()) {
        // There may be no current hero, and the events below are raised all the same.
        if (const Ref<APlayerController> hero = PCM::Instance()->Current())
            hero->SetLastBridge(this);
        PlayerEntered.Raise(this);
        AnyPlayerEntered->Raise(this);
        return;
    }
    // While the spawner lock is unmet, its hint takes the place of the conditions. If only a task,
    // emblem or control panel lock remains, the text is empty and the panel shows without it.
    ShowInfo(isSpawnerKilled.Value() ? ConditionsDescription()
                                     : TMPLocalizeTextStyle::GetLocalizedString("Bridge_Kill_To_Unlock"));
    FloatingLabel::Grow(*infoPanel, infoPanelScale);
}
