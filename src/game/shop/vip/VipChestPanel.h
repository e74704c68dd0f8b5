#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Prefab.h"
#include "game/types/Shop.h"
#include "game/types/Targets.h"

#include <memory>
#include <vector>

class Button;
class CanvasGroup;
class IReward;
class Label;
class RewardWidget;

/// One line of a chest's table: a level and what the chest holds there.
class VipChestRewardRow : public Component {
public:
    static void Describe(Fields<VipChestRewardRow>& fields);

    void Setup(int level, const std::vector<std::shared_ptr<IReward>>& rewards);

private:
    Ref<Label> levelTmp, rewardsTmp;
};

/// A VIP chest inside a window: its button with the cooldown, its table of rewards, and the panel that shows what a
/// claim granted. The VIP window has the daily chest, the perks window the rune chest.
class VipChestPanel : public Component {
public:
    static void Describe(Fields<VipChestPanel>& fields);

    VipChestType ChestType() const { return chestType; }
    bool IsCoolingDown() const;
    bool IsLocked() const;
    void Refresh();
    /// Grants the chest's rewards and starts its cooldown, in one commit.
    void Claim();
    void OpenInfo();
    void CloseInfo();
    void CloseRewards();

    /// The reward panel was dismissed.
    Event<> RewardsClosed;

private:
    void OnCreate() override;
    void OnFrame() override;
    void OnDisable() override;

    void ShowPanel(const Ref<CanvasGroup>& panel, bool isShown);
    void DestroyRewardWidgets();

    VipChestType chestType = VipChestType::Regular;
    Ref<Button> chestButton, infoButton, infoCloseButton, claimRewardsButton;
    Ref<Label> timerText, unlocksText;
    /// Shown while the chest waits to be claimed.
    Ref<SceneObject> notificationRoot;
    Ref<SceneObject> glowRoot, lockRoot;
    Ref<CanvasGroup> infoPanel, rewardPanel;
    /// Holds a row for each level that the chest has.
    Ref<SceneObject> infoRows;
    std::vector<Ref<VipChestRewardRow>> rows;
    Ref<SceneObject> rewardsContainer;
    Prefab<RewardWidget> rewardWidget;

    /// What a claim granted, each with the counter that it flies to once the panel is dismissed.
    struct ShownReward {
        Ref<RewardWidget> widget;
        FlyingRewardTargetType target;
    };
    std::vector<ShownReward> spawnedRewards;
};
