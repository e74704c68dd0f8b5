#include "game/services/ServiceSettings.h"

#include "engine/base/Global.h"
#include "engine/data/Assets.h"
#include "engine/data/Fields.h"
#include "engine/platform/Application.h"
#include "engine/platform/PrivateFile.h"

namespace {

Global<std::optional<ServiceSettings>> current;

ServiceSettings Load() {
    constexpr const char* overridesFile = "services.yaml";
    ServiceSettings settings = *Asset<ServiceSettings>("data/ServiceSettings");
    try {
        Reader reader;
        if (const auto text = PrivateFile(overridesFile).Read())
            FieldList::Of<ServiceSettings>().Read(Node::Parse(*text, overridesFile), &settings, reader, "type");
    } catch (const AssetError& error) {
        Log::Warning("{}", error.what());
    }
    if (settings.installerName.empty())
        settings.installerName = Application::InstallerName();
    return settings;
}

} // namespace

REGISTER_TYPE(ServiceSettings) {
    fields.Optional("useLocalBackend", &ServiceSettings::useLocalBackend);
    fields.Optional("backendUrl", &ServiceSettings::backendUrl);
    fields.Optional("proxyUrl", &ServiceSettings::proxyUrl);
    fields.Optional("proxyAuth", &ServiceSettings::proxyAuth);
    fields.Optional("geoUrl", &ServiceSettings::geoUrl);
    fields.Optional("installerName", &ServiceSettings::installerName);
    fields.Optional("localStoreCurrency", &ServiceSettings::localStoreCurrency);
    fields.Optional("storeLink", &ServiceSettings::storeLink);
    fields.Optional("advertisingIdClass", &ServiceSettings::advertisingIdClass);
    fields.Optional("adRevenueTokens", &ServiceSettings::adRevenueTokens);
    fields.Optional("playtimeTokens", &ServiceSettings::playtimeTokens);
    fields.Rule([](const ServiceSettings& settings, const Checker& checker) {
        if (!settings.proxyAuth.empty())
            checker.Fault("proxyAuth is a secret, and belongs in services.yaml in the data folder");
    });
}

const ServiceSettings& ServiceSettings::Get() {
    if (!*current)
        *current = Load();
    return **current;
}
