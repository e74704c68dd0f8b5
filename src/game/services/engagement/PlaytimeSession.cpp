// What each minute's playtime report says of the session: the elements unlocked and whether sound and music play.

#include "engine/audio/Audio.h"
#include "game/core/analytics/PlaytimeCounter.h"
#include "game/economy/inventory/Inventory.h"
#include "game/ui/settings/SettingsWindow.h"

namespace {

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

[[maybe_unused]] const bool describes = PlaytimeCounter::SetSessionDescription(&DescribeSession);

} // namespace
