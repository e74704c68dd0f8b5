/*
 * Keeps a local copy of the backend's unclaimed rewards and announces those that are new to it. A
 * loop started by the constructor asks for the user's status and fetches the whole list only when
 * something waits. A claim goes to the backend first and leaves the copy after that.
 */
#include "game/services/inbox/RewardsInbox.h"

#include "game/services/backend/BackendApi.h"
#include "game/services/inbox/RewardItemMapper.h"

namespace Vandrel::Backend {

using RewardsInbox::InboxReward;

BackendRewardInboxService::BackendRewardInboxService(Disposer disposer) {
    AwaitableEx::Forget(Poll(disposer), this);
}

Async<> BackendRewardInboxService::Poll(Disposer disposer) {
    constexpr double pollSeconds = 5;
    while (!disposer.IsDisposed()) {
        // The wait comes first, so that every `continue` below passes through it and the loop
        // cannot spin.
        co_await WaitSeconds(pollSeconds, TimeKind::Real);
        if (disposer.IsDisposed() || !BackendApi::IsInitialized())
            continue;
        try {
            if ((co_await BackendApi::User::GetStatus()).hasUnclaimedRewards)
                co_await RefreshRewards();
        } catch (...) {
            Log::Warning("Failed to get user status from backend");
        }
    }
}

Async<> BackendRewardInboxService::RefreshRewards() {
    const auto answer = co_await BackendApi::Rewards::GetAllUnclaimed();
    std::vector<InboxReward> listed, queued;
    for (const BackendApi::Reward& reward : answer.rewards) {
        listed.push_back({reward.rewardId, reward.reason, reward.source, RewardItemMapper::ToRewards(reward.items)});
        // `rewards` still holds the former list here. With A and B held and B and C fetched, only
        // C is queued.
        if (std::ranges::find(rewards, reward.rewardId, &InboxReward::id) == rewards.end())
            queued.push_back(listed.back());
    }
    rewards = std::move(listed);
    for (const InboxReward& reward : queued)
        onRewardQueued.Invoke(reward);
}

Async<> BackendRewardInboxService::SetRewardClaimed(InboxReward reward) {
    co_await BackendApi::Rewards::SetClaimed({reward.id});
    // Reached only if the call above did not throw, so a failed claim stays listed.
    std::erase_if(rewards, [&](const InboxReward& listed) { return listed.id == reward.id; });
}

} // namespace Vandrel::Backend
