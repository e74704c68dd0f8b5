#include "game/core/abtests/RemoteConfig.h"

#include "engine/base/Global.h"
#include "engine/base/Log.h"
#include "engine/data/Assets.h"
#include "engine/platform/Application.h"

#include <fstream>

namespace {

class RemoteConfigFile : public IRemoteConfig {
public:
    bool HasInternetConnection() const override { return true; }
    State GetState() const override { return State::Initialized; }
    Async<> Initialize() override { co_return; }

    Async<std::optional<Values>> Fetch(std::string environmentId) override {
        co_await NextFrame(); // No service answers within the call.
        const Node environment = Read()[environmentId];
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
        if (!file)
            return Assets::Load("remote/RemoteConfig");
        try {
            return Node::Parse(std::string(std::istreambuf_iterator<char>(file), {}), path);
        } catch (const AssetError& error) {
            Log::Warning("{}", error.what());
            return {};
        }
    }
};

Global<std::shared_ptr<IRemoteConfig>> current;

} // namespace

std::shared_ptr<IRemoteConfig> RemoteConfig::Get() {
    if (!*current)
        *current = std::make_shared<RemoteConfigFile>();
    return *current;
}

void RemoteConfig::Set(std::shared_ptr<IRemoteConfig> service) {
    *current = std::move(service);
}
