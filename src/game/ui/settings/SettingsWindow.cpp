/*
 * Connects four toggles to the engine's sound, music, vibration and shadow settings, and two
 * buttons to respawning and restoring purchases. On waking, a toggle's present state is applied
 * once and the same function is then subscribed to its changes, so start-up and later switching
 * take one path. The getters read the toggles directly, and the window holds no copy of their
 * states. Restoring runs as a coroutine that ends in a popup for success or failure.
 */
#include "game/ui/settings/SettingsWindow.h"

#include "engine/audio/Audio.h"
#include "engine/audio/Haptics.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Register.h"
#include "engine/ui/controls/Button.h"
#include "game/core/localization/TMPLocalizeTextStyle.h"
#include "game/hero/controllers/PCM.h"
#include "game/hero/controllers/Player.h"
#include "game/services/payments/IPaymentsService.h"
#include "game/shop/ads/Advertising.h"
#include "game/ui/info/PopupWindow.h"
#include "game/ui/widgets/MobileToggle.h"

namespace {

// `outcome` is the stem of three localization keys: success asks for
// Popup_Purchased_Restored_Title, _Description and _Button. An exception in the try block, also
// one from the ads call, only swaps the stem, so both results share the popup code below.
Async<> RestorePurchases() {
    std::string outcome = "Popup_Purchased_Restored";
    try {
        co_await GameServices::Payments().RestorePurchases();
        // Asked after the await, when the restore has finished. Without this purchase the ads
        // setting stays as it was and the success popup still opens.
        if (GameServices::Payments().IsPurchased("no_ads"))
            Advertising::Instance()->SetNoAds(true);
    } catch (...) {
        Log::Warning("Purchases were not restored: {}", Log::Describe(std::current_exception()));
        outcome = "Popup_Purchased_Failed_Restored";
    }
    const auto text = [&](const char* part) { return TMPLocalizeTextStyle::GetLocalizedString(outcome + part); };
    PopupWindow::Instance()->Open(text("_Title"), text("_Description"), text("_Button"));
}

void Respawn() {
    PCM::Instance()->ChangeController<Player>();
    Player::Instance()->PlaceAt(Player::Instance()->DefaultPosition());
}

} // namespace

REGISTER_COMPONENT(SettingsWindow) {
    fields.Base<AWindow>();
    fields.Required("soundToggle", &SettingsWindow::soundToggle);
    fields.Required("musicToggle", &SettingsWindow::musicToggle);
    fields.Required("vibrationToggle", &SettingsWindow::vibrationToggle);
    fields.Required("shadowsToggle", &SettingsWindow::shadowsToggle);
    fields.Required("respawnButton", &SettingsWindow::respawnButton);
    fields.Required("restoreButton", &SettingsWindow::restoreButton);
}

void SettingsWindow::OnAwake() {
    Service<SettingsWindow>::Replace(this);
    AWindow::OnAwake();

    // `apply` is a plain function pointer, so a lambda passed to `follow` must not capture
    // anything.
    const auto follow = [this](MobileToggle& toggle, void (*apply)(bool)) {
        apply(toggle.State());
        toggle.StateChanged.Subscribe(this, apply);
    };
    follow(*soundToggle, [](bool isOn) { Audio::SetVolume(Output::Sound, isOn ? 1 : 0); });
    follow(*musicToggle, [](bool isOn) { Audio::SetVolume(Output::Music, isOn ? 1 : 0); });
    follow(*vibrationToggle, Haptics::SetEnabled);
    follow(*shadowsToggle, Renderer::SetShadows);
    respawnButton->Clicked.Subscribe(this, Respawn);
    restoreButton->Clicked.Subscribe(this, [this] { StartRoutine(this, RestorePurchases()); });
}

bool SettingsWindow::SoundState() const {
    return soundToggle->State();
}

bool SettingsWindow::MusicState() const {
    return musicToggle->State();
}

bool SettingsWindow::VibrationState() const {
    return vibrationToggle->State();
}

bool SettingsWindow::ShadowsState() const {
    return shadowsToggle->State();
}
