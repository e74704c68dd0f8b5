#pragma once

#include "engine/base/Ref.h"

#include <functional>
#include <memory>
#include <string>

/// The names under which outside services know this device.
class IDeviceIds {
public:
    virtual ~IDeviceIds() = default;

    virtual std::string AppMetricaDeviceId() = 0;
    /// Answers on a later frame.
    virtual void RequestAdjustAdid(Lifetime owner, std::function<void(std::string)> onAnswer) = 0;
    /// Called on a worker thread, where it may block or throw. Empty if the device has none.
    virtual std::string GetAdvertisingId(const std::string& helperClass) = 0;
};

/// The source in use. The desktop makes up the first two, once for each save, and has no advertising id.
namespace DeviceIds {

std::shared_ptr<IDeviceIds> Get();
void Set(std::shared_ptr<IDeviceIds> source);

} // namespace DeviceIds
