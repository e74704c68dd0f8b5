/*
 * Holds the remote configuration service in use and supplies a default one that reads a local
 * document. Each Fetch reads that document again, picks the environment's map and copies its
 * entries as texts. A check registered for "remote" assets tests for the same shape: environments
 * by name, each a map of plain texts.
 */
#include "game/core/abtests/RemoteConfig.h"

#include "engine/base/Global.h"
#include "engine/base/Log.h"
#include "engine/data/Assets.h"
#include "engine/data/Checker.h"
#include "engine/platform/Application.h"

#include <fstream>

namespace {

class RemoteConfigFile : public IRemoteConfig {
public:
    // Always connected and initialized, so a caller that polls these before fetching goes straight
    // on.
    bool HasInternetConnection() const override { return true; }
    State GetState() const override { return State::Initialized; }
    Async<> Initialize() override { co_return; }

    Async<std::optional<Values>> Fetch(std::string environmentId) override {
        co_await NextFrame(); // No service answers within the call.
        const Node environment = Read()[environmentId];
        // An environment that is absent or not a map gives no values, and so does the empty node
        // that Read returns after an error.
        if (!environment.IsMap())
            co_return std::nullopt;
        Values values;
        for (const auto& [key, value] : environment.Entries())
            values.Set(key.Text(), value.Text());
        co_return values;
    }

private:
    static Node Read() {
        const std::string path = Application::Options().dataDir + "/remote-config.yaml";
        std::ifstream file(path);
        // Covers both sources: an AssetError from parsing the file or from loading the asset
        // becomes a warning and an empty node.
        try {
            if (!file)
                return Assets::Load("remote/RemoteConfig");
            return Node::Parse(std::string(std::istreambuf_iterator<char>(file), {}), path);
        } catch (const AssetError& error) {
            // As when the service cannot be reached: the tests keep the variants that they have.
            Log::Warning("{}", error.what());
            return {};
        }
    }
};

Global<std::shared_ptr<IRemoteConfig>> current;

/// Environments by name, each with its values as texts.
void CheckRemoteConfig(const std::string& path) {
    const Node& document = Assets::Load(path);
    if (!document.IsMap())
        throw AssetError(fmt::format("{}: expected environments by name", document.Where()));
    for (const auto& [environment, values] : document.Entries()) {
        // Reports the fault and moves on to the next environment, so one run can list several.
        // Only a document that is not a map ends the check at once.
        if (!values.IsMap()) {
            Assets::Fault(values, fmt::format("expected the values of the environment '{}'", environment.Text()));
            continue;
        }
        for (const auto& [key, value] : values.Entries())
            if (!value.IsScalar())
                Assets::Fault(value, fmt::format("expected a text for '{}'", key.Text()));
    }
}
REGISTER_ASSET_CHECK("remote", CheckRemoteConfig);

} // namespace

std::shared_ptr<IRemoteConfig> RemoteConfig::Get() {
    // Created on the first demand, so a service given to Set beforehand is used instead. Setting
    // null brings the file service back at the next Get.
    if (!*current)
        *current = std::make_shared<RemoteConfigFile>();
    return *current;
}

void RemoteConfig::Set(std::shared_ptr<IRemoteConfig> service) {
    *current = std::move(service);
}
