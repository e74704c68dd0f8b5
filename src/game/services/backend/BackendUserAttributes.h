#pragma once

#include "engine/base/Async.h"

#include <string>

/// Facts about the device and the game that are saved here and mirrored on the backend.
namespace Vandrel::Backend::BackendUserAttributes {

/// A saved text, known by the letter that ends its key.
struct UserAttributeString {
    std::string Value() const;
    /// An unchanged value does nothing.
    void Set(const std::string& value, bool autoSendToBackend) const;
    /// Sets and sends the device's `id` from its source (DeviceIds); a saved one that is not of the source's form
    /// was damaged, and is warned of.
    void SetDeviceId(const std::string& id) const;

    char letter;
};

/// The backend expects these numbers, but nothing writes them.
struct UserAttributeInt {
    int Value() const;

    char letter;
};

inline constexpr UserAttributeString AppMetricaDeviceId{'a'}, AdjustAdid{'b'}, IDFA{'f'}, GpsADID{'g'};
inline constexpr UserAttributeInt Level{'c'}, PlayTimeMinutes{'d'}, RewardedWatchCount{'e'};

/// Posts them all.
Async<> SendAsync();
/// The same without waiting. If it fails, or comes before BackendApi::Init, they go out with the next post.
void Send();

/// Starts reading the device's advertising id, which is posted when it has changed.
void CollectDeviceIdentifiers();

} // namespace Vandrel::Backend::BackendUserAttributes
