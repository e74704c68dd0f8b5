#pragma once

#include "game/types/Ids.h"
#include "game/world/buildings/ABuilding.h"

#include <map>

class Animator;
class AnimatorCallbackProvider;
class ATeleportTask;
class EnemySpawner;

/// A pipe on an island. Once built, by a price or by a task, its pad offers the other teleports; it draws the hero in,
/// and the chosen one spits it out. The finish events of its two clips move the journey on.
class TeleportBuilding : public ABuilding {
public:
    using List = std::vector<Ref<TeleportBuilding>>;

    static constexpr const char* SuckInId = "SuckIn";
    static constexpr const char* SpitOutId = "SpitOut";

    /// Carries the teleport where the journey begins.
    static inline Global<Event<Ref<TeleportBuilding>>> OnUse;

    static void Describe(Fields<TeleportBuilding>& fields);

    static bool InstancesExist(int floor) { return instances->contains(floor); }
    /// In the order of their creation. Throws for a floor that has none.
    static const List& Instances(int floor) { return instances->at(floor); }

    /// Read from the save, so that the pipe need not be loaded.
    static bool IsBuiltInSave(const IslandID& island, int floor);
    /// The icon of an island's element, as rich text.
    static std::string ElementNameOf(const IslandID& island);

    std::string SaveKey() const override;
    bool IsAvailableToBuild() const override;

    const std::string& LinkedIsland() const { return linkedIsland.value; }
    void SetLinkedIsland(std::string id) { linkedIsland = std::move(id); }

    /// Null for one that is paid on its pad.
    const std::shared_ptr<ATeleportTask>& BuildTask() const { return buildTask; }
    /// Only before its first frame.
    void SetTask(std::shared_ptr<ATeleportTask> task) { buildTask = std::move(task); }
    Ref<SceneObject> SoulsTaskObject() const { return soulsTaskObject; }

    Vec3 SuckingPoint() const;
    /// Whether the hero is on its way here.
    bool IsEndPoint() const { return isEndPoint; }
    Ref<TeleportBuilding> DestinationTeleport() const { return destinationTeleport; }
    void SetDestinationTeleport(Ref<TeleportBuilding> destination) { destinationTeleport = destination; }

    /// Sends the hero to the destination, which must have been set.
    void Teleport();
    void SpitOutPlayer();

private:
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnFrame() override;
    void OnDestroy() override;
    void OnTriggerAreaEntered() override;
    void OnTriggerAreaExited() override;
    void Build() override;

    void StartTask();
    void OnTaskCompleted();
    bool HasOpenTask() const { return buildTask && IsUnlocked() && !IsBuilt(); }
    void ShowTaskMarker() const;
    void ShowReadiness(bool isReady) const;
    void OpenWindow();

    void OnClipFinished();
    void Arrive();

    static inline Global<std::map<int, List>> instances;

    IslandID linkedIsland;
    std::shared_ptr<ATeleportTask> buildTask;
    Ref<SceneObject> suckingPoint, targetPoint;
    Ref<Animator> animator;
    Ref<AnimatorCallbackProvider> animatorCallbackProvider;
    Ref<ParticleEffect> suckInFx, spitOutFx;
    Ref<SceneObject> inventoryTaskObject, goldTaskObject, soulsTaskObject;
    /// Shown while the task can be completed; its first child hops.
    Ref<SceneObject> completedPanel;
    bool activateWindowAfterBuild = true;
    /// If set, a gold task asks for this spawner's health.
    Ref<EnemySpawner> bossSpawnerToPriceReference;

    bool isInitialized = false;
    Vec3 baseCompletedPanelPosition{0};
    bool isEndPoint = false;
    Ref<TeleportBuilding> destinationTeleport;
};
