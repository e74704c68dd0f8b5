#pragma once

#include "engine/base/Async.h"
#include "engine/data/JsonRecord.h"
#include "game/services/payments/StoreRegion.h"

namespace Vandrel::Backend {

/// A base address, and whether the regional proxy may stand in for it.
struct BackendUrl {
    static BackendUrl Prod();

    /// Drops trailing slashes.
    BackendUrl(std::string url, bool allowProxy);

    std::string url;
    bool allowProxy;
};

/// Asks the geo service where the player is, at most once.
class BackendGeo {
public:
    struct GeoInfo {
        JSON_FIELDS(ip, country, colo);
        std::string ip;
        std::string country;
        std::string colo;
    };

    /// Every caller gets the first outcome, which is nothing if the lookup failed.
    Async<std::optional<GeoInfo>> Get();

private:
    std::optional<Completion<std::optional<GeoInfo>>> geoInfoTask;
};

/// Chooses between the backend and its regional proxy, by two regions that outlast the run.
class BackendRegionResolver {
public:
    NESTED_ENUM(HubRegion, Default, Russia);

    explicit BackendRegionResolver(BackendUrl baseUrl) : baseUrl(std::move(baseUrl)) {}

    HubRegion RegionByStore() const { return regionByStore.Value(); }
    HubRegion RegionByGeo() const { return regionByGeo.Value(); }

    bool IsProxy() const;
    std::string GetBaseUrl() const;
    /// The host that the proxy forwards to.
    std::string GetUpstreamHostname() const;

    /// Each is true if the saved region changed.
    bool SetFromStoreRegion(Payments::StoreRegion region);
    bool SetFromGeo(const BackendGeo::GeoInfo& geoInfo);

private:
    class CachedHubRegion {
    public:
        explicit CachedHubRegion(std::string key);

        HubRegion Value() const { return value; }
        bool Set(HubRegion region);

    private:
        std::string key;
        HubRegion value;
    };

    BackendUrl baseUrl;
    CachedHubRegion regionByStore{"hub.region"};
    CachedHubRegion regionByGeo{"hub.region2"};
};

} // namespace Vandrel::Backend
