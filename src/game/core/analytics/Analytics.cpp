/*
 * Keeps the list of providers and passes each event to those whose flag is selected.
 * AnalyticsLoader fills the list on creation, and a separate callback supplies the player's
 * progress.
 */
#include "game/core/analytics/Analytics.h"

#include "engine/base/Global.h"
#include "engine/scene/Register.h"

namespace {

struct State {
    std::vector<ProviderInfo> providersSet;
    Lifetime progressOwner;
    std::function<std::optional<PlayerProgress>()> progressSource;
};
Global<State> state;

} // namespace

void Analytics::SendEvent(const AnalyticsEventInfo& eventInfo, AnalyticsProvider providers) {
    // Walks a copy, so that a provider may change the list while it sends. Flags match by bits:
    // AppMetrica | Facebook is 5, which selects 1 and 4 but not 2.
    for (const auto& [type, provider] : std::vector(state->providersSet))
        if (static_cast<int>(providers) & static_cast<int>(type))
            provider->Send(eventInfo);
}

void Analytics::Initialize() {
    state->providersSet.clear();
}

void Analytics::RegisterProvider(ProviderInfo providerInfo) {
    if (std::ranges::count(state->providersSet, providerInfo) == 0)
        state->providersSet.push_back(std::move(providerInfo));
}

void Analytics::SetProgressSource(Lifetime owner, std::function<std::optional<PlayerProgress>()> source) {
    state->progressOwner = owner;
    state->progressSource = std::move(source);
}

std::optional<PlayerProgress> Analytics::CurrentProgress() {
    // The owner is checked first, since the source may use objects that end with it.
    return state->progressOwner.IsAlive() ? state->progressSource() : std::nullopt;
}

void ProviderInfo::Describe(Fields<ProviderInfo>& fields) {
    fields.Required("type", &ProviderInfo::type);
    fields.Required("provider", &ProviderInfo::provider);
}

REGISTER_COMPONENT(AnalyticsLoader) {
    fields.Required("providers", &AnalyticsLoader::providers);
}

void AnalyticsLoader::OnCreate() {
    // Clearing first keeps providers of an earlier loader from receiving events beside the new
    // ones.
    Analytics::Initialize();
    for (const ProviderInfo& info : providers) {
        if (!info.provider)
            continue; // Loading has reported it.
        // Started before it is registered, so that no event reaches it through Analytics too
        // early.
        info.provider->Initialize();
        Analytics::RegisterProvider(info);
    }
}
