#pragma once

#include "game/core/saves/SavedVar.h"

/// A saved count that starts again from nothing at UTC midnight. One made without keys stays at 0.
class DailyCounter {
public:
    DailyCounter() = default;
    DailyCounter(std::string countKey, std::string midnightKey);

    int Value() const { return count.IsCreated() ? count.Value() : 0; }
    void SetValue(int value);
    /// Starts the new day if it has come, and says whether it had.
    bool TurnOver();

private:
    SavedInt count;
    SavedLong nextMidnight;
};
