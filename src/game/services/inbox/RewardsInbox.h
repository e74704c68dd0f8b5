#pragma once

#include "game/core/lifetime/EventStream.h"
#include "game/types/RewardTree.h"

namespace Vandrel::RewardsInbox {

/// A reward that the backend has granted and the game has not claimed yet.
struct InboxReward {
    std::string id;
    std::string reason;
    std::string source;
    std::vector<Reward> items;
};

/// The rewards that wait for the player on a server.
class IRewardsInboxService {
public:
    virtual ~IRewardsInboxService() = default;

    virtual Async<> SetRewardClaimed(InboxReward reward) = 0;
};

/// Tries until the claim succeeds or `disposer` ends.
inline Async<> SetRewardClaimedWithRetries(std::shared_ptr<IRewardsInboxService> service, Disposer disposer,
                                           InboxReward reward) {
    return AwaitableEx::Retry(disposer, [service, reward] { return service->SetRewardClaimed(reward); });
}

} // namespace Vandrel::RewardsInbox

namespace Vandrel::Backend {

/// Mirrors the backend's list of unclaimed rewards, which it asks about every five seconds until `disposer` ends.
/// Whoever awaits one of its operations must keep it alive meanwhile.
class BackendRewardInboxService : public RewardsInbox::IRewardsInboxService, public Owner {
public:
    explicit BackendRewardInboxService(Disposer disposer);

    /// Once for each reward that was not in the list before.
    EventStream<RewardsInbox::InboxReward>& OnRewardQueued() { return onRewardQueued.Stream(); }

    /// Fetches the list now.
    virtual Async<> RefreshRewards();
    Async<> SetRewardClaimed(RewardsInbox::InboxReward reward) override;

private:
    Async<> Poll(Disposer disposer);

    EventSource<RewardsInbox::InboxReward> onRewardQueued;
    std::vector<RewardsInbox::InboxReward> rewards;
};

} // namespace Vandrel::Backend
