/*
 * Makes up this device's ids on the desktop and keeps them in Preferences, so that later runs give
 * the same ones. Callers reach the source through Get, which creates the desktop one on demand
 * unless Set has put another in place.
 */
#include "game/services/local/DeviceIds.h"

#include "engine/base/Async.h"
#include "engine/base/Global.h"
#include "engine/platform/Application.h"
#include "engine/platform/Preferences.h"
#include "game/core/saves/SavedVar.h"

#include <cctype>

namespace {

class DesktopIds : public IDeviceIds {
public:
    std::string AppMetricaDeviceId() override { return MadeUp("local_appmetrica_id"); }

    void RequestAdjustAdid(Lifetime owner, std::function<void(std::string)> onAnswer) override {
        // The id is made or read during this call, and only the answer waits for the next frame.
        // The routine owns its copies, so it needs nothing from this object.
        StartRoutine(owner, AnswerLater(std::move(onAnswer), MadeUp("local_adjust_id")));
    }

    std::string GetAdvertisingId(const std::string&) override { return {}; }

    bool IsOfTheirForm(std::string_view id) const override {
        constexpr std::string_view form = "xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx";
        // Equal length keeps `id[at]` within range in the loop below.
        if (id.size() != form.size())
            return false;
        // Dashes must stand at 8, 13, 18 and 23, and hex digits of either case elsewhere. The cast
        // is needed because isxdigit is undefined for negative chars.
        for (std::size_t at = 0; at < form.size(); ++at)
            if (form[at] == '-' ? id[at] != '-' : !std::isxdigit(static_cast<unsigned char>(id[at])))
                return false;
        return true;
    }

private:
    std::string MadeUp(const std::string& key) const {
        if (Preferences::HasKey(key)) {
            std::string held = Preferences::GetString(key);
            if (IsOfTheirForm(held))
                return held;
            // Any id will do for the services, but they are told a new one rather than what the damage left.
            const std::string made = Application::NewGuid();
            SavedVar::WarnDamaged(key, held, made);
            Preferences::SetString(key, made);
            return made;
        }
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
    // Also true after Set was given null, which thus brings the desktop source back.
    if (!*current)
        *current = std::make_shared<DesktopIds>();
    return *current;
}

void DeviceIds::Set(std::shared_ptr<IDeviceIds> source) {
    *current = std::move(source);
}
