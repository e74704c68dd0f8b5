/*
 * Adds one second to a saved total at most once per real second, and at each full minute raises
 * MinutePassed and sends a report. The counter registers itself as the service when created, which
 * is how Instance and the static readers find it.
 */
#include "game/core/analytics/PlaytimeCounter.h"

#include "engine/base/Time.h"
#include "engine/scene/Register.h"
#include "engine/scene/Singleton.h"
#include "game/core/analytics/Analytics.h"

namespace {

constexpr const char* PlaytimeSaveKey = "playtime";
constexpr int secondsPerMinute = 60;

/// Set before main, so never reset with the game's state.
AnalyticsData (*sessionDescription)() = nullptr;

} // namespace

REGISTER_COMPONENT(PlaytimeCounter) {}

bool PlaytimeCounter::SetSessionDescription(AnalyticsData (*describe)()) {
    sessionDescription = describe;
    return true;
}

Ref<PlaytimeCounter> PlaytimeCounter::Instance() {
    if (const auto live = Service<PlaytimeCounter>::Get())
        return live;
    return SceneObject::Create("PlaytimeCounter")->Add<PlaytimeCounter>();
}

std::int64_t PlaytimeCounter::PlaytimeSeconds() {
    const auto live = Service<PlaytimeCounter>::Get();
    // A live counter is not enough: its variable is created only on the first frame, and reading
    // it must wait until then.
    return live && live->playtime.IsCreated() ? live->playtime.Value()
                                              : static_cast<std::int64_t>(Time::Now(TimeKind::Real));
}

std::int64_t PlaytimeCounter::Playtime() {
    return PlaytimeSeconds() / secondsPerMinute;
}

void PlaytimeCounter::OnCreate() {
    Service<PlaytimeCounter>::Replace(this);
}

void PlaytimeCounter::OnFirstFrame() {
    playtime = SavedLong(PlaytimeSaveKey, 0, Within(0, std::numeric_limits<std::int64_t>::max())).Persistent();
}

void PlaytimeCounter::OnFrame() {
    // The rest is dropped, so that a stall or a stay in the background counts as one second.
    const double now = Time::Now(TimeKind::Real);
    // After an update at 10.0, a frame at 10.9 adds nothing and one at 11.2 adds a second; the
    // next second then runs from 11.2.
    if (now - lastUpdateTime < 1)
        return;
    lastUpdateTime = now;
    playtime.Add(1);
    // The total grows by one at a time, so no minute is skipped: 120 reports minute 2, and 121
    // returns here.
    if (playtime.Value() % secondsPerMinute != 0)
        return;

    // Taken before the listeners run, so it describes the session as it was before they react.
    const AnalyticsData session = sessionDescription ? sessionDescription() : AnalyticsData();
    MinutePassed.Raise(Playtime());
    Analytics::SendEvent({"Playtime", AnalyticsData{{std::to_string(Playtime()), session}}},
                         AnalyticsProvider::AppMetrica);
}
