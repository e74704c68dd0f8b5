#pragma once

#include "engine/audio/Audio.h"
#include "engine/base/Global.h"
#include "engine/scene/Component.h"
#include "game/core/unlocks/AUnlockCondition.h"
#include "game/types/Ids.h"

class Animator;
class Checker;
class ControlPanelBuilding;
class EnemySpawner;
class Label;
class NavObstacle;
class ParticleEffect;

/// The way to an island. It builds itself when its last lock is met and stays open until a prestige. The trigger on its
/// object, at its foot, shows what is missing, and later makes the foot the hero's respawn point.
///
/// Its keys end in the destination's id, so bridges to one island share their state from the next start on.
class Bridge : public Component {
public:
    static constexpr const char* BridgeStateSaveKey = "BridgeState";
    static constexpr const char* BridgeTaskLockStateSaveKey = "BridgeTaskLockState";
    static constexpr const char* BridgeEmblemLockStateSaveKey = "BridgeEmblemLockState";
    static constexpr const char* BridgeSpawnerLockStateSaveKey = "BridgeSpawnerLockState";
    static constexpr const char* BridgeControlPanelLockStateSaveKey = "BridgeControlPanelLockState";

    static void Describe(Fields<Bridge>& fields);

    /// The bridges that lead to an island; nothing if none has in this run.
    static std::optional<std::vector<Ref<Bridge>>> TryGetByIslandID(const IslandID& id);
    static std::vector<Ref<Bridge>> Bridges();
    /// Whether a bridge to the island has been opened, read from the save, so that none need be loaded.
    static bool IsOpenedInSave(const IslandID& id);

    /// The hero has stepped onto the open bridge.
    Event<Ref<Bridge>> PlayerEntered;
    /// The same for every bridge, so that a listener hears those on islands that load after it.
    static inline Global<Event<Ref<Bridge>>> AnyPlayerEntered;

    bool IsUnlocked() const { return isUnlocked.Value(); }
    bool IsUnlockedByDefault() const { return unlockedByDefault; }
    bool RespawnPointIgnore() const { return respawnPointIgnore; }
    const IslandID& DestinationIsland() const { return destinationIsland; }
    /// Its saved values follow only if this comes before its creation.
    void SetDestinationIsland(IslandID id) { destinationIsland = std::move(id); }
    const ::UnlockConditions& UnlockConditions() const { return unlockConditions; }

    /// For the design tools, before its creation: shut until that task is done, or, with no task, by neither a task
    /// nor a spawner.
    void SetTaskLock(const std::string& task);

    /// Opens it if every lock is met.
    void TryUnlock();
    void ForceUnlock();

private:
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnFrame() override;
    void OnDestroy() override;
    void Check(const Checker& checker) const;

    bool HasLock() const;
    void WatchTask();
    void WatchSpawner();
    void WatchControlPanel();
    void WatchConditions();
    void MeetLock(SavedBool& lock);

    void ShowState();
    void PlayBuildFx();
    std::string ConditionsDescription() const;
    void ShowInfo(std::string text);
    void OnPlayerApproached();

    bool respawnPointIgnore = false;
    IslandID destinationIsland;
    Ref<Animator> animator;
    Ref<NavObstacle> obstacle;
    Ref<SceneObject> infoPanel;
    Ref<Label> infoText;
    Ref<ParticleEffect> buildFx;
    /// Shown while it is open, and while it is shut.
    std::vector<Ref<SceneObject>> partsList, barriers;

    bool unlockedByDefault = false;
    bool isLockedByTask = false;
    std::string taskId;
    bool isLockedByEmblem = false;
    EmblemBossID bossID;
    bool isLockedByUnlockConditions = false;
    ::UnlockConditions unlockConditions;
    bool isLockedBySpawner = false;
    Ref<EnemySpawner> spawner;
    bool isLockedByControlPanel = false;
    Ref<ControlPanelBuilding> controlPanel;

    std::string positionKey;
    SavedBool isUnlocked;
    /// A lock that the bridge does not have starts met.
    SavedBool isTaskCompleted, isEmblemCollected, isSpawnerKilled, isControlPanelFinished;
    /// Written when any condition completes, and never read: the conditions save themselves.
    SavedBool isUnlockConditionsCompleted;
    Sound buildSound{"building", Output::Building};
};
