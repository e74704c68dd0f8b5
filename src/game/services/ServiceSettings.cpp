/*
 * Builds the settings for outside services on first use and keeps them. Load copies the asset,
 * lays the machine's own file over the copy and fills in the installer last; the type's
 * registration lists the keys for both readings.
 */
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
        // The file on the machine changes only the keys it gives.
        Reader reader{.isPartial = true};
        // No file means no overrides. One that raises an AssetError costs a warning, and the game
        // goes on.
        if (const auto text = PrivateFile(overridesFile).Read())
            FieldList::Of<ServiceSettings>().Read(Node::Parse(*text, overridesFile), &settings, reader, "type");
    } catch (const AssetError& error) {
        Log::Warning("{}", error.what());
    }
    // Comes after both sources, so a name in either wins: with "ru.vk.store" in services.yaml the
    // platform is not asked.
    if (settings.installerName.empty())
        settings.installerName = Application::InstallerName();
    return settings;
}

} // namespace

// Every key is given in the asset, so that a file cut short is told of rather than read with keys missing.
REGISTER_TYPE(ServiceSettings) {
    fields.Required("useLocalBackend", &ServiceSettings::useLocalBackend);
    fields.Required("backendUrl", &ServiceSettings::backendUrl);
    fields.Required("proxyUrl", &ServiceSettings::proxyUrl);
    fields.Required("proxyAuth", &ServiceSettings::proxyAuth);
    fields.Required("geoUrl", &ServiceSettings::geoUrl);
    fields.Required("installerName", &ServiceSettings::installerName);
    fields.Required("localStoreCurrency", &ServiceSettings::localStoreCurrency);
    fields.Required("storeLink", &ServiceSettings::storeLink);
    fields.Required("advertisingIdClass", &ServiceSettings::advertisingIdClass);
    fields.Required("adRevenueTokens", &ServiceSettings::adRevenueTokens);
    fields.Required("playtimeTokens", &ServiceSettings::playtimeTokens);
    // The key itself is required, so the asset has to give proxyAuth with an empty value.
    fields.Rule([](const ServiceSettings& settings, const Checker& checker) {
        if (!settings.proxyAuth.empty())
            checker.Fault("proxyAuth is a secret, and belongs in services.yaml in the data folder");
    });
}

const ServiceSettings& ServiceSettings::Get() {
    // If Load throws, nothing is kept and the next call tries again.
    if (!*current)
        *current = Load();
    return **current;
}
