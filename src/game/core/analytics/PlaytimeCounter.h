#pragma once

#include "engine/scene/Component.h"
#include "game/core/analytics/AnalyticsEventInfo.h"
#include "game/core/saves/SavedVar.h"

/// Counts the seconds played, over all launches and prestiges.
class PlaytimeCounter : public Component {
public:
    static void Describe(Fields<PlaytimeCounter>& fields);

    /// Makes one in the active scene if there is none.
    static Ref<PlaytimeCounter> Instance();

    /// Until a counter has started, the time since the launch.
    static std::int64_t PlaytimeSeconds();
    /// In whole minutes.
    static std::int64_t Playtime();

    /// With the total minutes.
    Event<std::int64_t> MinutePassed;

    /// What each minute's report says of the session besides; a later folder gives it once, at start-up.
    static bool SetSessionDescription(AnalyticsData (*describe)());

private:
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnFrame() override;

    SavedLong playtime;
    double lastUpdateTime = 0;
};
