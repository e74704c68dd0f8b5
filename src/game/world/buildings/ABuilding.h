#pragma once

#include "engine/base/Global.h"
#include "game/core/targets/TaskTarget.h"
#include "game/core/unlocks/AUnlockCondition.h"
#include "game/economy/loot/CoinTransfer.h"

class ParticleEffect;
class TriggerArea;

/// A building spot: a ruin that is locked behind conditions, then paid for by standing on its pad, and then a building
/// for good, also after a prestige. The trigger on its own object shows its labels. Overrides call the base first.
class ABuilding : public TaskTarget, public CoinTransfer {
public:
    static constexpr const char* BuildingSaveKey = "BuildingState";
    static constexpr const char* BuildingGoldReceivedSaveKey = "BuildingGoldReceived";
    static constexpr const char* BuildingUnlockedSaveKey = "BuildingLockState";
    /// No spot writes these two; the design tools clear them.
    static constexpr const char* BuildingTaskUnlockedSaveKey = "BuildingTaskLockState";
    static constexpr const char* BuildingElementsUnlockedSaveKey = "BuildingElementsLockState";

    /// Only for a build that the player sees.
    static inline Global<Event<Ref<ABuilding>>> OnBuilt;
    /// Also in the first frame of a spot that was built or paid for in an earlier run.
    Event<> Built;

    static void Describe(Fields<ABuilding>& fields);

    /// Follows from the authored fields alone, and is unique among the spots of all locations, or of one location for
    /// a kind that stands in several.
    virtual std::string SaveKey() const = 0;
    /// Whether its kind may stand once in each location under the one key, so that what was built in one is built in
    /// the next: locations load one at a time.
    virtual bool IsOnePerLocation() const { return false; }
    /// Whether the pad takes payment, and a paid spot builds itself.
    virtual bool IsAvailableToBuild() const { return true; }
    /// Whether it shows its lock, and starts unlocked when no condition is missing.
    virtual bool IsAvailableToUnlock() const { return true; }
    virtual bool IsDisplayTriggerArea() const { return true; }

    /// Both are false for a spot that has never been active.
    bool IsBuilt() const { return isBuilt.IsCreated() && isBuilt.Value(); }
    bool IsUnlocked() const { return isUnlocked.IsCreated() && isUnlocked.Value(); }
    bool IsPlayerClose() const { return isPlayerClose; }
    int Floor() const { return floor; }
    void SetFloor(int value) { floor = value; }

    void Unlock();
    /// Without payment, and locked or not.
    /// Also opens a spot that was still locked.
    void ForceBuild();
    void HideTriggerArea();
    void EnableTriggerArea();

protected:
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnFrame() override;
    void OnDestroy() override;

    virtual void OnTriggerAreaEntered() { StepOnPad(); }
    virtual void OnTriggerAreaExited() { StepOffPad(); }
    virtual void Build();
    /// The hero has entered, or left, the spot's own trigger.
    virtual void OnPlayerApproached();
    virtual void OnPlayerLeft();

    /// For Build: if the hero stands on the pad, and still does a moment later, calls `open`.
    void OpenWindowAfterBuild(std::function<void()> open);

    Ref<SceneObject> brokenState, builtState;
    Ref<TriggerArea> triggerArea;
    Ref<SceneObject> pricePanel, infoPanel;
    Ref<Label> infoText;
    Ref<ParticleEffect> buildFx;

private:
    void OnCoinLanded() override;

    void WatchConditions();
    /// False when no condition is missing.
    bool ShowMissingCondition();
    bool IsReadyToBuild() const { return !IsBuilt() && IsPaid() && IsAvailableToBuild(); }
    void ShowState();

    int floor = 0;
    bool isSilentUnlock = false;
    UnlockConditions unlockConditions;

    SavedBool isBuilt, isUnlocked;
    bool isPlayerClose = false;
    Sound buildSound{"building", Output::Building};
};
