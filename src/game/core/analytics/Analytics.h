#pragma once

#include "engine/scene/Component.h"
#include "game/core/analytics/AnalyticsEventInfo.h"

#include <functional>
#include <memory>

/// Flags, one for each provider; `All` has every bit set.
NAMED_ENUM(AnalyticsProvider, None = 0, AppMetrica = 1, Adjust = 2, Facebook = 4, All = -1);

constexpr AnalyticsProvider operator|(AnalyticsProvider a, AnalyticsProvider b) {
    return static_cast<AnalyticsProvider>(static_cast<int>(a) | static_cast<int>(b));
}

/// Passes the game's events on to one outside service.
class IAnalyticsProvider {
public:
    virtual ~IAnalyticsProvider() = default;

    virtual void Initialize() = 0;
    virtual void Send(const AnalyticsEventInfo& eventInfo) = 0;
};

/// A provider and the flag that selects it.
struct ProviderInfo {
    static void Describe(Fields<ProviderInfo>& fields);
    bool operator==(const ProviderInfo&) const = default;

    AnalyticsProvider type = AnalyticsProvider::None;
    std::shared_ptr<IAnalyticsProvider> provider;
};

/// How far the player has come, for the meta-data of events.
struct PlayerProgress {
    /// Nothing once every task is collected.
    std::optional<std::string> currentTask;
    std::int64_t playtimeMinutes = 0;
    int itemsAmount = 0;
};

/// Where gameplay reports what the player does. Events sent before a provider is registered are dropped.
namespace Analytics {

void SendEvent(const AnalyticsEventInfo& eventInfo, AnalyticsProvider providers = AnalyticsProvider::All);

/// Forgets every provider.
void Initialize();
/// The same pair a second time changes nothing.
void RegisterProvider(ProviderInfo providerInfo);

/// Says who knows the player's progress, for as long as `owner` lives. Without an answer events have no meta-data.
void SetProgressSource(Lifetime owner, std::function<std::optional<PlayerProgress>()> source);
std::optional<PlayerProgress> CurrentProgress();

} // namespace Analytics

/// Starts and registers its providers in place of any earlier ones.
class AnalyticsLoader : public Component {
public:
    static void Describe(Fields<AnalyticsLoader>& fields);

private:
    void OnCreate() override;

    std::vector<ProviderInfo> providers;
};
