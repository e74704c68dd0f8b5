/*
 * Decides which base address backend requests use, from two saved regions: one set from the store
 * and one from a geo lookup. BackendGeo makes that lookup once and shares its outcome, and
 * SetFromGeo turns such an outcome into a saved region. The regions are read from the preferences
 * when the resolver is built, so an earlier run's finding applies before any new lookup has ended.
 */
#include "game/services/backend/BackendRegion.h"

#include "engine/base/Log.h"
#include "engine/base/Strings.h"
#include "engine/platform/Preferences.h"
#include "game/core/saves/SavedVar.h"
#include "game/services/ServiceSettings.h"
#include "game/services/backend/BackendTransport.h"

namespace Vandrel::Backend {

namespace {

Async<> Load(Completion<std::optional<BackendGeo::GeoInfo>> outcome) {
    std::optional<BackendGeo::GeoInfo> geoInfo;
    try {
        const HttpResponse response = co_await BackendTransport::Send(
            {.url = ServiceSettings::Get().geoUrl, .timeoutSeconds = BackendTransport::timeoutSeconds});
        if (response.IsSuccess())
            geoInfo = FromJsonText<BackendGeo::GeoInfo>(response.text);
        else
            Log::Warning("[BackendGeo] Error: {}", response.result);
    } catch (const std::exception& error) {
        Log::Warning("[BackendGeo] Exception: {}", error.what());
    }
    // Reached after a failure too, with an empty value, since everyone awaiting the completion
    // would otherwise wait for good.
    outcome.Succeed(geoInfo);
}

} // namespace

BackendUrl BackendUrl::Prod() {
    return {ServiceSettings::Get().backendUrl, true};
}

// "host/api//" becomes "host/api". For an empty text or one of slashes alone, find_last_not_of
// gives npos, which plus 1 wraps to 0 and leaves an empty address.
BackendUrl::BackendUrl(std::string url, bool allowProxy)
    : url(url.substr(0, url.find_last_not_of('/') + 1)), allowProxy(allowProxy) {}

Async<std::optional<BackendGeo::GeoInfo>> BackendGeo::Get() {
    // The lookup is a routine of its own, so that it ends for the others even if its first caller is gone.
    if (!geoInfoTask)
        StartRoutine(Lifetime::OfRun(), Load(geoInfoTask.emplace()));
    co_return co_await *geoInfoTask;
}

BackendRegionResolver::CachedHubRegion::CachedHubRegion(std::string key) : key(std::move(key)) {
    // Set writes the name of the region, but a number is read as well if it belongs to a member.
    // Text that is neither gives Default.
    const std::string saved = Preferences::GetString(this->key);
    std::optional<HubRegion> read = ParseEnum<HubRegion>(saved);
    if (const std::optional<int> number = Strings::Parse<int>(saved);
        !read && number && IsEnumMember(static_cast<HubRegion>(*number)))
        read = static_cast<HubRegion>(*number);
    value = read.value_or(HubRegion::Default);
    if (!read && Preferences::HasKey(this->key)) {
        SavedVar::WarnDamaged(this->key, saved, EnumName(value));
        // As if no region had been saved, which is what it reads as.
        Preferences::DeleteKey(this->key);
    }
}

bool BackendRegionResolver::CachedHubRegion::Set(HubRegion region) {
    // exchange stores the new region and hands back the old one, so an unchanged region costs no
    // write or flush.
    if (std::exchange(value, region) == region)
        return false;
    Preferences::SetString(key, EnumName(region));
    Preferences::Flush();
    return true;
}

// Either region is enough: a Russian store with a geo answer from elsewhere still goes through the
// proxy. Without allowProxy neither counts.
bool BackendRegionResolver::IsProxy() const {
    return baseUrl.allowProxy && (RegionByStore() == HubRegion::Russia || RegionByGeo() == HubRegion::Russia);
}

std::string BackendRegionResolver::GetBaseUrl() const {
    // The proxy's address passes through BackendUrl only to lose its trailing slashes.
    return IsProxy() ? BackendUrl(ServiceSettings::Get().proxyUrl, false).url : baseUrl.url;
}

std::string BackendRegionResolver::GetUpstreamHostname() const {
    return Http::HostOf(baseUrl.url);
}

bool BackendRegionResolver::SetFromStoreRegion(Payments::StoreRegion region) {
    return regionByStore.Set(region == Payments::StoreRegion::Ru ? HubRegion::Russia : HubRegion::Default);
}

bool BackendRegionResolver::SetFromGeo(const BackendGeo::GeoInfo& geoInfo) {
    return regionByGeo.Set(geoInfo.country == "RU" ? HubRegion::Russia : HubRegion::Default);
}

} // namespace Vandrel::Backend
