#pragma once

#include "game/core/localization/TextKey.h"
#include "game/types/Price.h"
#include "game/world/buildings/ABuilding.h"

class ControlPanelTask;
class IReadOnlyReward;
class IReward;
class IRewardInfo;
class LineRenderer;
class RoboBuilder;

/// A spot that is restored in stages: built, freed by its chain of tasks, repaired on the calendar clock and then
/// finished, which pays its reward and adds a part to the fusion machine. Every stage outlasts a prestige.
class ControlPanelBuilding : public ABuilding {
public:
    using TaskList = std::vector<std::shared_ptr<ControlPanelTask>>;

    /// A running repair is looked at once in this many frames.
    static constexpr int framesPerTimerCheck = 60;

    static void Describe(Fields<ControlPanelBuilding>& fields);

    std::string SaveKey() const override { return "controlpanel_" + key; }
    /// The panels of the one machine stand with it.
    bool IsOnePerLocation() const override { return true; }
    bool IsDisplayTriggerArea() const override { return !IsFinished(); }

    const std::string& Key() const { return key; }
    /// False for a panel that has never been active.
    bool IsFinished() const { return isFinished.IsCreated() && isFinished.Value(); }
    bool IsRepaired() const { return isRepaired.Value(); }
    /// Stays true after the repair.
    bool IsRepairing() const { return isRepairing.Value(); }
    /// In whole seconds; it runs on below 0.
    std::int64_t RepairingTimeRemaining() const;
    /// "01:59:59".
    std::string TimerText() const;

    const TaskList& Tasks() const { return tasks; }
    /// Only its first element counts.
    const KorvathPrice& RepairKorvathPrice() const { return repairKorvathPrice; }
    /// In the player's language.
    std::string RewardPreviewText() const { return rewardPreviewText.Localized(); }
    /// Null without one.
    const IReadOnlyReward* CompleteReward() const;
    /// In the player's language.
    std::vector<std::string> RewardsDescriptions() const;
    /// The sprite of its part of the fusion machine.
    std::string PartSpriteName() const { return "PFM" + key + "Part"; }
    /// Which part of the fusion machine it yields, "first" or "second", in the player's language.
    std::string PartName() const;
    Ref<SceneObject> MeshTransform() const { return brokenState; }

    /// The window takes the payment for these two.
    void StartRepairing();
    void Repair(bool isSkip);
    void Finish();

    Event<> Repaired, Finished;

private:
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnFrame() override;
    void OnTriggerAreaEntered() override;
    void OnTriggerAreaExited() override;
    void Build() override;
    void Check(const Checker& checker) const;

    void OpenWindow();
    /// Returns the current task; null once all are collected.
    const ControlPanelTask* StartTasks();
    Ref<SceneObject> MarkerFor(const ControlPanelTask* current) const;
    /// Hides the other two, or with none all three.
    void ShowMarker(Ref<SceneObject> marker) const;
    bool IsUnderRepair() const { return IsRepairing() && !IsRepaired(); }
    void ShowRepairState() const;
    void LayCable() const;

    void OnRewardGranted();
    void ShowRewards();
    void DeliverPart();

    bool activateWindowAfterBuild = true;
    Ref<SceneObject> panelBrokenState, panelRepairedState;
    Ref<RoboBuilder> roboBuilder;
    Ref<LineRenderer> cable;
    Color cableActiveMat, cableInactiveMat;
    /// A task can be begun; something can be collected or done; the player is waiting.
    Ref<SceneObject> exclamationNotification, questionNotification, questionInactiveNotification;
    std::string key = "first";
    KorvathPrice repairKorvathPrice;
    std::int64_t repairTime = 7200;
    TextKey rewardPreviewText;
    std::shared_ptr<IReward> completeReward;
    std::vector<TextKey> rewardsDescriptions;
    TaskList tasks;

    SavedBool isFinished, isRepaired, isRepairing;
    SavedLong repairingStartTime;
    /// What the reward rolled; null if the player had to choose.
    std::shared_ptr<IRewardInfo> rolledReward;
};
