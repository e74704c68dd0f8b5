/*
 * Asks for permission to notify and, once it is saved as given, schedules two reminders each time
 * the app loses focus and cancels them when focus returns. The request waits for a loaded
 * location, and its result reaches OnAppFocus through the saved isPermitted.
 */
#include "game/services/engagement/NotificationsManager.h"

#include "engine/scene/Register.h"
#include "game/core/locations/LocationsHandler.h"
#include "game/services/local/LocalNotifications.h"

namespace {

constexpr const char* channelId = "android_channel";
constexpr const char* OneDayNotifTitle = "Quintara";
constexpr const char* OneDayNotifText = "It's time to step up to the next stage of quintara!";
constexpr const char* ThreeDaysNotifTitle = "Quintara";
constexpr const char* ThreeDaysNotifText = "We're stuck in the past — let's evolve quickly!";

/// The next twelve o'clock hour that is more than an hour away, at the same minute and second.
Ticks NextMidday(Ticks now) {
    constexpr Ticks midday = 12;
    // Whole hours since midnight, as the division drops the minutes. At 09:20 the result is 12:20
    // today; at 11:05 it is 12:05 tomorrow, since 12:05 today is just an hour away; at 15:30 it is
    // 12:30 tomorrow.
    const Ticks hour = (now - Clock::StartOfDay(now)) / Clock::hour;
    return now + (midday - hour) * Clock::hour + (hour < midday - 1 ? 0 : Clock::day);
}

void Schedule(const char* title, const char* text, Ticks fireTime) {
    LocalNotifications::Get()->Schedule({channelId, title, text, fireTime, "icon_0", "icon_1"});
}

} // namespace

REGISTER_COMPONENT(NotificationsManager) {}

void NotificationsManager::OnCreate() {
    isPermitted = SavedBool("nm_ispermitted").Persistent();
}

void NotificationsManager::OnFirstFrame() {
    if (isPermitted.Value())
        return;
    const auto locations = LocationsHandler::Instance();
    locations->LocationLoaded.Subscribe(this, &NotificationsManager::OnLocationLoaded);
    // A location may have loaded before the subscription, and its event would then be missed.
    if (locations->IsLocationLoaded())
        OnLocationLoaded();
}

void NotificationsManager::OnLocationLoaded() {
    // Later locations must not ask again: a refusal stands until the next run.
    LocationsHandler::Instance()->LocationLoaded.Unsubscribe(this);
    StartRoutine(this, RequestPermission());
}

Async<> NotificationsManager::RequestPermission() {
    const auto service = LocalNotifications::Get();
    if (co_await service->RequestPermission() != ILocalNotifications::Permission::Allowed)
        co_return;
    // Registered before isPermitted is set, so the channel that Schedule names exists by the time
    // OnAppFocus may use it.
    service->RegisterChannel(
        {.id = channelId, .name = "default_android_channel", .description = "Generic game notification"});
    isPermitted.SetValue(true);
}

void NotificationsManager::OnAppFocus(bool hasFocus) {
    if (!isPermitted.Value())
        return;
    if (hasFocus)
        return LocalNotifications::Get()->CancelAll();
    const Ticks midday = NextMidday(Clock::LocalNow());
    Schedule(OneDayNotifTitle, OneDayNotifText, midday);
    Schedule(ThreeDaysNotifTitle, ThreeDaysNotifText, midday + 2 * Clock::day);
}
