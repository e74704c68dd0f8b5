#include "game/services/local/DeviceIds.h"

#include "engine/base/Async.h"
#include "engine/base/Global.h"
#include "engine/platform/Application.h"
#include "engine/platform/Preferences.h"

namespace {

class DesktopIds : public IDeviceIds {
public:
    std::string AppMetricaDeviceId() override { return MadeUp("local_appmetrica_id"); }

    void RequestAdjustAdid(Lifetime owner, std::function<void(std::string)> onAnswer) override {
        StartRoutine(owner, AnswerLater(std::move(onAnswer), MadeUp("local_adjust_id")));
    }

    std::string GetAdvertisingId(const std::string&) override { return {}; }

private:
    static std::string MadeUp(std::string_view key) {
        if (!Preferences::HasKey(key))
            Preferences::SetString(key, Application::NewGuid());
        return Preferences::GetString(key);
    }

    static Async<> AnswerLater(std::function<void(std::string)> onAnswer, std::string id) {
        co_await NextFrame();
        onAnswer(id);
    }
};

Global<std::shared_ptr<IDeviceIds>> current;

} // namespace

std::shared_ptr<IDeviceIds> DeviceIds::Get() {
    if (!*current)
        *current = std::make_shared<DesktopIds>();
    return *current;
}

void DeviceIds::Set(std::shared_ptr<IDeviceIds> source) {
    *current = std::move(source);
}
