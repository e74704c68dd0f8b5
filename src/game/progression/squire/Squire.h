#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Singleton.h"
#include "game/core/saves/SavedVar.h"

class Price;

/// The squire's payout and its clocks. Once learnt, the squire gathers two minutes of what the cleared obstacles yield
/// at a time; its clocks are saved, so they outlast a quit and a prestige.
class Squire : public Component, public Singleton<Squire> {
public:
    static void Describe(Fields<Squire>& fields);

    /// Two minutes of what the cleared obstacles yield.
    Price ComputeSquireReward2Minutes() const;
    /// Pays that, at most every two minutes; false when there is no squire, it is too soon or there is nothing.
    bool TrySquirePayout();
    /// The first call starts the clock.
    float GetSecondsSinceSquireLastPayout();
    bool IsSquireLocalCooldownReady() const;
    /// At most `longestSquireCooldownSeconds`.
    void StartSquireLocalCooldownSeconds(int seconds);
    /// What the squire's button waits after it timed out.
    static constexpr int longestSquireCooldownSeconds = 90;

private:
    void OnCreate() override;

    SavedLong lastPayoutTicks;
    SavedLong localCooldownUntilTicks;
};
