/*
 * Runs a control panel from its chain of tasks through the repair to the reward and the delivery
 * of its part. Saved flags and a start time carry the stage, so OnCreate and OnFirstFrame rebuild
 * markers, models and tasks from them after a load. ControlPanelWindow shows the stage, takes the
 * payment and calls StartRepairing, Repair and Finish, while OnFrame ends a repair whose time has
 * run out. Finish hands over through callbacks: grant, description window, reward window, then the
 * camera trip to the fusion machine.
 */
#include "game/world/controlpanels/ControlPanelBuilding.h"

#include "engine/effects/Lines.h"
#include "engine/effects/ParticleEffect.h"
#include "engine/scene/Register.h"
#include "engine/ui/paint/Sprite.h"
#include "game/core/analytics/Analytics.h"
#include "game/core/localization/TMPLocalizeTextStyle.h"
#include "game/core/tools/Formatting.h"
#include "game/economy/rewards/RewardInfos.h"
#include "game/economy/rewards/RewardWindow.h"
#include "game/hero/camera/CameraStateController.h"
#include "game/world/controlpanels/ControlPanelRewardWindow.h"
#include "game/world/controlpanels/ControlPanelTask.h"
#include "game/world/controlpanels/ControlPanelWindow.h"
#include "game/world/controlpanels/PetsFusionMachineBuilding.h"
#include "game/world/controlpanels/RoboBuilder.h"

namespace {

// ControlPanelTask.cpp spells out the same event name for collected tasks, so the two have to
// change together.
constexpr const char* analyticsEvent = "Control_Panels";

// Longer than partDelaySeconds, so the part appears while the camera is still on the machine.
constexpr float machineVisitSeconds = 2;
/// By then the camera has reached the machine.
constexpr float partDelaySeconds = 1.25f;

// Gives 25 points. A multiple of 4 puts points exactly on the two widest bends, at steps 6 and 18.
constexpr int cableSteps = 24;
/// How far it snakes to each side, as a share of its length.
constexpr float cableSwing = 0.07f;

} // namespace

/// There is only one kind of task, so files do not name it.
template <>
struct Codec<std::shared_ptr<ControlPanelTask>> {
    using Pointer = std::shared_ptr<ControlPanelTask>;
    using Record = Codec<ControlPanelTask>;

    // The task is made first and then filled in place.
    static void Read(const Node& node, Pointer& task, Reader& reader) {
        Record::Read(node, *(task = std::make_shared<ControlPanelTask>()), reader);
    }
    static Node Write(const Pointer& task) { return Record::Write(*task); }
    // The copy gets a task of its own; sharing the pointer would make two panels share one task's
    // key, flags and subscriptions.
    static void Copy(const Pointer& from, Pointer& to, const Counterparts& counterparts) {
        Record::Copy(*from, *(to = std::make_shared<ControlPanelTask>()), counterparts);
    }
};

REGISTER_COMPONENT(ControlPanelBuilding) {
    fields.Base<ABuilding>();
    fields.Optional("activateWindowAfterBuild", &ControlPanelBuilding::activateWindowAfterBuild);
    fields.Required("panelBrokenState", &ControlPanelBuilding::panelBrokenState);
    fields.Required("panelRepairedState", &ControlPanelBuilding::panelRepairedState);
    fields.Required("roboBuilder", &ControlPanelBuilding::roboBuilder);
    fields.Required("cable", &ControlPanelBuilding::cable);
    fields.Required("cableActiveMat", &ControlPanelBuilding::cableActiveMat);
    fields.Required("cableInactiveMat", &ControlPanelBuilding::cableInactiveMat);
    fields.Required("exclamationNotification", &ControlPanelBuilding::exclamationNotification);
    fields.Required("questionNotification", &ControlPanelBuilding::questionNotification);
    fields.Required("questionInactiveNotification", &ControlPanelBuilding::questionInactiveNotification);
    // Part of the save keys, the sprite name and the text keys. Two panels with one key would
    // share their progress, and a changed key leaves the old progress behind.
    fields.Optional("key", &ControlPanelBuilding::key);
    fields.Required("repairKorvathPrice", &ControlPanelBuilding::repairKorvathPrice);
    fields.Optional("repairTime", &ControlPanelBuilding::repairTime);
    fields.Optional("rewardPreviewText", &ControlPanelBuilding::rewardPreviewText);
    fields.Optional("completeReward", &ControlPanelBuilding::completeReward);
    fields.Optional("rewardsDescriptions", &ControlPanelBuilding::rewardsDescriptions);
    fields.Optional("tasks", &ControlPanelBuilding::tasks);
    fields.Rule(&ControlPanelBuilding::Check);
}

void ControlPanelBuilding::Check(const Checker& checker) const {
    // The window's bill reads element 0 without asking whether there is one.
    if (repairKorvathPrice.elements.empty())
        checker.Fault("repairKorvathPrice needs an element");
    if (!Sprite::Exists(PartSpriteName()))
        checker.Fault(fmt::format("the key {} needs a sprite {}", key, PartSpriteName()));
}

const IReadOnlyReward* ControlPanelBuilding::CompleteReward() const {
    return completeReward.get();
}

std::vector<std::string> ControlPanelBuilding::RewardsDescriptions() const {
    std::vector<std::string> lines;
    for (const TextKey& line : rewardsDescriptions)
        lines.push_back(line.Localized());
    return lines;
}

std::string ControlPanelBuilding::PartName() const {
    // The key "first" looks up "ControlPanelPart_first".
    return TMPLocalizeTextStyle::GetLocalizedString("ControlPanelPart_" + key);
}

// Starting

void ControlPanelBuilding::OnCreate() {
    ABuilding::OnCreate();
    // The saved values have to exist before the two lines at the end, which read them to choose
    // the model and the cable's colour.
    isFinished = SavedBool("controlpanelisfinished_" + key, false).Persistent();
    isRepaired = SavedBool("controlpanelisrepaired_" + key, false).Persistent();
    isRepairing = SavedBool("controlpanelisrepairing_" + key, false).Persistent();
    repairingStartTime = SavedLong("controlpanelrepairingstarttime_" + key, 0, Stamp(0)).Persistent();
    ShowRepairState();
    cable->SetColor(IsFinished() ? cableInactiveMat : cableActiveMat);
}

void ControlPanelBuilding::OnFirstFrame() {
    ABuilding::OnFirstFrame();
    // Comes before the marker is set: restarting a task raises Started, which switches markers
    // itself, and the line below then has the last word.
    const ControlPanelTask* current = StartTasks();
    ShowMarker(IsFinished() ? nullptr : MarkerFor(current));
    if (IsUnderRepair())
        roboBuilder->Show();
    LayCable();
}

// Wires up the tasks and finds the one the player is at. With task 0 collected and tasks 1 and 2
// untouched, task 1 becomes current because its predecessor is collected, and task 2 does not.
const ControlPanelTask* ControlPanelBuilding::StartTasks() {
    const ControlPanelTask* current = nullptr;
    for (std::size_t i = 0; i < tasks.size(); ++i) {
        ControlPanelTask& task = *tasks[i];
        // The index is part of the save key, as in "first0" and "first1", so reordering the tasks
        // in the data would swap their saved progress.
        task.Initialize(key + std::to_string(i));
        task.Started.Subscribe(this, [this] { ShowMarker(questionInactiveNotification); });
        task.Completed.Subscribe(this, [this] { ShowMarker(questionNotification); });
        task.Collected.Subscribe(this, [this] { ShowMarker(exclamationNotification); });
        if (task.IsCollected())
            continue;
        // The flag outlasts a restart but the enemies have to be called again.
        if (task.IsStarted() && !task.IsCompleted())
            task.Begin();
        // Looking back at the previous task works because the loop has already initialized it.
        if (task.IsStarted() || i == 0 || tasks[i - 1]->IsCollected())
            current = &task;
    }
    return current;
}

// Without a current task the chain is done and the repair decides: the waiting marker while it
// runs, the question marker before and after it.
Ref<SceneObject> ControlPanelBuilding::MarkerFor(const ControlPanelTask* current) const {
    if (current && !current->IsStarted())
        return exclamationNotification;
    const bool isWaiting = current ? !current->IsCompleted() : IsUnderRepair();
    return isWaiting ? questionInactiveNotification : questionNotification;
}

void ControlPanelBuilding::ShowMarker(Ref<SceneObject> marker) const {
    for (const Ref<SceneObject>& each : {exclamationNotification, questionNotification, questionInactiveNotification})
        each->SetActive(each == marker);
}

// Draws one full sine wave from the cable's own position towards the machine. A quarter of the way
// along it is at full swing to one side, halfway it crosses the straight line, at three quarters
// it swings to the other side, and it ends back on the line.
void ControlPanelBuilding::LayCable() const {
    const Ref<PetsFusionMachineBuilding> machine = PetsFusionMachineBuilding::Instance();
    // A cable that already has points keeps them.
    if (!machine || !cable->Points().empty())
        return;
    const Vec3 start = cable->Object().Position();
    // Measured between the two objects, not from the cable, so the far end keeps the offset from
    // the machine that the cable's start has from the panel.
    const Vec3 way = machine->Object().Position() - Object().Position();
    // The cross product with up is level and at right angles to the way, and it grows with the
    // distance, so long and short cables bend alike.
    const Vec3 swing = glm::cross(way, Math::up) * cableSwing;
    std::vector<Vec3> points;
    for (int step = 0; step <= cableSteps; ++step) {
        const float share = static_cast<float>(step) / cableSteps;
        points.push_back(start + way * share + swing * std::sin(glm::radians(360 * share)));
    }
    cable->SetPoints(std::move(points));
}

// The pad

void ControlPanelBuilding::Build() {
    ABuilding::Build();
    if (activateWindowAfterBuild)
        OpenWindowAfterBuild([this] { OpenWindow(); });
}

void ControlPanelBuilding::OnTriggerAreaEntered() {
    ABuilding::OnTriggerAreaEntered();
    if (IsBuilt())
        OpenWindow();
}

void ControlPanelBuilding::OnTriggerAreaExited() {
    ABuilding::OnTriggerAreaExited();
    // The window is one instance shared by the panels; an unbuilt panel has not opened it and
    // leaves it alone.
    if (IsBuilt())
        ControlPanelWindow::Instance()->Close();
}

void ControlPanelBuilding::OpenWindow() {
    // The data goes in before the window opens, as its contents are filled from the panel.
    ControlPanelWindow::Instance()->SetData(this);
    ControlPanelWindow::Instance()->Open();
}

// The repair

std::int64_t ControlPanelBuilding::RepairingTimeRemaining() const {
    // The cast drops fractions of the elapsed time: with a repairTime of 7200, 100.9 seconds after
    // the start leaves 7100.
    return repairTime - static_cast<std::int64_t>(Clock::SecondsBetween(repairingStartTime.Value(), Clock::UtcNow()));
}

std::string ControlPanelBuilding::TimerText() const {
    // Held at 0 because the remaining time goes negative between the end of the repair and the
    // next check. 7199 seconds read "01:59:59".
    const std::int64_t seconds = std::max<std::int64_t>(RepairingTimeRemaining(), 0);
    return fmt::format("{:02}:{:02}:{:02}", seconds / 3600, seconds / 60 % 60, seconds % 60);
}

// The end is worked out from the saved start, so time spent outside the game counts, and a repair
// that ran out meanwhile finishes at the first check after loading. Repair sets isRepaired, which
// ends IsUnderRepair and keeps this from firing twice.
void ControlPanelBuilding::OnFrame() {
    ABuilding::OnFrame();
    if (!IsUnderRepair())
        return;
    // After the clock was turned back, the repair would last until it had caught up.
    if (repairingStartTime.Value() > Clock::UtcNow())
        repairingStartTime.SetValue(Clock::UtcNow());
    roboBuilder->SetInfo(TimerText());
    if (Time::FrameCount() % framesPerTimerCheck == 0 && RepairingTimeRemaining() <= 0)
        Repair(false);
}

// Charges nothing; the window has taken the price by the time it calls this.
void ControlPanelBuilding::StartRepairing() {
    isRepairing.SetValue(true);
    repairingStartTime.SetValue(Clock::UtcNow());
    roboBuilder->Show();
    ShowMarker(questionInactiveNotification);
    Analytics::SendEvent({analyticsEvent, {"Started Repairing", key}});
}

// Both ways to the end meet here, the timer and the paid skip; isSkip changes only what is
// reported. isRepairing stays set, so "under repair" has to be asked with both flags.
void ControlPanelBuilding::Repair(bool isSkip) {
    // Set first, as ShowRepairState and the window's handler of Repaired both read it.
    isRepaired.SetValue(true);
    ShowRepairState();
    roboBuilder->Hide();
    ShowMarker(questionNotification);
    buildFx->Play();
    Repaired.Raise();
    Analytics::SendEvent({analyticsEvent, {"Finished Repairing", key, isSkip ? "Skip" : "By Timer"}});
}

void ControlPanelBuilding::ShowRepairState() const {
    panelBrokenState->SetActive(!IsRepaired());
    panelRepairedState->SetActive(IsRepaired());
}

// The finish

void ControlPanelBuilding::Finish() {
    HideTriggerArea();
    ShowMarker(nullptr);
    // Without a reward there is nothing to wait for, and the finish goes straight on.
    if (!completeReward)
        return OnRewardGranted();
    // A roll is known only before the grant, and a choice only after it.
    rolledReward = completeReward->GetResultInfo();
    completeReward->Get({this, [this] { OnRewardGranted(); }});
    // isFinished is set by the grant's callback. If it is still false here, the player has yet to
    // choose, and the info taken above says nothing about that choice; ShowRewards will then ask
    // the reward itself.
    if (!IsFinished())
        rolledReward = nullptr;
}

void ControlPanelBuilding::OnRewardGranted() {
    // Saved before any window is shown, so leaving the game at the windows does not let the panel
    // be finished again.
    isFinished.SetValue(true);
    if (rewardsDescriptions.empty())
        return ShowRewards();
    ControlPanelRewardWindow::Instance()->SetData(
        RewardsDescriptions(), TMPLocalizeTextStyle::GetLocalizedString("ui.apply"), {this, [this] { ShowRewards(); }});
    ControlPanelRewardWindow::Instance()->Open();
}

// Puts the granted reward into the window, if there is one, and then shows the part with it. The
// part is delivered from the window's callback, whereas Finished is raised at once.
void ControlPanelBuilding::ShowRewards() {
    if (completeReward)
        RewardWindow::Instance()->SetRewardInfo(rolledReward ? rolledReward : completeReward->GetResultInfo());
    RewardWindow::Show(std::make_shared<GenericRewardInfo>(Tools::SpriteTag(PartSpriteName())),
                       {this, [this] { DeliverPart(); }});
    Finished.Raise();
}

void ControlPanelBuilding::DeliverPart() {
    const Ref<PetsFusionMachineBuilding> machine = PetsFusionMachineBuilding::Instance();
    // Without a machine there is no trip, and the cable keeps its colour until OnCreate next reads
    // isFinished.
    if (!machine)
        return;
    CameraStateController::Instance()->FocusOnIgnoring(&machine->Object(), {}, machineVisitSeconds, true, true);
    // Runs on real time, so a changed game speed does not pull the part and the camera apart.
    Tweens::Delay(this, partDelaySeconds, TimeKind::Real, [this, machine] {
        machine->CompletePanel();
        cable->SetColor(cableInactiveMat);
    });
}
