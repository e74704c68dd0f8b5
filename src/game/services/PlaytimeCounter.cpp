/*
 * Counts the seconds the game is running into a saved value, and at each full minute raises
 * MinutePassed and sends an analytics event. OnFrame does the counting; the static getters find
 * the live counter through the service that OnCreate sets.
 */
#include "game/services/PlaytimeCounter.h"

#include "engine/audio/Audio.h"
#include "engine/base/Time.h"
#include "engine/scene/Register.h"
#include "game/core/analytics/Analytics.h"
#include "game/economy/inventory/Inventory.h"
#include "game/ui/settings/SettingsWindow.h"

namespace {

constexpr const char* PlaytimeSaveKey = "playtime";
constexpr int secondsPerMinute = 60;

// Without a settings window the channel counts as on, so "Mute" then comes only from a muted
// device.
const char* AudioState(bool (SettingsWindow::*isOn)() const) {
    const auto settings = SettingsWindow::Instance();
    return Audio::IsDeviceMuted() || (settings && !((*settings).*isOn)()) ? "Mute" : "Active";
}

AnalyticsData DescribeSession() {
    const auto inventory = Inventory::Instance();
    return {{"Unlocked Elements", inventory ? std::to_string(inventory->UnlockedElements().size()) : "?"},
            {"Sound State", AudioState(&SettingsWindow::SoundState)},
            {"Music State", AudioState(&SettingsWindow::MusicState)}};
}

} // namespace

REGISTER_COMPONENT(PlaytimeCounter) {}

Ref<PlaytimeCounter> PlaytimeCounter::Instance() {
    if (const auto live = Service<PlaytimeCounter>::Get())
        return live;
    return SceneObject::Create("PlaytimeCounter")->Add<PlaytimeCounter>();
}

// Until OnFirstFrame has created the saved value, this is the real-time clock cut to whole seconds
// instead.
std::int64_t PlaytimeCounter::PlaytimeSeconds() {
    const auto live = Service<PlaytimeCounter>::Get();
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
    if (now - lastUpdateTime < 1)
        return;
    lastUpdateTime = now;
    playtime.Add(1);
    // The value grows by one and is tested right after, so no minute is skipped: 119 does nothing,
    // 120 reports minute 2.
    if (playtime.Value() % secondsPerMinute != 0)
        return;

    // Taken before MinutePassed, whose subscribers could change what is described here.
    const AnalyticsData session = DescribeSession();
    MinutePassed.Raise(Playtime());
    Analytics::SendEvent({"Playtime", AnalyticsData{{std::to_string(Playtime()), session}}},
                         AnalyticsProvider::AppMetrica);
}
