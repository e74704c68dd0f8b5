#pragma once

#include "engine/base/Async.h"
#include "engine/base/OrderedMap.h"

#include <memory>
#include <optional>
#include <string>

/// The outside service that holds values which can change without a new release.
class IRemoteConfig {
public:
    enum class State { Uninitialized, Initializing, Initialized };
    using Values = OrderedMap<std::string, std::string>;

    virtual ~IRemoteConfig() = default;

    virtual bool HasInternetConnection() const = 0;
    virtual State GetState() const = 0;
    virtual Async<> Initialize() = 0;
    /// Nothing if the fetch did not succeed.
    virtual Async<std::optional<Values>> Fetch(std::string environmentId) = 0;
};

/// The service in use. On the desktop it reads "remote-config.yaml" in the data folder, or without one the asset
/// "remote/RemoteConfig": a map from environment id to values.
namespace RemoteConfig {

std::shared_ptr<IRemoteConfig> Get();
void Set(std::shared_ptr<IRemoteConfig> service);

} // namespace RemoteConfig
