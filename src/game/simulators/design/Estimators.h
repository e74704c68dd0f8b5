#pragma once

#include "engine/scene/Component.h"

#include <array>

/// Plays a chain of thirty income upgrades second by second from second 12000 and logs each minute.
class FarmSimulatorSeconds : public Component {
public:
    static void Describe(Fields<FarmSimulatorSeconds>& fields);

    /// Up to that second, included.
    void Simulate(int sec);

private:
    /// Bought in order; each one's income per minute replaces the one before.
    std::array<int, 30> upgradeCosts{1,   5,   10,  15,  20,  30,  40,  50,  60,  70,  80,  90,  100, 110, 120,
                                     130, 140, 150, 160, 170, 180, 190, 200, 210, 220, 230, 240, 250, 260, 300};
    std::array<int, 30> incomesPerMinute{1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 15, 16, 17, 18, 19,
                                         20, 21, 22, 23, 24, 40, 42, 44, 46, 48, 50, 52, 54, 60, 65};
};

/// The essence a player collects per minute, for a time to kill and a drop chance that grows with the time since the
/// last drop.
class EssenceDropSimulator : public Component {
public:
    static void Describe(Fields<EssenceDropSimulator>& fields);

    /// Per minute over that many minutes; 0, with an error, for a time to kill or a span of 0.
    float Test(int min);
    /// The essence of one kill that long after the last drop.
    float TryDropEssence(float secFromLastDrop) const;
    /// The drop chance in per cent.
    static float CreepyFunc(float x);

    float averageTimeToKill = 1;
    float essenceDropEV = 1;
};
