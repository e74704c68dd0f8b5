#pragma once

#include "engine/base/Ref.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

/// The names under which outside services know this device.
class IDeviceIds {
public:
    virtual ~IDeviceIds() = default;

    virtual std::string AppMetricaDeviceId() = 0;
    /// Answers on a later frame.
    virtual void RequestAdjustAdid(Lifetime owner, std::function<void(std::string)> onAnswer) = 0;
    /// Called on a worker thread, where it may block or throw. Empty if the device has none.
    virtual std::string GetAdvertisingId(const std::string& helperClass) = 0;
    /// Whether `id` has the form of this source's ids, so that a saved copy of one that has not is known to be damaged.
    virtual bool IsOfTheirForm(std::string_view id) const { return !id.empty(); }
};

/// The source in use. The desktop makes up the first two, once for each save, and has no advertising id.
namespace DeviceIds {

std::shared_ptr<IDeviceIds> Get();
void Set(std::shared_ptr<IDeviceIds> source);

} // namespace DeviceIds
