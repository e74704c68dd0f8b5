#include "game/hero/spawners/DailyCounter.h"

#include "engine/base/Time.h"

DailyCounter::DailyCounter(std::string countKey, std::string midnightKey)
    : count(std::move(countKey), 0, Within(0, mostOfACount)),
      nextMidnight(std::move(midnightKey), 0, Stamp(Clock::day)) {
    TurnOver();
}

void DailyCounter::SetValue(int value) {
    if (count.IsCreated())
        count.SetValue(value);
}

bool DailyCounter::TurnOver() {
    if (!count.IsCreated())
        return false;
    const Ticks stored = nextMidnight.Value();
    const Ticks coming = Clock::StartOfDay(Clock::UtcNow()) + Clock::day;
    if (stored == coming)
        return false;
    nextMidnight.SetValue(coming);
    // A clock that was turned back brings no new day, but must not put off the next one either.
    if (stored > coming)
        return false;
    count.SetValue(0);
    return true;
}
