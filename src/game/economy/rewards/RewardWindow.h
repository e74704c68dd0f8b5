#pragma once

#include "engine/audio/Audio.h"
#include "engine/scene/Singleton.h"
#include "game/economy/rewards/IReward.h"
#include "game/ui/windows/AWindow.h"

#include <deque>

class Button;
class Label;
class ProgressBar;

/// Names the task that paid a reward, with a bar that fills up.
class TaskRewardPanel : public Component {
public:
    static void Describe(Fields<TaskRewardPanel>& fields);

    void SetData(const IRewardedTask& task);

private:
    Ref<Label> descriptionText;
    Ref<ProgressBar> progressBar;
};

/// Shows rewards that have been granted already, one at a time. Only collecting or repeating takes one off its queue.
class RewardWindow : public AWindow, public Singleton<RewardWindow> {
public:
    static void Describe(Fields<RewardWindow>& fields);

    /// Queues a reward and opens the window.
    static void Show(std::shared_ptr<IRewardInfo> rewardInfo, OwnedCallback callback = {});
    /// For what the world hands out unasked: it waits until no other window is open, so as not to cover one in use.
    static void ShowWhenFree(std::shared_ptr<IRewardInfo> rewardInfo, OwnedCallback callback = {});

    /// Queues a reward; opening the window is up to the caller. `callback` runs when it is collected. With a
    /// `repeatCallback` there is a second button, which runs that in place of collecting.
    void SetRewardInfo(std::shared_ptr<IRewardInfo> rewardInfo, OwnedCallback callback = {},
                       Ref<IRewardedTask> task = {}, bool canRepeat = false, std::string repeatPriceString = {},
                       OwnedCallback repeatCallback = {});

    bool IsSparedByHideAll() const override { return true; }

private:
    struct RewardInfoBlock {
        std::shared_ptr<IRewardInfo> rewardInfo;
        Ref<IRewardedTask> task;
        OwnedCallback callback;
        bool canRepeat;
        std::string repeatPriceString;
        OwnedCallback repeatCallback;
    };

    void OnAwake() override;
    void OnOpen() override;
    void OnUpdate() override;
    bool IsAnotherWindowOpen() const;
    void OnClick();
    void OnRepeatClick();
    void Display(const RewardInfoBlock& entry);
    void DisplayNextOrClose();

    Ref<SceneObject> defaultPanel, rays;
    Ref<TaskRewardPanel> taskPanel;
    Ref<RewardWidget> widget;
    /// A tap anywhere collects, as the button does.
    Ref<Button> button, backdrop, repeatButton;
    Ref<Label> repeatPriceText;

    std::deque<RewardInfoBlock> rewardInfos;
    bool isWaitingToOpen = false;
    Sound openSound{"rewardwindow", Output::Interface};
};
