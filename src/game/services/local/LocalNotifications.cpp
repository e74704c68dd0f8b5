/*
 * Serves notifications on the desktop by writing each request to the log and showing nothing. Get
 * creates this service on demand unless Set has put another in place.
 */
#include "game/services/local/LocalNotifications.h"

#include "engine/base/Global.h"
#include "engine/base/Log.h"

namespace {

class LoggedNotifications : public ILocalNotifications {
public:
    Async<Permission> RequestPermission() override {
        // Suspends even though the answer is known, so callers meet a real wait here too.
        co_await NextFrame();
        co_return Permission::Allowed;
    }

    void RegisterChannel(const Channel& channel) override { Log::Info("[Notifications] Channel {}", channel.id); }

    void Schedule(const Notification& notification) override {
        // Both times are local, and a past fire time does not give a positive number.
        Log::Info("[Notifications] In {} h: {}", (notification.fireTime - Clock::LocalNow()) / Clock::hour,
                  notification.text);
    }

    void CancelAll() override { Log::Info("[Notifications] All cancelled"); }
};

Global<std::shared_ptr<ILocalNotifications>> current;

} // namespace

std::shared_ptr<ILocalNotifications> LocalNotifications::Get() {
    if (!*current)
        *current = std::make_shared<LoggedNotifications>();
    return *current;
}

void LocalNotifications::Set(std::shared_ptr<ILocalNotifications> service) {
    *current = std::move(service);
}
