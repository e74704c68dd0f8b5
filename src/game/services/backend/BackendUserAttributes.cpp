/*
 * Keeps attributes of the device and the game in the preferences and posts them to the backend
 * together. A changed text is saved first and then, if asked for, sent by a routine that reads
 * everything back from the preferences. The advertising id takes the same path after it has been
 * read on a worker thread.
 */
#include "game/services/backend/BackendUserAttributes.h"

#include "engine/platform/Preferences.h"
#include "engine/platform/WorkerThread.h"
#include "game/core/saves/SavedVar.h"
#include "game/services/ServiceSettings.h"
#include "game/services/backend/BackendApi.h"
#include "game/services/local/DeviceIds.h"

namespace Vandrel::Backend::BackendUserAttributes {

namespace {

std::string KeyOf(char letter) {
    return std::string("bs_att_") + letter;
}

Async<> SendOrWarn() {
    try {
        co_await SendAsync();
    } catch (const BackendException& failure) {
        Log::Warning("{}", failure.ForLog());
    }
}

// The ids and the class name are fetched on the calling thread and captured, so the worker needs
// no lookup of its own.
Async<std::string> ReadAdvertisingId() {
    return OnWorkerThread<std::string>([ids = DeviceIds::Get(), helper = ServiceSettings::Get().advertisingIdClass](
                                           const std::stop_token&) { return ids->GetAdvertisingId(helper); });
}

// Makes up to four attempts, the first at once and the others each ten real seconds after the last
// failure. The first success ends the routine.
Async<> CollectAdvertisingId() {
    constexpr int retries = 3;
    constexpr double retrySeconds = 10;
    for (int attempt = 0; attempt <= retries; ++attempt) {
        // The wait opens the next attempt because a catch block cannot co_await. This also means
        // that no wait follows the last failure.
        if (attempt > 0)
            co_await WaitSeconds(retrySeconds, TimeKind::Real);
        try {
            std::string id = co_await ReadAdvertisingId();
            // Lower-cases the ASCII letters and leaves digits and hyphens alone, so the same id in
            // capitals does not count as a change.
            for (char& letter : id)
                if (letter >= 'A' && letter <= 'Z')
                    letter += 'a' - 'A';
            co_return GpsADID.SetDeviceId(id);
        } catch (...) {
            Log::Warning("No advertising id: {}", Log::Describe(std::current_exception()));
        }
    }
}

} // namespace

std::string UserAttributeString::Value() const {
    return Preferences::GetString(KeyOf(letter));
}

void UserAttributeString::Set(const std::string& value, bool autoSendToBackend) const {
    if (value == Value())
        return;
    // Must come before Send, which takes its values from the preferences and would otherwise post
    // the old one.
    Preferences::SetString(KeyOf(letter), value);
    if (autoSendToBackend)
        Send();
}

void UserAttributeString::SetDeviceId(const std::string& id) const {
    // A sound id that differs is the source's change, not damage.
    if (const std::string held = Value(); !held.empty() && held != id && !DeviceIds::Get()->IsOfTheirForm(held))
        SavedVar::WarnDamaged(KeyOf(letter), held, id);
    // Set overwrites the held id, so the check above has to come first. An unchanged id is neither
    // saved nor posted.
    Set(id, true);
}

// Peeked, as nothing of the game declares them: a damaged one is warned of and mended before it is posted.
int UserAttributeInt::Value() const {
    return SavedInt::Peek(KeyOf(letter), 0, Within(0, mostOfACount));
}

// The values are read when the post is made, so it carries whatever is saved by then and not only
// the attribute that caused it.
Async<> SendAsync() {
    co_await BackendApi::User::UpdateAttributes({.gameBundleID = Application::BundleId(),
                                                 .gameVersion = Application::Version(),
                                                 .installerName = ServiceSettings::Get().installerName,
                                                 .adjustID = AdjustAdid.Value(),
                                                 .appMetricaID = AppMetricaDeviceId.Value(),
                                                 .gpsADID = GpsADID.Value(),
                                                 .level = Level.Value(),
                                                 .playtime = PlayTimeMinutes.Value(),
                                                 .rewardedWatchTimes = RewardedWatchCount.Value()});
}

void Send() {
    if (BackendApi::IsInitialized())
        AwaitableEx::Forget(SendOrWarn());
}

void CollectDeviceIdentifiers() {
    AwaitableEx::Forget(CollectAdvertisingId());
}

} // namespace Vandrel::Backend::BackendUserAttributes
