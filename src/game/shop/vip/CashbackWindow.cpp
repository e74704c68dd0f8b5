/*
 * Opens itself at scene start when the bag reports cashback due, shows a widget for each currency
 * whose pool is above zero, and pays out on closing. The claim button merely calls Close, so the
 * payout sits in OnClose. The widgets made on opening are kept until then, as the objects from
 * which the rewards fly to their counters.
 */
#include "game/shop/vip/CashbackWindow.h"

#include "engine/scene/Register.h"
#include "engine/ui/controls/Button.h"
#include "game/economy/bag/Bag.h"
#include "game/economy/rewards/FlyingRewards.h"
#include "game/economy/rewards/RewardWidget.h"
#include "game/economy/rewards/Rewards.h"

REGISTER_COMPONENT(CashbackWindow) {
    fields.Base<AWindow>();
    fields.Required("rewards", &CashbackWindow::rewards);
    fields.Required("rewardWidget", &CashbackWindow::rewardWidget);
    fields.Required("claimRewardsBtn", &CashbackWindow::claimRewardsBtn);
}

void CashbackWindow::OnAwake() {
    Service<CashbackWindow>::Replace(this);
    AWindow::OnAwake();
    claimRewardsBtn->Clicked.Subscribe(this, [this] { Close(); });
}

void CashbackWindow::OnStart() {
    if (const Ref<Bag> bag = Bag::Instance(); bag && bag->CheckCashbackOnce())
        Open();
}

void CashbackWindow::OnOpen() {
    for (const auto& [currency, pool] : Bag::Instance()->GetCashback()) {
        if (pool.Value() <= 0)
            continue;
        const CurrencyReward reward(Price(currency, pool.Value()));
        const Ref<RewardWidget> widget = rewardWidget.Instantiate({.parent = rewards});
        widget->SetReward(&reward);
        spawnedRewardViews.emplace_back(widget, reward.GetInfo()->FlyingRewardTarget());
    }
}

void CashbackWindow::OnClose() {
    Bag::Instance()->ClaimCashback();
    const Ref<FlyingRewards> flying = FlyingRewards::Instance();
    // A widget may be gone by now, and without FlyingRewards the others are simply destroyed. The
    // claim above depends on neither.
    for (const auto& [widget, target] : spawnedRewardViews) {
        if (!widget)
            continue;
        if (flying)
            flying->PushReward(target, widget->Object());
        widget->Object().Destroy();
    }
    spawnedRewardViews.clear();
}
