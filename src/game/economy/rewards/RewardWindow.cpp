/*
 * Shows granted rewards one by one from a queue whose front entry is the one on the card.
 * SetRewardInfo appends entries and paints only if the queue was empty; a click takes the front
 * entry off, and DisplayNextOrClose then paints the next one or closes the window. ShowWhenFree
 * may instead leave a flag that OnUpdate checks until no other window is visible.
 */
#include "game/economy/rewards/RewardWindow.h"

#include "engine/audio/Haptics.h"
#include "engine/scene/Register.h"
#include "engine/ui/Graphics.h"
#include "engine/ui/controls/Button.h"
#include "game/economy/rewards/FlyingRewards.h"
#include "game/economy/rewards/RewardWidget.h"
#include "game/ui/widgets/ProgressBar.h"
#include "game/ui/windows/WindowsController.h"

namespace {

constexpr float punchScale = 0.1f;
constexpr float punchSeconds = 0.5f;
constexpr int punchVibrato = 3;
constexpr float raysTurnSeconds = 40;

} // namespace

REGISTER_COMPONENT(TaskRewardPanel) {
    fields.Required("descriptionText", &TaskRewardPanel::descriptionText);
    fields.Required("progressBar", &TaskRewardPanel::progressBar);
}

void TaskRewardPanel::SetData(const IRewardedTask& task) {
    descriptionText->SetText(task.GetDescription());
    const double destination = task.Destination();
    // The bar is put at zero first so that the second call has it fill from the start, for example
    // from 0 of 10 to 10 of 10.
    progressBar->SetData(0, destination, false);
    progressBar->SetData(destination, destination);
}

REGISTER_COMPONENT(RewardWindow) {
    fields.Base<AWindow>();
    fields.Required("defaultPanel", &RewardWindow::defaultPanel);
    fields.Required("rays", &RewardWindow::rays);
    fields.Required("taskPanel", &RewardWindow::taskPanel);
    fields.Required("widget", &RewardWindow::widget);
    fields.Required("button", &RewardWindow::button);
    fields.Required("backdrop", &RewardWindow::backdrop);
    fields.Required("repeatButton", &RewardWindow::repeatButton);
    fields.Required("repeatPriceText", &RewardWindow::repeatPriceText);
}

void RewardWindow::OnAwake() {
    Service<RewardWindow>::Replace(this);
    AWindow::OnAwake();
    button->Clicked.Subscribe(this, &RewardWindow::OnClick);
    backdrop->Clicked.Subscribe(this, &RewardWindow::OnClick);
    repeatButton->Clicked.Subscribe(this, &RewardWindow::OnRepeatClick);
    // A full turn ends at the angle it began with and the linear ease keeps the speed even, so the
    // endless loop shows no seam. Unscaled keeps it turning while game time is stopped.
    Tweens::Turn(*rays, {0, 0, -360}, raysTurnSeconds).SetEase(Ease::Linear).SetLoops(Tween::forever).Unscaled();
    isUpdating = true;
}

void RewardWindow::OnUpdate() {
    if (isWaitingToOpen && !IsAnotherWindowOpen()) {
        isWaitingToOpen = false;
        // The queue can be empty by now, if Show opened the window during the wait and the rewards
        // were collected. The flag is dropped either way.
        if (!rewardInfos.empty())
            Open();
    }
}

// This window does not count itself. Without a windows controller nothing counts as open.
bool RewardWindow::IsAnotherWindowOpen() const {
    const Ref<WindowsController> windows = WindowsController::Instance();
    return windows && std::ranges::any_of(windows->Windows(), [this](const Ref<AWindow>& window) {
               return window.Get() != this && window->IsVisible();
           });
}

void RewardWindow::OnOpen() {
    openSound.Play();
}

void RewardWindow::Show(std::shared_ptr<IRewardInfo> rewardInfo, OwnedCallback callback) {
    Instance()->SetRewardInfo(std::move(rewardInfo), std::move(callback));
    Instance()->Open();
}

void RewardWindow::ShowWhenFree(std::shared_ptr<IRewardInfo> rewardInfo, OwnedCallback callback) {
    RewardWindow& window = *Instance();
    window.SetRewardInfo(std::move(rewardInfo), std::move(callback));
    // If this window is already visible, the reward simply joins its queue, even with another
    // window open.
    if (window.IsVisible() || !window.IsAnotherWindowOpen())
        window.Open();
    else
        window.isWaitingToOpen = true;
}

void RewardWindow::SetRewardInfo(std::shared_ptr<IRewardInfo> rewardInfo, OwnedCallback callback,
                                 Ref<IRewardedTask> task, bool canRepeat, std::string repeatPriceString,
                                 OwnedCallback repeatCallback) {
    // Taken before anything is appended. With a reward already on the card, the new one must wait
    // its turn and not paint over it.
    const bool isFirst = rewardInfos.empty();
    // Each thing of a reward of several has a card of its own and so flies to its own counter; what comes after the
    // collection waits for the last card.
    std::vector<std::shared_ptr<IRewardInfo>> cards = rewardInfo->Cards();
    // No cards means that the info stands for itself. With cards A, B and C, A and B are queued
    // without callbacks, and C takes the place of the info and carries the callback and the repeat
    // button.
    if (!cards.empty()) {
        rewardInfo = std::move(cards.back());
        cards.pop_back();
    }
    for (std::shared_ptr<IRewardInfo>& card : cards)
        rewardInfos.push_back({std::move(card), task, {}, false, {}, {}});
    rewardInfos.push_back({std::move(rewardInfo), task, std::move(callback), canRepeat, std::move(repeatPriceString),
                           std::move(repeatCallback)});
    if (isFirst)
        Display(rewardInfos.front());
}

void RewardWindow::OnClick() {
    if (!rewardInfos.empty()) {
        // Taken off before its callback runs. A reward queued by the callback of the last entry
        // then finds an empty queue and becomes the front, so the window stays open for it.
        const RewardInfoBlock entry = std::move(rewardInfos.front());
        rewardInfos.pop_front();
        // Before the callback, which may queue a reward and so repaint the card.
        FlyingRewards::Instance()->PushReward(entry.rewardInfo->FlyingRewardTarget(), widget->Object(),
                                              entry.rewardInfo->Counted());
        entry.callback();
    }
    DisplayNextOrClose();
}

// The callback runs while its entry is still in front, so a reward it queues is painted by
// DisplayNextOrClose and not at once. Appending to a deque leaves references to its elements
// valid, so the running entry stays in place. Nothing flies to a counter here.
void RewardWindow::OnRepeatClick() {
    if (!rewardInfos.empty()) {
        rewardInfos.front().repeatCallback();
        rewardInfos.pop_front();
    }
    DisplayNextOrClose();
}

void RewardWindow::DisplayNextOrClose() {
    if (rewardInfos.empty())
        Close();
    else
        Display(rewardInfos.front());
}

void RewardWindow::Display(const RewardInfoBlock& entry) {
    entry.rewardInfo->SetupWidget(*widget);
    SceneObject& card = widget->Object();
    // A punch cut short by the next reward would leave the card at an odd size, so the old tween
    // is ended and the scale reset before the new one starts.
    Tweens::Kill(&card);
    card.SetLocalScale(Vec3(1));
    Tweens::PunchScale(card, Vec3(punchScale), punchSeconds, punchVibrato).Unscaled();

    defaultPanel->SetActive(!entry.task);
    taskPanel->Object().SetActive(static_cast<bool>(entry.task));
    if (entry.task)
        taskPanel->SetData(*entry.task);

    // Without a repeat callback the button is hidden; with one but without canRepeat it is shown
    // and cannot be pressed.
    repeatButton->Object().SetActive(entry.repeatCallback.call != nullptr);
    repeatButton->SetInteractable(entry.canRepeat);
    repeatPriceText->SetText(entry.repeatPriceString);
    Haptics::Play(HapticPreset::Success);
}
