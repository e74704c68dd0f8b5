#include "game/progression/squire/Squire.h"

#include "engine/base/Time.h"
#include "engine/platform/Preferences.h"
#include "engine/scene/Register.h"
#include "game/core/DataManager.h"
#include "game/economy/bag/Bag.h"
#include "game/hero/spawners/EnemySpawner.h"
#include "game/types/Price.h"

namespace {

constexpr int squireMinutes = 2;
/// A coefficient this close to 1 leaves the squire's reward as it is.
constexpr double unitCoefTolerance = 1e-6;

} // namespace

REGISTER_COMPONENT(Squire) {}

void Squire::OnCreate() {
    Service<Squire>::Replace(this);
    lastPayoutTicks = SavedLong("squire_last_payout_ticks", 0, Stamp(0)).Persistent();
    localCooldownUntilTicks =
        SavedLong("squire_local_cooldown_until_ticks", 0, Stamp(longestSquireCooldownSeconds * Clock::second))
            .Persistent();
}

Price Squire::ComputeSquireReward2Minutes() const {
    // Summed as they are: a price's + rounds its left side up to a round amount, once for every obstacle added.
    Price reward;
    for (const auto& entry : *EnemySpawner::KilledObstacles)
        if (entry->isObstacle)
            for (const auto& [currency, perMinute] : entry->incomePerMin)
                reward.Set(currency, (reward.Contains(currency) ? reward[currency] : 0) + perMinute * squireMinutes);
    const double rewardCoef = DataManager::Instance()->GetRewardCoef();
    return std::abs(rewardCoef - 1) > unitCoefTolerance ? reward * rewardCoef : reward;
}

bool Squire::TrySquirePayout() {
    if (!DataManager::Instance()->HasSquirePerk() || GetSecondsSinceSquireLastPayout() < squireMinutes * 60)
        return false;
    const Price reward = ComputeSquireReward2Minutes();
    if (reward.IsEmpty())
        return false;
    // The reward and its time go together, so a quit can neither lose nor repeat a payout.
    const Preferences::Batch together;
    Bag::Instance()->RewardPrice(reward);
    lastPayoutTicks.SetValue(Clock::UtcNow());
    return true;
}

float Squire::GetSecondsSinceSquireLastPayout() {
    const Ticks now = Clock::UtcNow();
    // A payout ahead of the clock was made before the clock was set back: counted from now, the squire stays away two
    // minutes rather than until the clock is there again.
    if (lastPayoutTicks.Value() == 0 || lastPayoutTicks.Value() > now)
        lastPayoutTicks.SetValue(now);
    return static_cast<float>(Clock::SecondsBetween(lastPayoutTicks.Value(), now));
}

bool Squire::IsSquireLocalCooldownReady() const {
    // An end further off than any cooldown lasts was set before the clock was set back.
    const Ticks now = Clock::UtcNow(), until = localCooldownUntilTicks.Value();
    return now >= until || until - now > longestSquireCooldownSeconds * Clock::second;
}

void Squire::StartSquireLocalCooldownSeconds(int seconds) {
    seconds = std::min(seconds, longestSquireCooldownSeconds);
    localCooldownUntilTicks.SetValue(Clock::UtcNow() + seconds * Clock::second);
}
