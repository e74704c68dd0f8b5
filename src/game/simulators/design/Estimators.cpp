/*
 * Holds two designers' estimates that run as operations: a farm that buys upgrades as soon as it
 * can pay for them, and the essence gained from a row of kills. The farm is a fixed calculation
 * that reports through the log, while the essence estimate rolls random numbers, so its result
 * differs from run to run.
 */
#include "game/simulators/design/Estimators.h"

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/data/Operations.h"
#include "engine/scene/Register.h"

namespace {

constexpr int firstFarmSecond = 12000;
/// The level at which the farm waits until second 21000.
constexpr int heldLevel = 10;
constexpr int holdUntilSecond = 21000;
constexpr int lateBonusFromSecond = 15600;

} // namespace

REGISTER_COMPONENT(FarmSimulatorSeconds) {}

REGISTER_OPERATIONS(FarmSimulatorSeconds) {
    operations.Add("Simulate", &FarmSimulatorSeconds::Simulate, {"sec"});
}

// Below second 12000 only the opening and closing lines are logged. At 12000 the first bonus makes
// 20 on hand, which buys the upgrades for 1, 5 and 10 at once and leaves 4 at level 3.
void FarmSimulatorSeconds::Simulate(int sec) {
    Log::Info("Сек Уровень Сумм. доход Текущий доход (в мин)");
    double incomePerMinute = 0, onHand = 10, total = 10;
    int level = 0;
    std::size_t next = 0;
    for (int i = firstFarmSecond; i <= sec; ++i) {
        const double d = incomePerMinute / 60;
        onHand += d;
        total += d;
        if (i % 600 == 0)
            onHand += i > lateBonusFromSecond ? 60 : 10;
        if (i % 60 == 0)
            Log::Info("min: {} lvl: {} total: {:.2f} cur: {} onHand: {}", i / 60, level, total, incomePerMinute,
                      onHand);
        // Only buying is skipped; income and bonuses above go on piling up during the wait.
        if (level == heldLevel && i < holdUntilSecond)
            continue;
        while (next < upgradeCosts.size() && onHand >= upgradeCosts[next]) {
            onHand -= upgradeCosts[next];
            incomePerMinute = incomesPerMinute[next];
            level = static_cast<int>(++next);
        }
    }
    Log::Info("Симуляция завершена!");
}

REGISTER_COMPONENT(EssenceDropSimulator) {
    fields.Optional("averageTimeToKill", &EssenceDropSimulator::averageTimeToKill);
    fields.Optional("essenceDropEV", &EssenceDropSimulator::essenceDropEV);
}

REGISTER_OPERATIONS(EssenceDropSimulator) {
    operations.Add("Test", &EssenceDropSimulator::Test, {"min"});
    operations.Add("TryDropEssence", &EssenceDropSimulator::TryDropEssence, {"secFromLastDrop"});
    operations.Add("CreepyFunc", &EssenceDropSimulator::CreepyFunc, {"x"});
}

float EssenceDropSimulator::Test(int min) {
    // Without a time between kills the kills never end, and without minutes there is nothing to share out.
    if (averageTimeToKill == 0 || min == 0) {
        Log::Error("The essence estimate needs a time to kill and a number of minutes, not {} and {}",
                   averageTimeToKill, min);
        return 0;
    }
    // A fraction adds one more kill: one minute at 7 seconds each gives 8.57, so the loop runs 9
    // times, from second 0 to 56.
    const float kills = static_cast<float>(60 * min) / averageTimeToKill;
    // Starting 20 seconds back makes the first kill a sure drop, since the chance for 20 seconds
    // is 101.05.
    float lastDrop = -20, total = 0;
    for (int k = 0; static_cast<float>(k) < kills; ++k) {
        const float t = static_cast<float>(k) * averageTimeToKill;
        if (const float essence = TryDropEssence(t - lastDrop); essence > 0) {
            total += essence;
            lastDrop = t;
        }
    }
    return total / static_cast<float>(min);
}

float EssenceDropSimulator::TryDropEssence(float secFromLastDrop) const {
    return CreepyFunc(secFromLastDrop) >= static_cast<float>(Random::Range(0, 100)) ? essenceDropEV : 0;
}

// The result is not held to 0 to 100: it dips to about -0.26 near 4.3 seconds, where no roll
// succeeds, and is 13.15 at 10.
float EssenceDropSimulator::CreepyFunc(float x) {
    const float square = x * x;
    return static_cast<float>(0.41 * square - 3.51 * x + 7.25);
}
