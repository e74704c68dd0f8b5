#pragma once

#include "engine/base/Ref.h"

#include <string>
#include <vector>

template <class T>
class Fields;

/// All that ties the game to particular outside services. assets/data/ServiceSettings.yaml explains each.
class ServiceSettings : public Owner {
public:
    static void Describe(Fields<ServiceSettings>& fields);

    /// The asset, with the keys of "services.yaml" in the data folder laid over it. Read once a run.
    static const ServiceSettings& Get();

    bool useLocalBackend = true;
    std::string backendUrl;
    std::string proxyUrl;
    std::string proxyAuth;
    std::string geoUrl;

    /// What the platform reports, unless the file names one.
    std::string installerName;
    std::string localStoreCurrency = "USD";
    std::string storeLink;
    std::string advertisingIdClass;
    std::vector<std::string> adRevenueTokens;
    std::vector<std::string> playtimeTokens;
};
