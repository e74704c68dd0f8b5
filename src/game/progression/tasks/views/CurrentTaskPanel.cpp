/*
 * Keeps a panel in step with the current task of the chain. ChooseNextTask fetches the task, and
 * AssignTask subscribes to its events and fills the widgets, or ShowChainEnd takes over when none
 * is left. A finished task makes the panel pulse until its reward is collected; OnTaskCollected
 * then drops the subscriptions, clears the effects and chooses again. The handlers read
 * currentTask without a check, so it has to be set before they run.
 */
#include "game/progression/tasks/views/CurrentTaskPanel.h"

#include "engine/scene/Register.h"
#include "engine/ui/Graphics.h"
#include "engine/ui/Rect.h"
#include "engine/ui/controls/Button.h"
#include "game/core/localization/TMPLocalizeTextStyle.h"
#include "game/economy/rewards/RewardWidget.h"
#include "game/hero/camera/CameraStateController.h"
#include "game/progression/tasks/TasksManager.h"
#include "game/progression/tasks/views/TaskDisplay.h"
#include "game/ui/widgets/ProgressBar.h"

#include <algorithm>

namespace {

constexpr float pulseGrowth = 0.15f;
constexpr float pulseSeconds = 0.5f;
constexpr float punchGrowth = 0.25f;
constexpr float punchSeconds = 2;
constexpr int punchVibrato = 2;
constexpr float focusSeconds = 2;

// Stops running tweens and restores full size, so that an animation cut off midway leaves no odd
// scale behind for the next one to start from.
void Settle(SceneObject& object) {
    Tweens::Kill(&object);
    object.SetLocalScale(Vec3(1));
}

} // namespace

REGISTER_COMPONENT(CurrentTaskPanel) {
    fields.Base<TaskTarget>();
    fields.Required("rewardWidget", &CurrentTaskPanel::rewardWidget);
    fields.Required("descriptionText", &CurrentTaskPanel::descriptionText);
    fields.Required("counterText", &CurrentTaskPanel::counterText);
    fields.Required("quintaraTaskFrame", &CurrentTaskPanel::quintaraTaskFrame);
    fields.Required("progressBar", &CurrentTaskPanel::progressBar);
    fields.Required("activePanelObject", &CurrentTaskPanel::activePanelObject);
    fields.Required("showButtonObject", &CurrentTaskPanel::showButtonObject);
    fields.Required("button", &CurrentTaskPanel::button);
}

void CurrentTaskPanel::OnCreate() {
    TaskTarget::OnCreate();
    button->Clicked.Subscribe(this, &CurrentTaskPanel::OnClick);
}

void CurrentTaskPanel::OnFirstFrame() {
    // ChooseNextTask uses the manager unchecked, so this early return has to come before it and
    // before the language subscription.
    if (!TasksManager::Instance()) {
        Object().SetActive(false);
        return;
    }
    LocalizationDataTable::LanguageChanged->Subscribe(this, &CurrentTaskPanel::ApplyLocalization);
    ChooseNextTask(true);
}

void CurrentTaskPanel::ChooseNextTask(bool isInit) {
    const Ref<ATaskObjective> task = TasksManager::Instance()->GetCurrentTask();
    if (!task) {
        ShowChainEnd();
        return;
    }
    AssignTask(task);
    // The camera stays with the player at the start of the scene and moves only when a new task
    // follows a collected one.
    if (!isInit)
        FocusOnTarget();
}

void CurrentTaskPanel::AssignTask(Ref<ATaskObjective> task) {
    currentTask = task;
    task->Progressed.Subscribe(this, &CurrentTaskPanel::OnTaskProgressed);
    task->Finished.Subscribe(this, &CurrentTaskPanel::OnTaskFinished);
    task->Collected.Subscribe(this, &CurrentTaskPanel::OnTaskCollected);
    TaskDisplay::ShowReward(*rewardWidget, *task);
    ApplyLocalization();
    showButtonObject->SetActive(static_cast<bool>(task->WorldTarget()));
    quintaraTaskFrame->SetActive(task->IsQuintaraTask());
    progressBar->Object().SetActive(task->Destination() > 1);
    OnTaskProgressed();
    // A task that finished earlier won't raise its event again, so the handler is called by hand.
    // It comes last because it hides the frame and the show button that were set above.
    if (task->IsFinished())
        OnTaskFinished();
}

void CurrentTaskPanel::ShowChainEnd() {
    // Cleared first, as the texts below choose their end-of-chain wording by the missing task.
    currentTask = nullptr;
    ApplyLocalization();
    rewardWidget->SetCompleted();
    showButtonObject->SetActive(false);
    quintaraTaskFrame->SetActive(false);
    progressBar->Object().SetActive(false);
}

void CurrentTaskPanel::ApplyLocalization() {
    descriptionText->SetText(currentTask ? currentTask->GetDescription()
                                         : TMPLocalizeTextStyle::GetLocalizedString("ui.new_content_coming_soon"));
    const std::string counter = CounterText();
    counterText->SetText(counter);
    counterText->Object().SetActive(!counter.empty());
}

std::string CurrentTaskPanel::CounterText() const {
    if (!currentTask)
        return TMPLocalizeTextStyle::GetLocalizedString("ui.finished");
    if (currentTask->IsQuintaraTask())
        return TMPLocalizeTextStyle::GetLocalizedString(currentTask->ID() == "01" ? "ui.evolve_into_ape"
                                                                                  : "ui.quintara_quest");
    // The task's place among those that lead to the next age.
    const Ref<ATaskObjective> goal = TasksManager::Instance()->GetCurrentQuintaraTask();
    // Without a goal there is nothing to count towards; the empty text makes ApplyLocalization
    // hide the label.
    if (!goal)
        return {};
    const Ref<ATaskObjective> previous = TasksManager::Instance()->GetPreviousQuintaraTask();
    // Counting starts after the previous goal. With that at order 4, the next at 10 and the
    // current task at 7, the label reads "3/6"; with no previous goal it would read "7/10".
    const int start = previous ? previous->Order() : 0;
    return fmt::format("{}/{}", currentTask->Order() - start, goal->Order() - start);
}

void CurrentTaskPanel::OnClick() {
    if (!currentTask)
        return;
    if (!currentTask->IsFinished()) {
        FocusOnTarget();
        return;
    }
    // First, since collecting may bring up the next task, and that may be finished too.
    HidePointer();
    currentTask->CollectReward();
}

void CurrentTaskPanel::FocusOnTarget() {
    const Ref<TaskTarget> target = currentTask->WorldTarget();
    if (isFocused || !target)
        return;
    // Holds off further taps until the camera calls back, and is set before the call so that the
    // callback has the last word.
    isFocused = true;
    CameraStateController::Instance()->FocusOnIgnoring(&target->Object(), {this, [this] { isFocused = false; }},
                                                       focusSeconds, true, true, currentTask->IslandID());
}

void CurrentTaskPanel::OnTaskProgressed() {
    TaskDisplay::ShowProgress(*progressBar, *currentTask, false);
}

void CurrentTaskPanel::OnTaskFinished() {
    quintaraTaskFrame->SetActive(false);
    showButtonObject->SetActive(false);
    activePanelObject->SetActive(true);
    Settle(*activePanelObject);
    // Relative to the scale of 1 just restored, it swings between 1 and 1.15, half a second each
    // way. It never ends by itself, so OnTaskCollected has to stop it.
    Tweens::Scale(*activePanelObject, pulseGrowth, pulseSeconds)
        .Relative()
        .SetEase(Ease::InOutSine)
        .SetLoops(Tween::forever, LoopKind::Yoyo);
    if (!currentTask->IsAutoCollect())
        TryShowPointer();
    completionSound.Play();
}

void CurrentTaskPanel::OnTaskCollected() {
    // Has to happen while currentTask is still the old task, since ChooseNextTask replaces it.
    currentTask->Progressed.Unsubscribe(this);
    currentTask->Finished.Unsubscribe(this);
    currentTask->Collected.Unsubscribe(this);
    // It may have been collected in the task window.
    HidePointer();
    Settle(*activePanelObject);
    activePanelObject->SetActive(false);
    // The punch of the previous task lasts two seconds and may still be running if this one was
    // collected quickly.
    Settle(Object());
    // It grows from its corner into the room beside it, and no further: beyond lie the buttons of the right column.
    const float room = Rect::Of(*Object().Parent()).Width() / Rect::Of(Object()).Width() - 1;
    // A parent 480 wide around a panel of 400 leaves room for 0.2. At 600 the 0.5 is cut to 0.25,
    // and a parent narrower than the panel gives 0 instead of a negative punch.
    Tweens::PunchScale(Object(), Vec3(std::clamp(room, 0.f, punchGrowth)), punchSeconds, punchVibrato);
    // Comes last, because the next task may already be finished and would turn on the pulse and
    // the pointer that the steps above turn off.
    ChooseNextTask(false);
}
