#pragma once

#include "engine/base/Async.h"

#include <memory>
#include <string>

/// The system's service for notifications that the game schedules by itself.
class ILocalNotifications {
public:
    enum class Permission { NotRequested, Allowed, Denied, DeniedDontAskAgain, BlockedForApp };
    enum class Importance { None = 0, Low = 2, Default = 3, High = 4 };

    struct Channel {
        std::string id;
        std::string name;
        std::string description;
        Importance importance = Importance::Default;
        bool canBypassDoNotDisturb = false;
        bool showsBadge = false;
        bool usesLights = false;
        bool vibrates = false;
    };

    struct Notification {
        std::string channelId;
        std::string title;
        std::string text;
        /// In local time.
        Ticks fireTime = 0;
        std::string smallIcon;
        std::string largeIcon;
    };

    virtual ~ILocalNotifications() = default;

    /// Lasts for as long as the system's dialog is up.
    virtual Async<Permission> RequestPermission() = 0;
    virtual void RegisterChannel(const Channel& channel) = 0;
    virtual void Schedule(const Notification& notification) = 0;
    /// Those that are scheduled and those that are shown.
    virtual void CancelAll() = 0;
};

/// The service in use. The desktop cannot wake a closed game, so it allows everything and only logs it.
namespace LocalNotifications {

std::shared_ptr<ILocalNotifications> Get();
void Set(std::shared_ptr<ILocalNotifications> service);

} // namespace LocalNotifications
