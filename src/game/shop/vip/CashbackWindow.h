#pragma once

#include "engine/scene/Prefab.h"
#include "engine/scene/Singleton.h"
#include "game/types/Targets.h"
#include "game/ui/windows/AWindow.h"

class Button;
class RewardWidget;

/// Shows what yesterday's cashback put aside, on the first run of a later UTC day. Closing it, by any means, claims it.
class CashbackWindow : public AWindow, public Singleton<CashbackWindow> {
public:
    static void Describe(Fields<CashbackWindow>& fields);

private:
    void OnAwake() override;
    void OnStart() override;
    void OnOpen() override;
    void OnClose() override;

    Ref<SceneObject> rewards;
    Prefab<RewardWidget> rewardWidget;
    Ref<Button> claimRewardsBtn;

    /// Each flies to its counter as the claim lands.
    std::vector<std::pair<Ref<RewardWidget>, FlyingRewardTargetType>> spawnedRewardViews;
};
