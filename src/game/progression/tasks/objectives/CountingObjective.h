#pragma once

#include "engine/base/Global.h"
#include "game/progression/tasks/ATaskObjective.h"

/// Base of the kinds that count one class-wide event and fill in one text.
class CountingObjective : public ATaskObjective {
public:
    void Initialize(const std::string& newId, int newOrder, const std::string& newPrefix) final {
        ATaskObjective::Initialize(newId, newOrder, newPrefix);
        Listen();
    }

protected:
    /// Adds what `worth` makes of each event. True counts as 1; false, like 0, is no progress.
    template <class... Args, class Worth>
    void Count(Global<Event<Args...>>& source, Worth worth) {
        source->Subscribe(this, [this, worth](const Args&... args) {
            if (const double value = worth(args...); value != 0)
                UpdateProgress(value);
        });
    }

private:
    /// Calls Count.
    virtual void Listen() = 0;
};
