#pragma once

#include "engine/base/OwnedCallback.h"
#include "game/types/Currencies.h"
#include "game/types/Targets.h"

#include <memory>
#include <string>
#include <vector>

class RewardWidget;

/// The side of a reward that the player sees.
class IRewardInfo {
public:
    virtual ~IRewardInfo() = default;

    virtual void SetupWidget(RewardWidget& widget) const = 0;
    /// Where its card flies once it is collected.
    virtual FlyingRewardTargetType FlyingRewardTarget() const = 0;
    /// The currency it brings, whose counter in an open window its card lands on; none for anything else.
    virtual AnyCurrency Counted() const { return {}; }
    /// A card shows one thing: a reward of several things gives a card for each here, in order. Empty for one.
    virtual std::vector<std::shared_ptr<IRewardInfo>> Cards() const { return {}; }
};

/// A reward, for those who may show it but not grant it.
class IReadOnlyReward : public Owner {
public:
    virtual std::string Description() const = 0;
    /// What it gives, with its random parts undecided.
    virtual std::shared_ptr<IRewardInfo> GetInfo() const = 0;
    /// What the next Get will grant. Each call rolls the random parts anew.
    virtual std::shared_ptr<IRewardInfo> GetResultInfo() { return GetInfo(); }
    /// Opens a preview and says so, if its kind has one.
    virtual bool TryPreview() const { return false; }
};

/// Something to give to the player. A `shared_ptr<IReward>` field holds any kind; see docs/rewards.md.
class IReward : public IReadOnlyReward {
public:
    /// Grants it, then runs `callback`. Showing it is up to the caller.
    virtual void Get(OwnedCallback callback = {}) = 0;

    /// Grants it and tells what that was. Asking after Get would roll another result.
    [[nodiscard]] std::shared_ptr<IRewardInfo> Grant() {
        auto info = GetResultInfo();
        Get();
        return info;
    }
};

/// What the reward window shows of the task that paid a reward.
class IRewardedTask {
public:
    virtual ~IRewardedTask() = default;

    virtual std::string GetDescription() const = 0;
    virtual float Destination() const = 0;
};
